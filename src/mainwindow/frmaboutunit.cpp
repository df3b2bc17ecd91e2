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

Tfrmabout::Tfrmabout(QWidget *aParent)
    : QDialog(aParent), flbltitle(new QLabel(this)), fmemodata(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("About"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto *icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

  QFont titleFont = flbltitle->font();
  titleFont.setBold(true);
  titleFont.setPointSize(14);
  flbltitle->setFont(titleFont);
  QPalette titlePalette = flbltitle->palette();
  titlePalette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  flbltitle->setPalette(titlePalette);

  QFont memoFont(QStringLiteral("Courier New"), 8);
  memoFont.setStyleHint(QFont::Monospace);
  fmemodata->setFont(memoFont);
  fmemodata->setReadOnly(true);
  fmemodata->setFocusPolicy(Qt::ClickFocus);
  fmemodata->setLineWrapMode(QPlainTextEdit::NoWrap);
  QPalette memoPalette = fmemodata->palette();
  memoPalette.setColor(QPalette::Base, QColor(192, 192, 192));
  fmemodata->setPalette(memoPalette);

  auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto *layout = new QGridLayout(this);
  layout->addWidget(icon, 0, 0);
  layout->addWidget(flbltitle, 0, 1);
  layout->addWidget(fmemodata, 1, 0, 1, 3);
  layout->addWidget(ok, 2, 2);
  layout->setColumnStretch(1, 1);
  resize(462, 249);
}

QString Tfrmabout::TagTitle() const {
  return flbltitle->text();
}
void Tfrmabout::SetTagTitle(const QString &aTitle) {
  flbltitle->setText(aTitle);
}
void Tfrmabout::ClearNotes() {
  fmemodata->clear();
}
void Tfrmabout::AddNote(const QString &aNote) {
  fmemodata->appendPlainText(aNote);
}
QStringList Tfrmabout::Notes() const {
  return fmemodata->toPlainText().split(u'\n');
}
