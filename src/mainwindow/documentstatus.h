// SPDX-License-Identifier: MIT
#pragma once

#include "documents/tabstatesunit.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QStatusBar;
class TStringSelectList;

/// "1,000,000 lines" for a document of aCount lines, or the marked range as 0-based first and
/// last line ("lines 3-10 of 1,000,000", "line 3 of 12", 1-based); aFirst < 0 means no mark.
QString LinesStatusText(qint64 aCount, qint32 aFirst, qint32 aLast);
/// The encoding and line break a save of the file would use: "UTF-8 · LF", "UTF-16 LE · CRLF".
QString FileStatusText(const TFrameFile &aFile);

/// Two panels at the right end of the status bar, beside the scroll figures: the lines of the
/// document with the marked range, and the encoding and line break of the shown frame's file.
/// The lines panel follows the view's marks by itself; the owner calls ShowFile after the shown
/// frame or its lines changed.
class TDocumentStatus : public QObject {
  Q_OBJECT
public:
  TDocumentStatus(QStatusBar *aStatusBar, TStringSelectList *aView);

  /// Shows the file panel for aFile and refreshes the lines panel.
  void ShowFile(const TFrameFile &aFile);
  /// Refreshes the lines panel from the view's lines and marks.
  void ShowLines();

  QString LinesText() const;
  QString FileText() const;

private:
  QPointer<TStringSelectList> fView;
  QPointer<QLabel> fLines;
  QPointer<QLabel> fFile;
};
