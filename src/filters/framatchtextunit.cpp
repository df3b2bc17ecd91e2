// SPDX-License-Identifier: MIT
#include "filters/framatchtextunit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

TfraMatchtext::TfraMatchtext(QWidget *aParent)
    : TConditionFrame(aParent),
      radiolocationanywhere(new QRadioButton(tr("Anywhere in line"), this)),
      radiolocationbeginning(new QRadioButton(tr("Beginning of line"), this)),
      radiolocationend(new QRadioButton(tr("End of line"), this)), txtMatch(new QLineEdit(this)),
      chkMatchCase(new QCheckBox(tr("Match Case"), this)) {
  radiolocationanywhere->setObjectName(QStringLiteral("radiolocationanywhere"));
  radiolocationbeginning->setObjectName(QStringLiteral("radiolocationbeginning"));
  radiolocationend->setObjectName(QStringLiteral("radiolocationend"));
  txtMatch->setObjectName(QStringLiteral("txtMatch"));
  chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));

  auto *locationGroup = new QGroupBox(tr("Location"), this);
  auto *locations = new QVBoxLayout(locationGroup);
  // Not exclusive, so that setTagLocation can leave all three unchecked.
  for (QRadioButton *radio : {radiolocationanywhere, radiolocationbeginning, radiolocationend}) {
    radio->setAutoExclusive(false);
    locations->addWidget(radio);
    // Emulates exclusivity on top of non-exclusive buttons. Clicking one checks it and unchecks
    // the others. A click on the already checked button toggles it off, and this handler checks it
    // again.
    connect(radio, &QRadioButton::clicked, this, [this, radio] {
      for (QRadioButton *other : {radiolocationanywhere, radiolocationbeginning, radiolocationend})
        other->setChecked(other == radio);
    });
  }
  // Matches the initial location of a condition from CreateCondition.
  radiolocationanywhere->setChecked(true);

  auto *textGroup = new QGroupBox(tr("Text to match"), this);
  auto *textRow = new QVBoxLayout(textGroup);
  textRow->addWidget(txtMatch);

  auto *box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(locationGroup);
  box->addWidget(textGroup);
  box->addWidget(chkMatchCase);
  // The stretch keeps the controls at the top when the host panel is taller than the frame.
  box->addStretch(1);
}

TFilterConditionRef TfraMatchtext::CreateCondition() const {
  return TTextMatchFilterCondition::Create();
}

void TfraMatchtext::WriteCondition(TFilterCondition &aCondition) const {
  // A condition of another kind raises std::bad_cast here, before any setter runs, so it is left
  // unchanged.
  auto &condition = dynamic_cast<TTextMatchFilterCondition &>(aCondition);
  condition.SetText(txtMatch->text());
  // Beginning is tested before End, and with none checked the location falls back to tmlAnywhere,
  // the same answer tagLocation gives.
  if (radiolocationbeginning->isChecked())
    condition.SetLocation(tmlBeginning);
  else if (radiolocationend->isChecked())
    condition.SetLocation(tmlEnd);
  else
    condition.SetLocation(tmlAnywhere);
  condition.SetMatchCase(chkMatchCase->isChecked());
}

void TfraMatchtext::ReadCondition(const TFilterCondition &aCondition) {
  const auto &condition = dynamic_cast<const TTextMatchFilterCondition &>(aCondition);
  SetTagMatchText(condition.Text());
  // Called with an out-of-range location, this leaves all three unchecked, and a later
  // WriteCondition then stores tmlAnywhere.
  SetTagLocation(condition.Location());
  SetTagMatchCase(condition.MatchCase());
}

bool TfraMatchtext::Handles(const TFilterCondition &aCondition) const {
  return dynamic_cast<const TTextMatchFilterCondition *>(&aCondition) != nullptr;
}

TTextMatchLocation TfraMatchtext::tagLocation() const {
  // Tested in the order Anywhere, Beginning, End, so the first checked button wins if several are
  // checked.
  if (radiolocationanywhere->isChecked())
    return tmlAnywhere;
  if (radiolocationbeginning->isChecked())
    return tmlBeginning;
  if (radiolocationend->isChecked())
    return tmlEnd;
  return tmlAnywhere;
}

void TfraMatchtext::SetTagLocation(TTextMatchLocation aLocation) {
  // Each button is set on its own, so a value outside the three enumerators unchecks them all.
  radiolocationanywhere->setChecked(aLocation == tmlAnywhere);
  radiolocationbeginning->setChecked(aLocation == tmlBeginning);
  radiolocationend->setChecked(aLocation == tmlEnd);
}

QString TfraMatchtext::tagMatchText() const {
  return txtMatch->text();
}

void TfraMatchtext::SetTagMatchText(const QString &aText) {
  txtMatch->setText(aText);
}

bool TfraMatchtext::tagMatchCase() const {
  return chkMatchCase->isChecked();
}

void TfraMatchtext::SetTagMatchCase(bool aMatchCase) {
  chkMatchCase->setChecked(aMatchCase);
}
