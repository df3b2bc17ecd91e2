// SPDX-License-Identifier: MIT
#include "mainwindow/frmaboutunit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

TfrmAbout::TfrmAbout(QWidget *aParent)
    : QDialog(aParent), fLblTitle(new QLabel(this)), fMemoData(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("About"));
  // Clears the context-help hint, so the title bar shows no help button.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto *icon = new QLabel(this);
  // The icon comes from the current style, drawn at 32 by 32 pixels.
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

  QFont titleFont = fLblTitle->font();
  titleFont.setBold(true);
  titleFont.setPointSize(14);
  fLblTitle->setFont(titleFont);
  QPalette titlePalette = fLblTitle->palette();
  // The title is drawn in dark blue through the label's palette, not a style sheet.
  titlePalette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  fLblTitle->setPalette(titlePalette);

  QFont memoFont(QStringLiteral("Courier New"), 8);
  memoFont.setStyleHint(QFont::Monospace);
  fMemoData->setFont(memoFont);
  fMemoData->setReadOnly(true);
  // With click focus only, Tab never lands in the memo; it takes focus when clicked, e.g. to
  // select text.
  fMemoData->setFocusPolicy(Qt::ClickFocus);
  fMemoData->setLineWrapMode(QPlainTextEdit::NoWrap);
  QPalette memoPalette = fMemoData->palette();
  memoPalette.setColor(QPalette::Base, QColor(192, 192, 192));
  fMemoData->setPalette(memoPalette);

  auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto *layout = new QGridLayout(this);
  layout->addWidget(icon, 0, 0);
  layout->addWidget(fLblTitle, 0, 1);
  // The memo spans all three columns; only column 1 stretches, so the icon and the Ok button keep
  // their size.
  layout->addWidget(fMemoData, 1, 0, 1, 3);
  layout->addWidget(ok, 2, 2);
  layout->setColumnStretch(1, 1);
  resize(462, 249);
}

QString TfrmAbout::TagTitle() const {
  return fLblTitle->text();
}
void TfrmAbout::SetTagTitle(const QString &aTitle) {
  fLblTitle->setText(aTitle);
}
void TfrmAbout::ClearNotes() {
  fMemoData->clear();
}
void TfrmAbout::AddNote(const QString &aNote) {
  fMemoData->appendPlainText(aNote);
}
QStringList TfrmAbout::Notes() const {
  // Notes are split at LF: after AddNote("a") and AddNote("b") the list is {"a", "b"}; an empty
  // memo gives one empty string.
  return fMemoData->toPlainText().split(u'\n');
}
