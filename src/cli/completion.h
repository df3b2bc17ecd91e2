// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

/// The bash completion script of strandmill-cli, made from the step table: step names after
/// the global options or a lone '+', each step's options after its name, and the words an option
/// takes (choices, file names for the files of the global options). Sourcing it registers the
/// completion for the command `strandmill-cli`.
QString BashCompletionScript();
