// SPDX-License-Identifier: MIT
#pragma once

#include "documents/historybudget.h"

#include <QString>

class TTabStates;

/// What the window tells the user about the history budget, in its status bar.
namespace HistoryNotes {

/// The note after a command: how many frames the budget dropped, or that the document alone
/// is larger than the budget (aFits false); empty when there is nothing to say.
QString AfterCommand(qint32 aDropped, bool aFits, qint64 aLimit);
/// The history's memory on request: "History: 12.3 MB in 7 frames of 2 tabs; budget 500.0 MB
/// (Options)."
QString Memory(const TTabStates &aStates, const THistoryBudget &aBudget,
               THistoryLimitSource aSource);
/// The start-up note when the environment variable holds something that is not a budget.
QString IgnoredEnvironment(const QString &aText, qint64 aLimit);

} // namespace HistoryNotes
