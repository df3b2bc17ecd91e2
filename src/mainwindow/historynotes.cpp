// SPDX-License-Identifier: MIT
#include "mainwindow/historynotes.h"

#include "documents/tabstatesunit.h"

namespace HistoryNotes {
namespace {

// Gives the source of the limit for the parenthesis at the end of the Memory note. The empty
// string after the switch is returned only for a value outside the three named sources.
QString SourceName(THistoryLimitSource aSource) {
  switch (aSource) {
  case THistoryLimitSource::Default:
    return QStringLiteral("half of the physical memory");
  case THistoryLimitSource::Settings:
    return QStringLiteral("Options");
  case THistoryLimitSource::Environment:
    return QString::fromLatin1(HistoryLimit::kEnvironmentVariable);
  }
  return QString();
}

} // namespace

// Whatever is held, a budget that fits reports Fits. Otherwise the current tab's bytes decide
// which case it is. With a 500 MB limit, a current document of 600 MB gives DocumentTooLarge. A
// current document of 200 MB, while all tabs together still exceed the limit, gives
// DocumentsTooLarge.
TBudgetState StateOf(const THistoryBudget &aBudget, qint64 aCurrentBytes) {
  if (aBudget.Fits())
    return TBudgetState::Fits;
  return aCurrentBytes > aBudget.Limit() ? TBudgetState::DocumentTooLarge
                                         : TBudgetState::DocumentsTooLarge;
}

// The two overfull states are checked before the dropped count. So a command that dropped frames
// and still does not fit reports only the overflow. Fits with zero dropped frames gives the empty
// string, which means no note.
QString AfterCommand(qint32 aDropped, TBudgetState aState, qint64 aLimit) {
  const QString limit = HistoryLimit::FormatMegabytes(aLimit);
  if (aState == TBudgetState::DocumentTooLarge)
    return QStringLiteral("History: the document is larger than the %1 budget: no undo beyond "
                          "its current state.")
        .arg(limit);
  if (aState == TBudgetState::DocumentsTooLarge)
    return QStringLiteral("History: the open documents together are larger than the %1 budget: "
                          "no undo beyond their current states.")
        .arg(limit);
  if (aDropped == 1)
    return QStringLiteral("History: 1 oldest frame dropped to stay within the %1 budget.")
        .arg(limit);
  if (aDropped > 1)
    return QStringLiteral("History: %1 oldest frames dropped to stay within the %2 budget.")
        .arg(aDropped)
        .arg(limit);
  return QString();
}

// Frames are counted over every tab, and the bytes are the shared budget's total. So the note
// describes the whole history, not the current tab.
QString Memory(const TTabStates &aStates, const THistoryBudget &aBudget,
               THistoryLimitSource aSource) {
  qint64 frames = 0;
  for (qint32 i = 0; i < aStates.Count(); ++i)
    frames += aStates.Items(i)->UndoStack().FrameCount();
  return QStringLiteral("History: %1 in %2 frames of %3 tabs; budget %4 (%5).")
      .arg(HistoryLimit::FormatMegabytes(aBudget.Used()))
      .arg(frames)
      .arg(aStates.Count())
      .arg(HistoryLimit::FormatMegabytes(aBudget.Limit()), SourceName(aSource));
}

// Both the multi-argument arg call here and the one at the end of Memory fill their markers in a
// single pass. A percent sign in the user's text, or in a formatted figure, is therefore never
// taken as a marker.
QString IgnoredEnvironment(const QString &aText, qint64 aLimit) {
  return QStringLiteral("%1=\"%2\" is not a whole number of megabytes and is ignored; the history "
                        "budget is %3.")
      .arg(QString::fromLatin1(HistoryLimit::kEnvironmentVariable), aText,
           HistoryLimit::FormatMegabytes(aLimit));
}

} // namespace HistoryNotes
