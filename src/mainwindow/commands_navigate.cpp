// SPDX-License-Identifier: MIT
// Getting around a document: Go to Line, Find and Find Next. Each scrolls the line it reaches to
// the top of the view; none changes the document, the marks or the history.
#include "mainwindow/busywork.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/navigation.h"
#include "mainwindow/questions.h"
#include "view/stringselectlistunit.h"

#include <QLocale>
#include <algorithm>

namespace {

qint32 LineCount(Tfrmmain &w) {
  return qint32(std::min<qsizetype>(w.Lines().size(), INT32_MAX));
}

void GoToLine(Tfrmmain &w, const TCommand &) {
  const qint32 count = LineCount(w);
  if (count == 0) {
    w.ShowMessage(QStringLiteral("The document has no lines."));
    return;
  }
  TNumberPrompt prompt;
  prompt.title = QStringLiteral("Go to Line");
  prompt.text =
      QStringLiteral("Line number (1 - %1):").arg(QLocale(QLocale::English).toString(count));
  prompt.minValue = 1;
  prompt.maxValue = count;
  prompt.value = w.ListBox().RowIndex() + 1;
  if (const std::optional<qint32> line = w.Questions().InputNumber(prompt))
    ScrollToLine(w, *line - 1);
}

/// Scrolls to the first line from aStart on that holds aQuery, going on from the top past the
/// end (and saying so).
void FindFrom(Tfrmmain &w, const TFindQuery &aQuery, qint32 aStart) {
  const TLineFinder finder(aQuery);
  // A miss reads every line (about half a second for an expression on a million lines): the
  // search runs beside the window, on a copy that shares the lines' texts.
  const QStringList lines = w.Lines();
  std::optional<TFoundLine> found;
  RunWhileBusy(&w, [&finder, &lines, &found, aStart] { found = finder.FindFrom(lines, aStart); });
  if (!found) {
    w.ShowMessage(QStringLiteral("Cannot find \"%1\".").arg(aQuery.text));
    return;
  }
  ScrollToLine(w, found->line);
  if (found->wrapped)
    w.ShowMessage(QStringLiteral("Passed the end of the document; continued from the top."));
}

/// Asks what to find and searches from the top line of the view on.
void Find(Tfrmmain &w, const TCommand &) {
  TFindMemory &memory = TFindMemory::Of(w);
  const std::optional<TFindQuery> query =
      w.Questions().AskFind(memory.Query().value_or(TFindQuery{}));
  if (!query)
    return;
  memory.SetQuery(*query);
  FindFrom(w, *query, w.ListBox().RowIndex());
}

/// Searches for the last query again from the line after the top line; asks first when nothing
/// was searched for yet.
void FindNext(Tfrmmain &w, const TCommand &command) {
  const std::optional<TFindQuery> &query = TFindMemory::Of(w).Query();
  if (!query) {
    Find(w, command);
    return;
  }
  FindFrom(w, *query, w.ListBox().RowIndex() + 1);
}

} // namespace

void RegisterNavigateCommands(TCommandTable &table) {
  table.Add(TCommand{.id = "GoToLine",
                     .places = {{"&Edit/Go to Line...", Shortcut("Ctrl+G")}},
                     .handler = GoToLine});
  table.Add(TCommand{
      .id = "Find", .places = {{"&Edit/Find...", Shortcut("Ctrl+Shift+F")}}, .handler = Find});
  table.Add(TCommand{
      .id = "FindNext", .places = {{"&Edit/Find Next", Shortcut("F5")}}, .handler = FindNext});
}
