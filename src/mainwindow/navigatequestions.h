// SPDX-License-Identifier: MIT
#pragma once

#include "engine/linesearch.h"

#include <QMetaType>
#include <optional>

class IQuestions;

Q_DECLARE_METATYPE(TFindQuery)

// The question (kind "find").

/// The find dialog, filled with aQuery; the query to search for on "&Find".
std::optional<TFindQuery> AskFind(IQuestions &aQuestions, const TFindQuery &aQuery);
