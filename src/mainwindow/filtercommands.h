// SPDX-License-Identifier: MIT
#pragma once

class TfrmMain;

/// The window's "Active" flag of the Filter menu (false at start-up): while it is on, commands
/// honour the window's filter (see TWindowFilter).
bool IsFilterActive(TfrmMain &aWindow);
