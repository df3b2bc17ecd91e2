// SPDX-License-Identifier: MIT
#include "dialogs/frmfixsymbolsunit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

/// Selects the first button for 0, the second for 1 and neither for any other value.
void SelectOneOfTwo(QRadioButton *aFirst, QRadioButton *aSecond, qint32 aValue) {
  // Auto-exclusive buttons refuse to be cleared, so exclusivity is lifted while setting.
  for (QRadioButton *button : {aFirst, aSecond})
    button->setAutoExclusive(false);
  // For example, aValue 1 checks aSecond and clears aFirst, while aValue 5 clears both. Clearing
  // both is possible only while exclusivity is lifted.
  aFirst->setChecked(aValue == 0);
  aSecond->setChecked(aValue == 1);
  // Turning exclusivity back on changes no check state. A pair cleared by an out-of-range value
  // stays cleared until the user clicks one.
  for (QRadioButton *button : {aFirst, aSecond})
    button->setAutoExclusive(true);
}

// This is the default chooser. It accepts only an existing file and returns nullopt when cancelled
// or when nothing is selected; otherwise it returns the first selected name.
std::optional<QString> ChooseFile(QWidget *aParent, const QString &aStartFolder,
                                  const QString &aFilter, const QString &aDefaultExtension) {
  QFileDialog chooser(aParent, QString(), aStartFolder, aFilter);
  chooser.setFileMode(QFileDialog::ExistingFile);
  chooser.setDefaultSuffix(aDefaultExtension);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
    return std::nullopt;
  return chooser.selectedFiles().first();
}

} // namespace

// The widgets are created without a parent. They become children of the group boxes when added to
// their layouts, which also makes Clipboard/File and Key List/XML two separate exclusive pairs.
TfrmFixSymbols::TfrmFixSymbols(QWidget *parent)
    : TPromptDialog(parent, QSize(326, 231), TBorder::Fixed, false),
      optClipboard(new QRadioButton(tr("Clipboard"))), optFile(new QRadioButton(tr("File"))),
      cboFilename(new QComboBox), spdBrowse(new QToolButton),
      optKeyList(new QRadioButton(tr("Key List"))), chkMatchCase(new QCheckBox(tr("Match Case"))),
      chkWholeWord(new QCheckBox(tr("Whole Word"))), optXML(new QRadioButton(tr("XML"))) {
  setWindowTitle(tr("Fix Symbols"));
  // No title-bar buttons; Escape or "&Cancel" closes the dialog.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  optClipboard->setObjectName(QStringLiteral("optClipboard"));
  optFile->setObjectName(QStringLiteral("optFile"));
  cboFilename->setObjectName(QStringLiteral("cboFilename"));
  spdBrowse->setObjectName(QStringLiteral("spdBrowse"));
  optKeyList->setObjectName(QStringLiteral("optKeyList"));
  chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
  chkWholeWord->setObjectName(QStringLiteral("chkWholeWord"));
  optXML->setObjectName(QStringLiteral("optXML"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));
  // The combo is editable, so any name can be typed. NoInsert keeps typed names out of the list;
  // only SetTagTableFile adds entries.
  cboFilename->setEditable(true);
  cboFilename->setInsertPolicy(QComboBox::NoInsert);
  spdBrowse->setText(QStringLiteral("..."));
  spdBrowse->setToolTip(tr("Browse"));

  auto *source = new QGroupBox(tr("Symbol Table Source"), this);
  auto *sourceBox = new QVBoxLayout(source);
  sourceBox->addWidget(optClipboard);
  sourceBox->addWidget(optFile);
  auto *fileRow = new QHBoxLayout;
  fileRow->addWidget(cboFilename, 1);
  fileRow->addWidget(spdBrowse);
  sourceBox->addLayout(fileRow);

  auto *type = new QGroupBox(tr("Symbol Table Type"), this);
  auto *typeBox = new QVBoxLayout(type);
  typeBox->addWidget(optKeyList);
  auto *options = new QVBoxLayout;
  // The 20-pixel left margin indents Match Case and Whole Word under Key List.
  options->setContentsMargins(20, 0, 0, 0);
  options->addWidget(chkMatchCase);
  options->addWidget(chkWholeWord);
  typeBox->addLayout(options);
  typeBox->addWidget(optXML);

  auto *box = new QVBoxLayout(this);
  box->addWidget(source);
  box->addWidget(type);
  box->addStretch(1);
  box->addLayout(ButtonRow());

  // The defaults are clipboard source, key-list type and Whole Word on, with Match Case off.
  optClipboard->setChecked(true);
  optKeyList->setChecked(true);
  chkWholeWord->setChecked(true);
  connect(spdBrowse, &QToolButton::clicked, this, [this] { Browse(); });
}

// The result is 1 whenever Key List is unchecked, including after SetTagTableType(2) has cleared
// both buttons.
qint32 TfrmFixSymbols::tagTableType() const {
  return optKeyList->isChecked() ? 0 : 1;
}
void TfrmFixSymbols::SetTagTableType(qint32 value) {
  SelectOneOfTwo(optKeyList, optXML, value);
}
QString TfrmFixSymbols::tagTableFile() const {
  return cboFilename->currentText();
}
// Example: with the list ["a.xml"], setting "b.bxt" gives ["b.bxt", "a.xml"] and shows "b.bxt".
// Setting "a.xml" afterwards leaves the list as it is and only changes the shown text.
void TfrmFixSymbols::SetTagTableFile(const QString &value) {
  if (cboFilename->findText(value, Qt::MatchExactly) < 0)
    cboFilename->insertItem(0, value);
  cboFilename->setEditText(value);
}
qint32 TfrmFixSymbols::tagTableSource() const {
  return optClipboard->isChecked() ? 0 : 1;
}
void TfrmFixSymbols::SetTagTableSource(qint32 value) {
  SelectOneOfTwo(optClipboard, optFile, value);
}
bool TfrmFixSymbols::tagMatchCase() const {
  return chkMatchCase->isChecked();
}
void TfrmFixSymbols::SetTagMatchCase(bool value) {
  chkMatchCase->setChecked(value);
}
bool TfrmFixSymbols::tagWholeWord() const {
  return chkWholeWord->isChecked();
}
void TfrmFixSymbols::SetTagWholeWord(bool value) {
  chkWholeWord->setChecked(value);
}

// For "tables/keys.bxt", where the folder tables exists, the result is the absolute path of
// tables. A bare "keys.bxt" has path ".", so the result is empty even though the current folder
// exists.
QString TfrmFixSymbols::BrowseStartFolder() const {
  const QString text = cboFilename->currentText();
  if (text.isEmpty())
    return QString();
  const QFileInfo named(text);
  if (named.isDir())
    return named.absoluteFilePath();
  const QFileInfo folder(named.absolutePath());
  return folder.isDir() && !named.path().isEmpty() && named.path() != QStringLiteral(".")
             ? folder.absoluteFilePath()
             : QString();
}

// An empty fBrowse tests false, so the built-in ChooseFile is used. Cancelling returns before
// anything is changed.
void TfrmFixSymbols::Browse() {
  const TBrowseProc &choose = fBrowse ? fBrowse : TBrowseProc(ChooseFile);
  const std::optional<QString> chosen =
      choose(this, BrowseStartFolder(), kTableFilter, kDefaultExtension);
  if (!chosen)
    return;
  cboFilename->setEditText(*chosen);
  // "map.xml" and "map.XMLX" both upper-case to a suffix containing XML and select the XML type.
  // "keys.bxt" leaves the type unchanged, and File is selected in every case.
  if (QFileInfo(*chosen).suffix().toUpper().contains(QStringLiteral("XML")))
    SetTagTableType(1);
  SetTagTableSource(1);
}
