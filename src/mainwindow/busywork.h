// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

/// Runs aWork on a worker thread and waits for it in a local event loop, so that the window
/// keeps repainting (a pressed button is drawn released, a closed menu disappears) while a long
/// command runs. Meanwhile the cursor shows busy and keyboard, mouse and close events are
/// dropped, so no other command can start. An exception thrown by aWork is thrown again here.
///
/// aWork must not touch widgets: it gets copies of what it needs and hands results back through
/// its captures, which the caller reads after the call returns.
void RunWhileBusy(QWidget *aWindow, const std::function<void()> &aWork);
