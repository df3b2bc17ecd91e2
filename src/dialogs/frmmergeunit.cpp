// SPDX-License-Identifier: MIT
#include "dialogs/frmmergeunit.h"

#include "dialogs/spineditunit.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Shows six merge-type buttons in a "Merge Type" box beside a skip-lines spin field, above the
// button row. optType is public and filled in value order, so a type value is a button's index.
// tagType scans for the first checked button, and SetTagType checks one by index. The first type
// starts selected, and the skip field starts at 0 with the focus.
TfrmMerge::TfrmMerge(QWidget *parent)
    : TPromptDialog(parent, QSize(345, 184), TBorder::Fixed, false), optType{},
      spinskiplines(new TSpinEdit(this)) {
  setWindowTitle(tr("Merge"));
  // No title-bar buttons; Escape or "&Cancel" closes the dialog.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  spinskiplines->setObjectName(QStringLiteral("spinskiplines"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));

  auto *types = new QGroupBox(tr("Merge Type"), this);
  auto *typeBox = new QVBoxLayout(types);
  const std::array<QString, kTypeCount> captions = {
      tr("Alternating Insert"), tr("Iterative Insert"), tr("Alternate in blanks"),
      tr("Iterate in blanks"),  tr("Overlay"),          tr("Underlay")};
  // All six buttons share the group box as parent, so auto-exclusivity lets only one of them stay
  // checked.
  for (int i = 0; i < kTypeCount; ++i) {
    optType[size_t(i)] = new QRadioButton(captions[size_t(i)], types);
    optType[size_t(i)]->setObjectName(QStringLiteral("optType%1").arg(i));
    typeBox->addWidget(optType[size_t(i)]);
  }
  optType[0]->setChecked(true);

  auto *skipLabel = new QLabel(tr("Skip Lines"), this);
  skipLabel->setBuddy(spinskiplines);
  spinskiplines->SetValue(0);
  auto *skipBox = new QVBoxLayout;
  skipBox->addWidget(skipLabel);
  skipBox->addWidget(spinskiplines);
  skipBox->addStretch(1);

  auto *columns = new QHBoxLayout;
  columns->addWidget(types, 1);
  columns->addLayout(skipBox);

  auto *box = new QVBoxLayout(this);
  box->addLayout(columns);
  box->addLayout(ButtonRow());

  // Tab order runs from the skip field to the first type button, then to OK, then to Cancel.
  setTabOrder(spinskiplines, optType[0]);
  setTabOrder(optType[0], OkButton());
  setTabOrder(OkButton(), CancelButton());
  spinskiplines->setFocus();
}

quint8 TfrmMerge::tagType() const {
  for (int i = 0; i < kTypeCount; ++i) {
    if (optType[size_t(i)]->isChecked())
      return quint8(i);
  }
  return 0;
}

void TfrmMerge::SetTagType(quint8 value) {
  // Because value is unsigned, only the upper check is needed before it indexes optType.
  if (value < kTypeCount)
    optType[value]->setChecked(true);
}

qint32 TfrmMerge::tagSkipLines() const {
  return spinskiplines->Value();
}
void TfrmMerge::SetTagSkipLines(qint32 value) {
  spinskiplines->SetValue(value);
}
