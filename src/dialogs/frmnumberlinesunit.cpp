// SPDX-License-Identifier: MIT
#include "dialogs/frmnumberlinesunit.h"

#include "dialogs/spineditunit.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Builds the "Number Lines" dialog from small helpers that make named spin fields, named line
// edits and titled groups of radio buttons, then lays them out in two columns above the button
// row. Each tag getter and setter reads or writes its widget directly. The radio tags map buttons
// to numbers (Left 0, Right 1; radix 2, 10 or 16) or to a flag for Decrement. The defaults are
// start 0, step 1, at least 1 digit, decimal, left side and increment.
TSpinEdit *Spin(const char *name, qint32 value, QWidget *parent) {
  auto *spin = new TSpinEdit(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->SetValue(value);
  return spin;
}

QLineEdit *Edit(const char *name, QWidget *parent) {
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// addWidget moves each button into the group box, so a group's buttons are exclusive only among
// themselves. As a result, Location, Radix and Direction each keep their own selection.
QGroupBox *RadioGroup(const QString &title, std::initializer_list<QRadioButton *> buttons,
                      QWidget *parent) {
  auto *group = new QGroupBox(title, parent);
  auto *box = new QVBoxLayout(group);
  for (QRadioButton *button : buttons)
    box->addWidget(button);
  return group;
}

} // namespace

TfrmNumber::TfrmNumber(QWidget *parent)
    : TPromptDialog(parent, QSize(289, 304), TBorder::Fixed, false),
      spinstartingnumber(Spin("spinstartingnumber", 0, this)),
      spinincrement(Spin("spinincrement", 1, this)),
      spinminimumdigits(Spin("spinminimumdigits", 1, this)),
      radioBinary(Radio(tr("Binary"), "radioBinary", this)),
      radioDecimal(Radio(tr("Decimal"), "radioDecimal", this)),
      radioHexaDecimal(Radio(tr("HexaDecimal"), "radioHexaDecimal", this)),
      txtprefix(Edit("txtprefix", this)), txtsuffix(Edit("txtsuffix", this)),
      radioLeft(Radio(tr("Left"), "radioLeft", this)),
      radioRight(Radio(tr("Right"), "radioRight", this)),
      radioIncrement(Radio(tr("Increment"), "radioIncrement", this)),
      radioDecrement(Radio(tr("Decrement"), "radioDecrement", this)) {
  setWindowTitle(tr("Number Lines"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));

  auto *metrics = new QGroupBox(tr("Metrics"), this);
  auto *metricsBox = new QFormLayout(metrics);
  // Each label sits above its field rather than beside it.
  metricsBox->setRowWrapPolicy(QFormLayout::WrapAllRows);
  metricsBox->addRow(tr("Starting Number"), spinstartingnumber);
  metricsBox->addRow(tr("Increment By"), spinincrement);
  metricsBox->addRow(tr("Minimum Digits"), spinminimumdigits);

  auto *fixture = new QGroupBox(tr("Fixture"), this);
  auto *fixtureBox = new QFormLayout(fixture);
  fixtureBox->setRowWrapPolicy(QFormLayout::WrapAllRows);
  fixtureBox->addRow(tr("Prefix"), txtprefix);
  fixtureBox->addRow(tr("Suffix"), txtsuffix);

  auto *left = new QVBoxLayout;
  left->addWidget(metrics);
  left->addWidget(RadioGroup(tr("Location"), {radioLeft, radioRight}, this));
  left->addStretch(1);
  auto *right = new QVBoxLayout;
  right->addWidget(RadioGroup(tr("Radix"), {radioBinary, radioDecimal, radioHexaDecimal}, this));
  right->addWidget(fixture);
  right->addWidget(RadioGroup(tr("Direction"), {radioIncrement, radioDecrement}, this));
  right->addStretch(1);
  auto *columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto *box = new QVBoxLayout(this);
  box->addLayout(columns, 1);
  box->addLayout(ButtonRow());

  // One button in each group is checked here, so every radio tag has a defined reading before the
  // caller sets any.
  radioDecimal->setChecked(true);
  radioLeft->setChecked(true);
  radioIncrement->setChecked(true);
}

qint32 TfrmNumber::tagStartingNumber() const {
  return spinstartingnumber->Value();
}
void TfrmNumber::SetTagStartingNumber(qint32 value) {
  spinstartingnumber->SetValue(value);
}
qint32 TfrmNumber::tagIncrementBy() const {
  return spinincrement->Value();
}
void TfrmNumber::SetTagIncrementBy(qint32 value) {
  spinincrement->SetValue(value);
}
bool TfrmNumber::tagDecrement() const {
  return radioDecrement->isChecked();
}
// Checking one of the two buttons unchecks the other through exclusivity; true picks Decrement.
void TfrmNumber::SetTagDecrement(bool value) {
  (value ? radioDecrement : radioIncrement)->setChecked(true);
}
qint32 TfrmNumber::tagMinimumDigits() const {
  return spinminimumdigits->Value();
}
void TfrmNumber::SetTagMinimumDigits(qint32 value) {
  spinminimumdigits->SetValue(value);
}
qint32 TfrmNumber::tagLocation() const {
  // Any state other than Right reads as 0, including the case where neither button is checked.
  return radioRight->isChecked() ? 1 : 0;
}
void TfrmNumber::SetTagLocation(qint32 value) {
  (value == 1 ? radioRight : radioLeft)->setChecked(true);
}
qint32 TfrmNumber::tagRadix() const {
  // HexaDecimal is tested first, then Binary; when neither is checked the result is 10.
  if (radioHexaDecimal->isChecked())
    return 16;
  return radioBinary->isChecked() ? 2 : 10;
}
void TfrmNumber::SetTagRadix(qint32 value) {
  // For example, 8 matches neither test and selects Decimal, which tagRadix then reads as 10.
  QRadioButton *button = value == 2 ? radioBinary : value == 16 ? radioHexaDecimal : radioDecimal;
  button->setChecked(true);
}
QString TfrmNumber::tagPrefix() const {
  return txtprefix->text();
}
void TfrmNumber::SetTagPrefix(const QString &value) {
  txtprefix->setText(value);
}
QString TfrmNumber::tagSuffix() const {
  return txtsuffix->text();
}
void TfrmNumber::SetTagSuffix(const QString &value) {
  txtsuffix->setText(value);
}
