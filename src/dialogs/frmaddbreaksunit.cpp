// SPDX-License-Identifier: MIT
#include "dialogs/frmaddbreaksunit.h"

#include "common/documentfile.h"
#include "common/error.h"
#include "engine/textprimitives.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace {

// Editable so the user can type any value; NoInsert keeps typed text out of the entries, so the
// list holds only what the files supplied.
QComboBox *EditableList(QWidget *parent, const QString &name) {
  auto *list = new QComboBox(parent);
  list->setObjectName(name);
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  return list;
}

/// Fills a list with entries and leaves its edit box empty.
void FillList(QComboBox *aList, const QStringList &aEntries) {
  aList->clear();
  aList->addItems(aEntries);
  // addItems into an empty list selects the first entry; index -1 undoes that so nothing is
  // picked.
  aList->setCurrentIndex(-1);
  aList->setEditText(QString());
}

QStringList Entries(const QComboBox *aList) {
  QStringList entries;
  entries.reserve(aList->count());
  // Reads the item texts in list order; typed edit text that was never an entry is not included.
  for (int i = 0; i < aList->count(); ++i)
    entries.append(aList->itemText(i));
  return entries;
}

} // namespace

TfrmAddBreaks::TfrmAddBreaks(QWidget *parent)
    : TPromptDialog(parent, QSize(537, 173), TBorder::Fixed, false),
      txtstarttoken(new QLineEdit(this)), txtendtoken(new QLineEdit(this)),
      cbotemplate(EditableList(this, QStringLiteral("cbotemplate"))),
      cmdSetTemplate(new QPushButton(tr("Set Template"), this)),
      cboLineBreak(EditableList(this, QStringLiteral("cboLineBreak"))) {
  setWindowTitle(tr("Add Breaks"));
  txtstarttoken->setObjectName(QStringLiteral("txtstarttoken"));
  txtendtoken->setObjectName(QStringLiteral("txtendtoken"));
  cmdSetTemplate->setObjectName(QStringLiteral("cmdSetTemplate"));
  OkButton()->setObjectName(QStringLiteral("cmdok"));
  CancelButton()->setObjectName(QStringLiteral("cmdcancel"));
  // "Set Template" must not take Enter away from "&Ok".
  cmdSetTemplate->setAutoDefault(false);

  // Courier New is asked for by name; the Monospace hint lets another fixed-width font stand in
  // where it is missing.
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::Monospace);
  fixed.setPointSize(7);
  cboLineBreak->setFont(fixed);

  auto *tokens = new QGroupBox(tr("Tokens"), this);
  auto *tokenForm = new QFormLayout(tokens);
  tokenForm->addRow(tr("Beginning Token"), txtstarttoken);
  tokenForm->addRow(tr("Ending Token"), txtendtoken);

  auto *templates = new QGroupBox(tr("Templates"), this);
  auto *templateRow = new QHBoxLayout(templates);
  templateRow->addWidget(cbotemplate, 1);
  templateRow->addWidget(cmdSetTemplate);

  // The two groups share the row equally through their stretch factors of 1.
  auto *groups = new QHBoxLayout;
  groups->addWidget(tokens, 1);
  groups->addWidget(templates, 1);

  auto *lineBreakLabel = new QLabel(tr("Line Break to insert:"), this);
  lineBreakLabel->setBuddy(cboLineBreak);

  auto *box = new QVBoxLayout(this);
  box->addLayout(groups);
  box->addWidget(lineBreakLabel);
  box->addWidget(cboLineBreak);
  box->addStretch(1);
  box->addLayout(ButtonRow());

  connect(cmdSetTemplate, &QPushButton::clicked, this, [this] { SetTemplate(); });
  // Runs last, because it fills the two lists built above.
  LoadFiles();
}

QString TfrmAddBreaks::tagStartToken() const {
  return txtstarttoken->text();
}
void TfrmAddBreaks::SetTagStartToken(const QString &value) {
  txtstarttoken->setText(value);
}
QString TfrmAddBreaks::tagEndToken() const {
  return txtendtoken->text();
}
void TfrmAddBreaks::SetTagEndToken(const QString &value) {
  txtendtoken->setText(value);
}
QString TfrmAddBreaks::tagLineBreak() const {
  return cboLineBreak->currentText();
}
void TfrmAddBreaks::SetTagLineBreak(const QString &value) {
  cboLineBreak->setEditText(value);
}

QStringList TfrmAddBreaks::TemplateNames() const {
  return Entries(cbotemplate);
}
QStringList TfrmAddBreaks::LineBreaks() const {
  return Entries(cboLineBreak);
}

bool TfrmAddBreaks::ReadLines(const QString &aFileName, QStringList &aLines) {
  try {
    // aLines is assigned only when the read succeeds, so on failure it keeps what it held.
    aLines = ReadDocumentFile(aFileName).lines;
  } catch (const TFileError &error) {
    // The name is shown made absolute against the current working folder, which is where the bare
    // file names are looked up.
    ShowDialogMessage(this, tr("Cannot open file \"%1\". %2")
                                .arg(QFileInfo(aFileName).absoluteFilePath(), error.Reason()));
    return false;
  }
  return true;
}

void TfrmAddBreaks::LoadFiles() {
  // Both lists are emptied first, so a failed read leaves them empty rather than holding a
  // previous load.
  FillList(cbotemplate, {});
  FillList(cboLineBreak, {});
  if (!ReadLines(kTemplateFile, fTemplates))
    return;
  QStringList names;
  names.reserve(fTemplates.size());
  for (const QString &line : std::as_const(fTemplates))
    names.append(line.section(kFieldSeparator, 0, 0));
  FillList(cbotemplate, names);
  QStringList lineBreaks;
  if (ReadLines(kLineBreakFile, lineBreaks))
    FillList(cboLineBreak, lineBreaks);
}

void TfrmAddBreaks::SetTemplate() {
  const QString name = cbotemplate->currentText();
  for (const QString &line : std::as_const(fTemplates)) {
    // split always yields at least one field, so fields.first() exists even for an empty line.
    const QStringList fields = line.split(kFieldSeparator);
    if (!TextsEqual(fields.first(), name, Qt::CaseInsensitive))
      continue;
    // Fields 2 to 4, in order; a short line fills what it has and stops at the missing field.
    const std::array<void (TfrmAddBreaks::*)(const QString &), 3> setters = {
        &TfrmAddBreaks::SetTagStartToken, &TfrmAddBreaks::SetTagEndToken,
        &TfrmAddBreaks::SetTagLineBreak};
    // For "html~<p>" fields has 2 entries: i = 1 sets the beginning token, then i = 2 is not below
    // 2, so the error names index 2 and the other two values stay as they were.
    for (qsizetype i = 1; i <= qsizetype(setters.size()); ++i) {
      if (i >= fields.size()) {
        ShowDialogMessage(this, TError::IndexOutOfBounds(i).Message());
        return;
      }
      (this->*setters[size_t(i - 1)])(fields[i]);
    }
    // Only the first matching line is used; a later template with the same name is never reached.
    return;
  }
  ShowDialogMessage(this, tr("Template not found."));
}
