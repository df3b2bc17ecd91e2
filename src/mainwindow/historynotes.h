// SPDX-License-Identifier: MIT
#pragma once

#include "documents/historybudget.h"

#include <QString>

class TTabStates;

/// What the window tells the user about the history budget, in its status bar.
namespace HistoryNotes {

/// How the history stands against its budget after a command.
enum class TBudgetState {
  Fits,
  /// The current document alone is larger than the budget.
  DocumentTooLarge,
  /// The current frames of all tabs together are larger than the budget.
  DocumentsTooLarge,
};

/// The state of aBudget, whose current tab's history holds aCurrentBytes.
TBudgetState StateOf(const THistoryBudget &aBudget, qint64 aCurrentBytes);
/// The note after a command: how many frames the budget dropped, or that the documents do not
/// fit in it; empty when there is nothing to say.
QString AfterCommand(qint32 aDropped, TBudgetState aState, qint64 aLimit);
/// The history's memory on request: "History: 12.3 MB in 7 frames of 2 tabs; budget 500.0 MB
/// (Options)."
QString Memory(const TTabStates &aStates, const THistoryBudget &aBudget,
               THistoryLimitSource aSource);
/// The start-up note when the environment variable holds something that is not a budget.
QString IgnoredEnvironment(const QString &aText, qint64 aLimit);

} // namespace HistoryNotes
