// SPDX-License-Identifier: MIT
#include "filters/frmfilterunit.h"

#include "filters/frmconditionunit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// fRunCondition defaults to running the editor modally and returning true only for
// QDialog::Accepted; SetConditionRunner can replace it. CustomizeWindowHint turns off the default
// decorations, so the window gets only a title and a close button.
TfrmFilter::TfrmFilter(QWidget *aParent)
    : QDialog(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      lstConditions(new QListWidget(this)), cmdNew(new QPushButton(tr("&New"), this)),
      cmdEdit(new QPushButton(tr("&Edit"), this)), cmdDelete(new QPushButton(tr("&Delete"), this)),
      radioConditionOperatorOR(new QRadioButton(tr("OR"), this)),
      radioConditionOperatorAND(new QRadioButton(tr("AND"), this)),
      chkNegateSelection(new QCheckBox(tr("Negate Selection"), this)),
      cmdOk(new QPushButton(tr("&Ok"), this)), cmdCancel(new QPushButton(tr("&Cancel"), this)),
      fRunCondition([](TfrmCondition &editor) { return editor.exec() == QDialog::Accepted; }) {
  setWindowTitle(tr("Filter"));
  lstConditions->setObjectName(QStringLiteral("lstConditions"));
  cmdNew->setObjectName(QStringLiteral("cmdNew"));
  cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
  cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
  radioConditionOperatorOR->setObjectName(QStringLiteral("radioConditionOperatorOR"));
  radioConditionOperatorAND->setObjectName(QStringLiteral("radioConditionOperatorAND"));
  chkNegateSelection->setObjectName(QStringLiteral("chkNegateSelection"));
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // Both radio buttons end up inside operatorGroup and are auto-exclusive there, so exactly one
  // stays checked; the "&Ok" handler reads only the AND button and takes anything else as OR.
  radioConditionOperatorOR->setChecked(true);
  cmdOk->setDefault(true);

  auto *conditionGroup = new QGroupBox(tr("Conditions"), this);
  auto *conditionButtons = new QHBoxLayout;
  conditionButtons->addWidget(cmdNew);
  conditionButtons->addWidget(cmdEdit);
  conditionButtons->addWidget(cmdDelete);
  auto *conditions = new QVBoxLayout(conditionGroup);
  conditions->addWidget(lstConditions, 1);
  conditions->addLayout(conditionButtons);

  auto *operatorGroup = new QGroupBox(tr("Condition Operator"), this);
  auto *operators = new QHBoxLayout(operatorGroup);
  operators->addWidget(radioConditionOperatorOR);
  operators->addWidget(radioConditionOperatorAND);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  auto *box = new QVBoxLayout(this);
  box->addWidget(conditionGroup, 1);
  box->addWidget(operatorGroup);
  box->addWidget(chkNegateSelection);
  box->addLayout(buttons);
  // The size is fixed at 298 by 337, or larger in either direction when the layout's size hint
  // needs more.
  setFixedSize(QSize(298, 337).expandedTo(sizeHint()));

  connect(cmdNew, &QPushButton::clicked, this, [this] { CmdNewClick(); });
  connect(cmdEdit, &QPushButton::clicked, this, [this] { CmdEditClick(); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { CmdDeleteClick(); });
  // The operator and the negation reach fFilter only here. Conditions added, replaced or deleted
  // with "&New", "&Edit" and "&Delete" are already in fFilter, and "&Cancel" does not undo them.
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    fFilter.SetCriteriaOperator(radioConditionOperatorAND->isChecked() ? coAND : coOR);
    fFilter.SetNegateSelection(chkNegateSelection->isChecked());
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Clear runs first so no conditions from an earlier call remain. The radio buttons and the check
// box are then set from aFilter, so "&Ok" writes the same operator and negation back unless the
// user changes them.
void TfrmFilter::AssignFilter(const TSelectionFilter &aFilter) {
  fFilter.Clear();
  fFilter.AssignConditions(aFilter);
  fFilter.SetCriteriaOperator(aFilter.CriteriaOperator());
  fFilter.SetNegateSelection(aFilter.NegateSelection());
  (aFilter.CriteriaOperator() == coAND ? radioConditionOperatorAND : radioConditionOperatorOR)
      ->setChecked(true);
  chkNegateSelection->setChecked(aFilter.NegateSelection());
  ShowConditions();
}

void TfrmFilter::CmdNewClick() {
  TfrmCondition editor(this);
  // Both checks are needed: the runner may report OK without the editor having built a condition,
  // and a null condition is never added.
  if (fRunCondition(editor) && editor.tagCondition())
    fFilter.Add(editor.tagCondition());
  ShowConditions();
}

void TfrmFilter::CmdEditClick() {
  const int row = lstConditions->currentRow();
  // currentRow is -1 when nothing is selected. The list mirrors fFilter row for row, so a valid
  // row names the same condition in both.
  if (row < 0 || row >= fFilter.Count())
    return;
  TfrmCondition editor(this);
  // LoadCondition only copies the values, so cancelling leaves the stored condition untouched. On
  // OK, SetItems puts the editor's new condition at the same row.
  editor.LoadCondition(*fFilter.Condition(row));
  if (fRunCondition(editor) && editor.tagCondition())
    fFilter.SetItems(row, editor.tagCondition().Get());
  ShowConditions();
  // ShowConditions clears the list and loses the selection, so the edited row is selected again.
  lstConditions->setCurrentRow(row);
}

void TfrmFilter::CmdDeleteClick() {
  const int row = lstConditions->currentRow();
  if (row < 0 || row >= fFilter.Count())
    return;
  fFilter.Delete(row);
  ShowConditions();
  // This keeps the selection at the same row, or on the new last row. For example, with 3
  // conditions, deleting row 2 leaves 2, and min(2, 1) selects row 1. With an empty list the
  // result is -1, which selects nothing.
  lstConditions->setCurrentRow(qMin(row, lstConditions->count() - 1));
}

// The list is rebuilt from scratch each time, so its rows always follow fFilter's order and count.
void TfrmFilter::ShowConditions() {
  lstConditions->clear();
  for (qint32 i = 0; i < fFilter.Count(); ++i)
    lstConditions->addItem(fFilter.Condition(i)->AsText());
}
