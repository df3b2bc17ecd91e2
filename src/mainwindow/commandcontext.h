// SPDX-License-Identifier: MIT
#pragma once

#include "documents/framenote.h"
#include "mainwindow/commandtable.h"

#include <QString>
#include <QStringList>

class IQuestions;
class TTTSEngine;
class TWindowFiles;
class TfrmMain;
struct TRange;

/// What a command's handler works with: the document shown, its selected range, the engine, the
/// history and the questions. Execute makes one for every command it runs.
///
/// A command that changes the document either hands an engine call to RunEngine (the whole
/// frame: range, engine on the lines, record on success, refresh always), or does the steps
/// itself: GetSelectedRange, Engine() or SetLines or ReplaceLines, RecordUndo, MarkModified.
/// Commands about the window rather than the document (tabs, menus, view, history budget) reach
/// it through Window().
class TCommandContext {
public:
  explicit TCommandContext(TfrmMain &aWindow) : fWindow(aWindow) {}

  /// The selected range as the marks give it now (TfrmMain::GetSelectedRange).
  TRange GetSelectedRange() const;
  /// The lines shown: the current document.
  const QStringList &Lines() const;
  /// The lines of a range from GetSelectedRange; none in an empty document.
  QStringList LinesIn(const TRange &aRange) const;
  /// Replaces the lines shown; RecordUndo makes them a frame of the history.
  void SetLines(QStringList aLines) const;
  /// Replaces the lines of a range from GetSelectedRange by aLines; in an empty document they
  /// become the document. Refused while the window's filter is active.
  void ReplaceLines(const TRange &aRange, const QStringList &aLines) const;
  /// The window's engine, pointed at the lines shown.
  TTTSEngine &Engine() const;

  /// The frame of an engine command (TfrmMain::RunEngine).
  void RunEngine(const QString &aLabel, const TEngineCall &aCall) const;
  /// The same frame with the engine call on a worker thread (TfrmMain::RunEngineWhileBusy).
  void RunEngineWhileBusy(const QString &aLabel, const TEngineCall &aCall) const;
  /// The strandmill-cli step that does what the command is about to record
  /// (TfrmMain::SetReplay).
  void SetReplay(TReplayStep aStep) const;
  /// The lines shown become the current tab's new current frame, noted with the command, aLabel
  /// and its replay step.
  void RecordUndo(const QString &aLabel) const;
  /// Refreshes the view and the modified markers after the document changed.
  void MarkModified() const;
  /// Makes the current frame the saved one and refreshes.
  void MarkUnmodified() const;
  void UnmarkAllLines() const;
  /// Stores a command for Repeat Last Action (commands whose rule is AfterEntry).
  void StoreLastAction(const QString &aId) const;

  IQuestions &Questions() const;
  /// A message box titled with the application's title.
  void ShowMessage(const QString &aText) const;
  /// The secondary data source, the clipboard and the editor buffer.
  TWindowFiles &Files() const;
  TfrmMain &Window() const { return fWindow; }

private:
  TfrmMain &fWindow;
};
