// SPDX-License-Identifier: MIT
#include "filters/frmconditionunit.h"

#include "common/error.h"
#include "dialogs/promptdialog.h"
#include "filters/fraintervalsunit.h"
#include "filters/framatchtextunit.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TfrmCondition::TfrmCondition(QWidget *aParent)
    : QDialog(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      radioConditionTypeInterval(new QRadioButton(tr("Interval"), this)),
      radioConditionTypeMatch(new QRadioButton(tr("Match"), this)), pnlFrame(new QFrame(this)),
      cmdOk(new QPushButton(tr("&Ok"), this)), cmdCancel(new QPushButton(tr("&Cancel"), this)),
      fFrameMatching(new TfraMatchtext(this)), fFrameInterval(new TfraIntervals(this)) {
  setWindowTitle(QStringLiteral("frmCondition"));
  radioConditionTypeInterval->setObjectName(QStringLiteral("radioConditionTypeInterval"));
  radioConditionTypeMatch->setObjectName(QStringLiteral("radioConditionTypeMatch"));
  pnlFrame->setObjectName(QStringLiteral("pnlFrame"));
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // Interval is the initial kind, so the constructor's ShowCheckedFrame at the end places the
  // intervals frame.
  radioConditionTypeInterval->setChecked(true);
  pnlFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  cmdOk->setDefault(true);
  // Both frames are hidden until ShowCheckedFrame puts one into the panel. Otherwise they would
  // show as loose children of the dialog.
  fFrameMatching->hide();
  fFrameInterval->hide();

  auto *typeGroup = new QGroupBox(tr("Type"), this);
  auto *types = new QVBoxLayout(typeGroup);
  types->addWidget(radioConditionTypeInterval);
  types->addWidget(radioConditionTypeMatch);
  // Starts empty. ShowCheckedFrame adds and removes the frames in this layout.
  auto *panel = new QVBoxLayout(pnlFrame);
  panel->setContentsMargins(2, 2, 2, 2);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  auto *box = new QVBoxLayout(this);
  box->addWidget(typeGroup);
  box->addWidget(pnlFrame, 1);
  box->addLayout(buttons);
  // The size is fixed at no less than 329 by 295, and grows to sizeHint where the layout needs
  // more room.
  setFixedSize(QSize(329, 295).expandedTo(sizeHint()));

  for (QRadioButton *radio : {radioConditionTypeInterval, radioConditionTypeMatch})
    connect(radio, &QRadioButton::clicked, this, [this] { ShowCheckedFrame(); });
  connect(cmdOk, &QPushButton::clicked, this, [this] { CmdOkClick(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  ShowCheckedFrame();
}

void TfrmCondition::SetTagCondition(const TFilterConditionRef &aCondition) {
  // A null reference is stored but leaves the checked kind and the frames' contents as they were.
  fCondition = aCondition;
  if (fCondition)
    LoadCondition(*fCondition);
}

void TfrmCondition::LoadCondition(const TFilterCondition &aCondition) {
  // The match frame is asked first. A condition that neither frame handles leaves the form
  // unchanged.
  TConditionFrame *frame = fFrameInterval;
  if (fFrameMatching->Handles(aCondition))
    frame = fFrameMatching;
  else if (!fFrameInterval->Handles(aCondition))
    return;
  (frame == fFrameMatching ? radioConditionTypeMatch : radioConditionTypeInterval)
      ->setChecked(true);
  frame->ReadCondition(aCondition);
  // setChecked does not emit clicked, so the frame switch has to be triggered here.
  ShowCheckedFrame();
}

void TfrmCondition::showEvent(QShowEvent *aEvent) {
  QDialog::showEvent(aEvent);
  // Runs again on show so the panel holds the frame for the checked kind.
  ShowCheckedFrame();
}

void TfrmCondition::ShowCheckedFrame() {
  TConditionFrame *chosen = nullptr;
  if (radioConditionTypeMatch->isChecked())
    chosen = fFrameMatching;
  else if (radioConditionTypeInterval->isChecked())
    chosen = fFrameInterval;
  // Nothing changes when no kind is checked or the checked frame is already shown.
  if (chosen == nullptr || chosen == fCurrentFrame)
    return;
  if (fCurrentFrame) {
    fCurrentFrame->hide();
    // removeWidget only takes the frame out of the layout. The frame stays a child of the dialog
    // and is reused on the next switch.
    pnlFrame->layout()->removeWidget(fCurrentFrame);
  }
  fCurrentFrame = chosen;
  pnlFrame->layout()->addWidget(chosen);
  chosen->show();
}

void TfrmCondition::CmdOkClick() {
  // A condition of the other kind than the checked frame (given through setTagCondition and
  // then switched) is replaced by a new one of the frame's kind.
  TFilterConditionRef condition = fCondition;
  // fCurrentFrame is set by the constructor's call to ShowCheckedFrame, so it is not null here.
  if (!condition || !fCurrentFrame->Handles(*condition))
    condition = fCurrentFrame->CreateCondition();
  try {
    // When the kinds match, this writes into the very object given to SetTagCondition, so other
    // holders of that object see the new values.
    fCurrentFrame->WriteCondition(*condition);
  } catch (const TError &error) {
    // The dialog stays open after the message, and fCondition is left as it was.
    ShowDialogMessage(this, error.Message());
    return;
  }
  // fCondition changes only after a successful write, so a cancelled or failed dialog keeps the
  // original reference.
  fCondition = condition;
  accept();
}
