// SPDX-License-Identifier: MIT
#include "mainwindow/documentstatus.h"

#include "documents/documentfile.h"
#include "view/stringselectlistunit.h"

#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <algorithm>

namespace {

/// Counts with thousands separators, the same on every system ("1,000,000").
QString Figure(qint64 aValue) {
  // A fixed English locale gives "," separators whatever the system locale: 1234567 gives
  // "1,234,567".
  return QLocale(QLocale::English).toString(aValue);
}

QString LineBreakName(const QString &aLineBreak) {
  // An empty line break stands for the default one; anything that is neither CRLF nor CR is named
  // LF.
  const QString lineBreak = aLineBreak.isEmpty() ? kDefaultLineBreak : aLineBreak;
  if (lineBreak == QLatin1String("\r\n"))
    return QStringLiteral("CRLF");
  if (lineBreak == QLatin1String("\r"))
    return QStringLiteral("CR");
  return QStringLiteral("LF");
}

QLabel *Panel(QStatusBar *aStatusBar, const QString &aName) {
  auto *label = new QLabel(aStatusBar);
  label->setObjectName(aName);
  label->setContentsMargins(6, 0, 6, 0);
  // Permanent widgets sit at the right end of the bar, and the bar is the label's parent.
  aStatusBar->addPermanentWidget(label);
  return label;
}

} // namespace

QString LinesStatusText(qint64 aCount, qint32 aFirst, qint32 aLast) {
  // No mark: the whole count, singular only for exactly one line, e.g. "12 lines".
  if (aFirst < 0)
    return aCount == 1 ? QStringLiteral("1 line") : Figure(aCount) + QStringLiteral(" lines");
  if (aFirst == aLast)
    return QStringLiteral("line %1 of %2").arg(Figure(aFirst + 1), Figure(aCount));
  return QStringLiteral("lines %1-%2 of %3")
      .arg(Figure(aFirst + 1), Figure(aLast + 1), Figure(aCount));
}

QString FileStatusText(const TFrameFile &aFile) {
  return EncodingName(aFile.encoding) + QStringLiteral(" \u00B7 ") + LineBreakName(aFile.lineBreak);
}

TDocumentStatus::TDocumentStatus(QStatusBar *aStatusBar, TStringSelectList *aView)
    : QObject(aStatusBar), fView(aView), fLines(Panel(aStatusBar, QStringLiteral("LinesStatus"))),
      fFile(Panel(aStatusBar, QStringLiteral("FileStatus"))) {
  // The lines panel follows mark changes with no call from the owner.
  connect(aView, &TStringSelectList::MarksChanged, this, [this] { ShowLines(); });
  // Starts from a default TFrameFile, so both panels have text before the owner's first ShowFile.
  ShowFile(TFrameFile{});
}

void TDocumentStatus::ShowFile(const TFrameFile &aFile) {
  fFile->setText(FileStatusText(aFile));
  ShowLines();
}

void TDocumentStatus::ShowLines() {
  // The QPointers become null when the view or the label is deleted; nothing is shown then.
  if (!fView || !fLines)
    return;
  const qint64 count = fView->Strings().size();
  const TStringSelectList::TSelectionBounds marks =
      fView->SelectionWithin(qint32(std::min<qint64>(count, INT32_MAX)));
  fLines->setText(LinesStatusText(count, marks.First, marks.Last));
}

QString TDocumentStatus::LinesText() const {
  // Empty once the label is gone; FileText below follows the same rule.
  return fLines ? fLines->text() : QString();
}

QString TDocumentStatus::FileText() const {
  return fFile ? fFile->text() : QString();
}
