// SPDX-License-Identifier: MIT
#include "dialogs/frmmakecharsunit.h"

#include "common/error.h"
#include "dialogs/promptdialog.h"
#include "dialogs/spineditunit.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

// Builds a window with a sequence field, a spin field from 0 to 255 and two rows of buttons. Every
// character-adding button ends in AppendChar, which rebuilds the field's text with one more
// character at the end. "&Add" goes through AddValue, "Clear" empties the field directly, and
// "&Copy" and "&Paste" use fWrite and fRead when SetClipboard has set them, or the system
// clipboard when not. A TError from the clipboard is caught and shown in a message box, and the
// sequence is left as it was. "&OK" only accepts the dialog.
TfrmMakeChar::TfrmMakeChar(QWidget *parent)
    : QDialog(parent), txtSequence(new QLineEdit(this)), spnValue(new TSpinEdit(this)),
      cmdAdd(new QPushButton(tr("&Add"), this)), cmdClear(new QPushButton(tr("Clear"), this)),
      cmdCopy(new QPushButton(tr("&Copy"), this)), cmdPaste(new QPushButton(tr("&Paste"), this)),
      cmdOK(new QPushButton(tr("&OK"), this)),
      cmdBackspace(new QPushButton(QStringLiteral("BACKSPACE"), this)),
      cmdCR(new QPushButton(QStringLiteral("CR"), this)),
      cmdLF(new QPushButton(QStringLiteral("LF"), this)),
      cmdTab(new QPushButton(QStringLiteral("TAB"), this)),
      cmdSpace(new QPushButton(QStringLiteral("SPACE"), this)),
      cmdEOF(new QPushButton(QStringLiteral("EOF"), this)) {
  setWindowTitle(tr("Make Chars"));
  setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  // The window gets a title and a close button only, with no minimise or maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setMinimumSize(489, 150);
  txtSequence->setObjectName(QStringLiteral("txtSequence"));
  spnValue->setObjectName(QStringLiteral("spnValue"));
  spnValue->SetMinValue(0);
  spnValue->SetMaxValue(255);
  spnValue->SetValue(0);

  // Courier New is used when it is installed; otherwise the Monospace hint picks another
  // fixed-pitch font.
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::Monospace);
  fixed.setPointSize(8);
  txtSequence->setFont(fixed);

  auto *sequenceLabel = new QLabel(tr("Sequence"), this);
  sequenceLabel->setBuddy(txtSequence);
  const std::pair<QPushButton *, const char *> names[] = {
      {cmdAdd, "cmdAdd"},     {cmdClear, "cmdClear"}, {cmdCopy, "cmdCopy"},
      {cmdPaste, "cmdPaste"}, {cmdOK, "cmdOK"},       {cmdBackspace, "cmdBackspace"},
      {cmdCR, "cmdCR"},       {cmdLF, "cmdLF"},       {cmdTab, "cmdTab"},
      {cmdSpace, "cmdSpace"}, {cmdEOF, "cmdEOF"}};
  for (const auto &[button, name] : names)
    button->setObjectName(QString::fromLatin1(name));

  auto *valueLabel = new QLabel(tr("ASCII Character"), this);
  valueLabel->setBuddy(spnValue);

  auto *firstRow = new QHBoxLayout;
  firstRow->addWidget(valueLabel);
  firstRow->addWidget(spnValue);
  for (QPushButton *button : {cmdAdd, cmdClear, cmdCopy, cmdPaste, cmdOK})
    firstRow->addWidget(button);
  auto *secondRow = new QHBoxLayout;
  for (QPushButton *button : {cmdBackspace, cmdCR, cmdLF, cmdTab, cmdSpace, cmdEOF})
    secondRow->addWidget(button);

  auto *box = new QVBoxLayout(this);
  box->addWidget(sequenceLabel);
  box->addWidget(txtSequence);
  box->addLayout(firstRow);
  box->addLayout(secondRow);
  box->addStretch(1);

  // With autoDefault off, no button becomes the default when it takes the focus, so Enter does not
  // press whichever button has the focus.
  for (QPushButton *button : findChildren<QPushButton *>())
    button->setAutoDefault(false);
  const std::pair<QPushButton *, char16_t> appenders[] = {
      {cmdBackspace, 8}, {cmdCR, 13}, {cmdLF, 10}, {cmdTab, 9}, {cmdSpace, 32}, {cmdEOF, 26}};
  for (const auto &[button, code] : appenders)
    connect(button, &QPushButton::clicked, this, [this, code = code] { AppendChar(code); });
  connect(cmdAdd, &QPushButton::clicked, this, [this] { AddValue(); });
  connect(cmdClear, &QPushButton::clicked, txtSequence, &QLineEdit::clear);
  connect(cmdCopy, &QPushButton::clicked, this, [this] { CopySequence(); });
  connect(cmdPaste, &QPushButton::clicked, this, [this] { PasteClipboard(); });
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

  setTabOrder(spnValue, cmdAdd);
  spnValue->setFocus();
}

void TfrmMakeChar::SetClipboard(TReadClipboard aRead, TWriteClipboard aWrite) {
  fRead = std::move(aRead);
  fWrite = std::move(aWrite);
}

QString TfrmMakeChar::Sequence() const {
  return txtSequence->text();
}

void TfrmMakeChar::AppendChar(char16_t aCode) {
  txtSequence->setText(txtSequence->text() + QChar(aCode));
}

void TfrmMakeChar::AddValue() {
  const QString text = spnValue->text();
  bool ok = false;
  // Conversion is base 10 only, so text such as "0x1A" or "1.5" fails and nothing is appended.
  const qint32 value = text.toInt(&ok, 10);
  if (!ok) {
    ShowDialogMessage(this, TError::NotAnInteger(text).Message());
    return;
  }
  // The code the field holds once it loses the focus: always within 0 to 255.
  AppendChar(char16_t(spnValue->CheckValue(value)));
}

void TfrmMakeChar::CopySequence() {
  try {
    // An fWrite set through SetClipboard takes over; an empty one falls back to the system
    // clipboard.
    if (fWrite)
      fWrite(Sequence());
    else
      QGuiApplication::clipboard()->setText(Sequence());
  } catch (const TError &error) {
    ShowDialogMessage(this, error.Message());
  }
}

void TfrmMakeChar::PasteClipboard() {
  try {
    // insert replaces any selection and leaves the caret after the pasted text.
    txtSequence->insert(fRead ? fRead() : QGuiApplication::clipboard()->text());
  } catch (const TError &error) {
    ShowDialogMessage(this, error.Message());
  }
}
