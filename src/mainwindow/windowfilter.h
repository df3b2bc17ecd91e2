// SPDX-License-Identifier: MIT
#pragma once

#include "filters/filtersunit.h"

#include <QObject>

class QLabel;
class TfrmMain;

/// The window's selection filter and its Filter > Active switch. The filter editor edits this
/// filter, which stays until it is edited again. While the switch is on, the window's engine
/// carries the filter: the commands that rewrite each line on its own change only the lines of
/// the selected range that pass it, every other command that changes lines refuses, and the
/// status bar says that the filter is active.
class TWindowFilter : public QObject {
  Q_OBJECT

public:
  /// How refusals name the filter.
  static inline const QString kName = QStringLiteral("the active filter (Filter > Active)");
  /// The status bar's words while the filter is active.
  static inline const QString kStatusText = QStringLiteral("Filter active");

  /// The instance of aWindow.
  static TWindowFilter &Of(TfrmMain &aWindow);

  /// The filter; it starts empty, joined by OR, as the editor first shows it.
  TSelectionFilter &Filter() { return fFilter; }
  bool Active() const { return fActive; }
  /// Switches the filter on or off for the commands that follow.
  void SetActive(bool aActive);

private:
  explicit TWindowFilter(TfrmMain &aWindow);

  TfrmMain &fWindow;
  TSelectionFilter fFilter;
  bool fActive = false;
  QLabel *fStatus = nullptr;
};
