// SPDX-License-Identifier: MIT
#include "mainwindow/navigation.h"

#include "mainwindow/frmmainunit.h"
#include "view/stringselectlistunit.h"

#include <QScrollBar>
#include <algorithm>

TScrollKey ScrollKeyAction(int aKey, Qt::KeyboardModifiers aModifiers) {
  // The keypad flag is removed first, so a keypad Page Up or End acts like the main one; the exact
  // comparisons that follow then refuse any other modifier (Shift+Page Up gives None).
  const Qt::KeyboardModifiers mods = aModifiers & ~Qt::KeypadModifier;
  switch (aKey) {
  case Qt::Key_PageUp:
    return mods == Qt::NoModifier ? TScrollKey::PageUp : TScrollKey::None;
  case Qt::Key_PageDown:
    return mods == Qt::NoModifier ? TScrollKey::PageDown : TScrollKey::None;
  case Qt::Key_Home:
    return mods == Qt::ControlModifier ? TScrollKey::Top : TScrollKey::None;
  case Qt::Key_End:
    return mods == Qt::ControlModifier ? TScrollKey::Bottom : TScrollKey::None;
  default:
    return TScrollKey::None;
  }
}

qint32 ScrolledRow(TScrollKey aKey, qint32 aRow, qint32 aCount, qint32 aRowsVisible) {
  // Page and arithmetic are 64-bit so aRow + page cannot overflow; a page is at least one row even
  // when the view reports none. Example: row 95, 100 lines, 10 visible, PageDown gives 105,
  // clamped to 99.
  const qint64 page = std::max(aRowsVisible, 1);
  const qint64 last = std::max(aCount - 1, 0);
  qint64 row = aRow;
  switch (aKey) {
  case TScrollKey::None:
    break;
  case TScrollKey::PageUp:
    row -= page;
    break;
  case TScrollKey::PageDown:
    row += page;
    break;
  case TScrollKey::Top:
    row = 0;
    break;
  case TScrollKey::Bottom:
    row = qint64(aCount) - page;
    break;
  }
  // last is 0 for an empty document, so the clamp range stays valid.
  return qint32(std::clamp<qint64>(row, 0, last));
}

bool ScrollByKey(TfrmMain &aWindow, int aKey, Qt::KeyboardModifiers aModifiers) {
  const TScrollKey key = ScrollKeyAction(aKey, aModifiers);
  if (key == TScrollKey::None)
    return false;
  const TStringSelectList &view = aWindow.ListBox();
  // The line count is a qsizetype; it is capped so it fits the qint32 that ScrolledRow takes.
  const qint32 count = qint32(std::min<qsizetype>(view.Strings().size(), INT32_MAX));
  ScrollToLine(aWindow, ScrolledRow(key, view.RowIndex(), count, view.RowsVisible()));
  return true;
}

void ScrollToLine(TfrmMain &aWindow, qint32 aLine) {
  // The scroll bar's maximum is the last line: moving it moves the view (see TViewSync).
  aWindow.VScroll()->setValue(std::clamp(aLine, 0, aWindow.VScroll()->maximum()));
}

TFindMemory &TFindMemory::Of(TfrmMain &aWindow) {
  // Only direct children are searched, so a TFindMemory belonging to some nested widget is never
  // taken; the one created here is owned by the window.
  if (auto *memory = aWindow.findChild<TFindMemory *>(QString(), Qt::FindDirectChildrenOnly))
    return *memory;
  return *new TFindMemory(&aWindow);
}
