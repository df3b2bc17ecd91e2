// SPDX-License-Identifier: MIT
#pragma once

class Tfrmmain;

/// The window's "Active" flag of the Filter menu (false at start-up). Nothing reads it to
/// restrict a command.
bool IsFilterActive(const Tfrmmain &aWindow);
