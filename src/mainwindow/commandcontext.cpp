// SPDX-License-Identifier: MIT
#include "mainwindow/commandcontext.h"

#include "engine/ttsengineunit.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/frmmainunit.h"
#include "view/stringselectlistunit.h"

TRange TCommandContext::GetSelectedRange() const {
  return fWindow.GetSelectedRange();
}

const QStringList &TCommandContext::Lines() const {
  return fWindow.Lines();
}

// mid takes First as the start and Last - First + 1 as the count. For example, First 2 and Last 4
// give the three lines at indices 2, 3 and 4.
QStringList TCommandContext::LinesIn(const TRange &aRange) const {
  if (Lines().isEmpty())
    return QStringList();
  return Lines().mid(aRange.First, aRange.Last - aRange.First + 1);
}

void TCommandContext::SetLines(QStringList aLines) const {
  fWindow.SetLines(std::move(aLines));
}

void TCommandContext::ReplaceLines(const TRange &aRange, const QStringList &aLines) const {
  // RefuseUnderFilter is called before any line is touched, so a refused call leaves the document
  // unchanged.
  fWindow.fEngine.RefuseUnderFilter();
  const QStringList &lines = Lines();
  // An empty document makes first and count 0, so the result is just aLines. Otherwise, for lines
  // a, b, c, d with range 1..2 and aLines {x}, the result is a, x, d.
  const qsizetype first = lines.isEmpty() ? 0 : aRange.First;
  const qsizetype count = lines.isEmpty() ? 0 : aRange.Last - aRange.First + 1;
  QStringList result;
  result.reserve(lines.size() - count + aLines.size());
  result << lines.mid(0, first) << aLines << lines.mid(first + count);
  SetLines(std::move(result));
}

TTTSEngine &TCommandContext::Engine() const {
  // The engine is pointed at the list box's strings on every call, so it works on what is shown at
  // that moment, even after SetLines or a tab change.
  fWindow.fEngine.SetStrings(&fWindow.ListBox().Strings());
  return fWindow.fEngine;
}

void TCommandContext::RunEngine(const QString &aLabel, const TEngineCall &aCall) const {
  fWindow.RunEngine(aLabel, aCall);
}

void TCommandContext::RunEngineWhileBusy(const QString &aLabel, const TEngineCall &aCall) const {
  fWindow.RunEngineWhileBusy(aLabel, aCall);
}

void TCommandContext::SetReplay(TReplayStep aStep) const {
  fWindow.SetReplay(std::move(aStep));
}

void TCommandContext::RecordUndo(const QString &aLabel) const {
  fWindow.RecordUndo(aLabel);
}

void TCommandContext::MarkModified() const {
  fWindow.MarkModified();
}

void TCommandContext::MarkUnmodified() const {
  fWindow.MarkUnmodified();
}

void TCommandContext::UnmarkAllLines() const {
  fWindow.UnmarkAllLines();
}

void TCommandContext::StoreLastAction(const QString &aId) const {
  fWindow.StoreLastAction(aId);
}

IQuestions &TCommandContext::Questions() const {
  return fWindow.Questions();
}

void TCommandContext::ShowMessage(const QString &aText) const {
  fWindow.ShowMessage(aText);
}

TWindowFiles &TCommandContext::Files() const {
  return TWindowFiles::Of(fWindow);
}
