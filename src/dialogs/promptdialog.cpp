// SPDX-License-Identifier: MIT
#include "dialogs/promptdialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <utility>

namespace {

TDialogMessageProc &MessageProc() {
  static TDialogMessageProc proc;
  return proc;
}

} // namespace

// The object name is built from name as Latin-1, so tests look the control up by exactly those
// characters.
QRadioButton *Radio(const QString &caption, const char *name, QWidget *parent) {
  auto *button = new QRadioButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// A stored procedure replaces the message box entirely; an empty std::function tests false, so
// once an empty procedure is set the box shows again.
void ShowDialogMessage(QWidget *parent, const QString &text) {
  if (MessageProc()) {
    MessageProc()(parent, text);
    return;
  }
  QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

// std::exchange stores proc in the shared slot and returns the procedure it replaced, so a caller
// can restore it later by passing that one back.
TDialogMessageProc SetDialogMessageProc(TDialogMessageProc proc) {
  return std::exchange(MessageProc(), std::move(proc));
}

TPromptDialog::TPromptDialog(QWidget *parent, QSize designSize, TBorder border, bool buttonPictures)
    : QDialog(parent), fDesignSize(designSize), fBorder(border),
      fOk(new QPushButton(tr("&Ok"), this)), fCancel(new QPushButton(tr("&Cancel"), this)),
      fButtonRow(new QHBoxLayout) {
  // CustomizeWindowHint with only the title and close hints leaves out the minimize and maximize
  // boxes; the fixed-size hint is added only for a fixed border.
  Qt::WindowFlags flags =
      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if (border == TBorder::Fixed)
    flags |= Qt::MSWindowsFixedSizeDialogHint;
  setWindowFlags(flags);
  setSizeGripEnabled(false);

  QFont small = font();
  small.setStyleHint(QFont::SansSerif);
  small.setPointSize(8);
  // Set on the dialog, the font reaches every child control that does not set its own, the
  // subclass's controls included.
  setFont(small);

  fOk->setDefault(true);
  if (buttonPictures) {
    fOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    fCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  }
  fButtonRow->addStretch(1);
  fButtonRow->addWidget(fOk);
  fButtonRow->addWidget(fCancel);

  connect(fOk, &QPushButton::clicked, this, [this] {
    if (CheckInput())
      accept();
  });
  // Cancel rejects without running CheckInput, so nothing typed is checked on the way out.
  connect(fCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TPromptDialog::showEvent(QShowEvent *event) {
  // The size is fitted on each show, before the focus step and the base handler, so it takes in
  // the layout the subclass has built by then.
  FitSize();
  // Ok and Cancel are made before the subclass's controls, so they lead the focus chain: the
  // focus goes to the first of the subclass's controls instead (its text selected, as Tab does),
  // unless the subclass focused one itself.
  if (!event->spontaneous() && focusWidget() == nullptr) {
    if (QWidget *first = FirstControl())
      first->setFocus(Qt::TabFocusReason);
  }
  QDialog::showEvent(event);
}

QWidget *TPromptDialog::FirstControl() const {
  // Walks the focus chain once round from the dialog back to itself; it skips Ok, Cancel and any
  // control that is disabled, hidden within the dialog or takes no Tab focus, and yields null when
  // none is left.
  for (QWidget *widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
    if (widget != fOk && widget != fCancel && (widget->focusPolicy() & Qt::TabFocus) != 0 &&
        widget->isEnabled() && widget->isVisibleTo(this))
      return widget;
  }
  return nullptr;
}

void TPromptDialog::FitSize() {
  QLayout *box = layout();
  // With no layout nothing is fitted and the dialog keeps its current size.
  if (box == nullptr)
    return;
  // Activating first makes the layout's minimum and hint sizes current before they are read.
  box->activate();
  // The larger of design and minimum width wins; the height then follows the layout at that width
  // when it trades height for width, else its size hint. Example: design 300x200, minimum width
  // 340, needed height 180 gives 340x200.
  const int width = qMax(fDesignSize.width(), box->totalMinimumSize().width());
  const int needed =
      box->hasHeightForWidth() ? box->totalHeightForWidth(width) : box->totalSizeHint().height();
  const QSize size(width, qMax(fDesignSize.height(), needed));
  if (fBorder == TBorder::Fixed) {
    setFixedSize(size);
  } else {
    // A sizeable dialog may shrink to the layout's minimum, below the design size; only a fixed
    // one is pinned to the fitted size.
    setMinimumSize(box->totalMinimumSize());
    resize(size);
  }
}
