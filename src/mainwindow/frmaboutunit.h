// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

/// The about box: an icon, a bold title and a read-only fixed-width memo of notes.
class TfrmAbout : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAbout(QWidget *aParent = nullptr);

  QString TagTitle() const;
  void SetTagTitle(const QString &aTitle);
  void ClearNotes();
  void AddNote(const QString &aNote);
  QStringList Notes() const;

private:
  QLabel *fLblTitle;
  QPlainTextEdit *fMemoData;
};
