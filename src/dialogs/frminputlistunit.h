// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"

#include <QStringList>

class QLabel;
class TMemoField;

/// Asks for a block of lines typed into a multi-line field. The one sizeable prompt.
class TfrmInputList : public TPromptDialog {
  Q_OBJECT

public:
  explicit TfrmInputList(QWidget *parent = nullptr);

  /// The field's lines as they stand (a final line break starts no extra line).
  QStringList tagItems() const;
  /// Replaces the field's content by these lines.
  void SetTagItems(const QStringList &items);
  /// The field's lines, each followed by CR LF.
  QString tagItemText() const;
  /// Replaces the content; the text is split into lines at CR LF, CR or LF.
  void SetTagItemText(const QString &text);
  /// The window caption; "Enter Data" by design.
  QString tagTitle() const { return windowTitle(); }
  void SetTagTitle(const QString &title) { setWindowTitle(title); }
  /// The label above the field; "Enter Data:" by design.
  QString tagCaption() const;
  void SetTagCaption(const QString &caption);

private:
  QLabel *fLabel1;
  TMemoField *memoItems;
};
