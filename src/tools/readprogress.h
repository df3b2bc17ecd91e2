// SPDX-License-Identifier: MIT
#pragma once

#include "common/documentfile.h"

class QWidget;

/// The progress of reading one file as the window shows it: nothing for a read that ends within
/// half a second, then a window-modal dialog "Reading <name>" with a Cancel button (a busy bar
/// when the size is unknown, as for a FIFO or a device). The callback keeps the interface
/// responsive while it waits and returns false once Cancel was pressed.
TProgressProc ReadProgressDialog(QWidget *aParent, const QString &aFileName);
