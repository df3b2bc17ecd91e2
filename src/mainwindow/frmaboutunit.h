// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

/// The about box: an icon, a bold title and a read-only fixed-width memo of notes.
class Tfrmabout : public QDialog {
  Q_OBJECT
public:
  explicit Tfrmabout(QWidget *aParent = nullptr);

  QString TagTitle() const;
  void SetTagTitle(const QString &aTitle);
  void ClearNotes();
  void AddNote(const QString &aNote);
  QStringList Notes() const;

private:
  QLabel *flbltitle;
  QPlainTextEdit *fmemodata;
};
