// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

/// Asks for the values of inserting line breaks: a beginning token, an ending token and the
/// line-break text.
///
/// On creation the dialog reads two files by their bare names from the current working folder:
/// "addbreakstemplates.txt" (one template a line, fields separated by '~': name, beginning
/// token, ending token, line-break text) fills the template list, and "linebreaks.txt" (one
/// entry a line, taken unchanged) fills the line-break list. A file that cannot be opened shows
/// "Cannot open file "<full name>". <reason>" and stops the filling there; the dialog still
/// opens. Nothing is ever written to the files.
///
/// "Set Template" fills the three values from the first template whose name equals the
/// template list's text (ASCII letters compared without case).
class TfrmAddBreaks : public TPromptDialog {
  Q_OBJECT

public:
  static inline const QString kTemplateFile = QStringLiteral("addbreakstemplates.txt");
  static inline const QString kLineBreakFile = QStringLiteral("linebreaks.txt");
  /// The field separator of a template line.
  static constexpr char16_t kFieldSeparator = u'~';

  explicit TfrmAddBreaks(QWidget *parent = nullptr);

  /// The beginning-token field as typed.
  QString tagStartToken() const;
  void SetTagStartToken(const QString &value);
  /// The ending-token field as typed.
  QString tagEndToken() const;
  void SetTagEndToken(const QString &value);
  /// The text of the line-break list's edit box, typed or picked.
  QString tagLineBreak() const;
  void SetTagLineBreak(const QString &value);

  /// Every line of the template file, in file order.
  const QStringList &Templates() const { return fTemplates; }
  /// The names in the template list and the entries of the line-break list, in list order.
  QStringList TemplateNames() const;
  QStringList LineBreaks() const;
  /// What "Set Template" does; shows "Template not found." when no template has that name.
  void SetTemplate();

private:
  QLineEdit *txtstarttoken;
  QLineEdit *txtendtoken;
  QComboBox *cbotemplate;
  QPushButton *cmdSetTemplate;
  QComboBox *cboLineBreak;

  /// Reads a file's lines; shows the failure and returns false when it cannot be opened.
  bool ReadLines(const QString &aFileName, QStringList &aLines);
  void LoadFiles();

  QStringList fTemplates;
};
