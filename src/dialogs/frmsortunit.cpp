// SPDX-License-Identifier: MIT
#include "dialogs/frmsortunit.h"

#include "dialogs/spineditunit.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>

namespace {

// Builds a named spin edit bounded to min..max that starts at min. The constructor later replaces
// the seed spin's start value with a random one.
TSpinEdit *Spin(const char *name, qint32 min, qint32 max, QWidget *parent) {
  auto *spin = new TSpinEdit(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->SetMinValue(min);
  spin->SetMaxValue(max);
  spin->SetValue(min);
  return spin;
}

QCheckBox *Check(const QString &caption, const char *name, QWidget *parent) {
  auto *box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

} // namespace

// Fixed 400x220 dialog. The members are built in the initializer list in the order the header
// declares them, with fOrderGroup last. The body then lays the controls out and registers the
// radio buttons with the group.
TfrmSort::TfrmSort(QWidget *parent)
    : TPromptDialog(parent, QSize(400, 220), TBorder::Fixed, false),
      radioLocale(Radio(tr("&Alphabetical"), "radioLocale", this)),
      radioNumeric(Radio(tr("&Numeric"), "radioNumeric", this)),
      radioNatural(Radio(tr("Na&tural (file2 before file10)"), "radioNatural", this)),
      radioShuffle(Radio(tr("S&huffle"), "radioShuffle", this)),
      chkByField(Check(tr("By &field"), "chkByField", this)), txtDelimiter(new QLineEdit(this)),
      spinField(Spin("spinField", 0, 1'000'000'000, this)),
      chkDescending(Check(tr("&Descending"), "chkDescending", this)),
      chkStable(Check(tr("&Stable (equal keys keep their order)"), "chkStable", this)),
      spinSeed(Spin("spinSeed", 0, 2'147'483'647, this)), fOrderGroup(new QButtonGroup(this)) {
  setWindowTitle(tr("Sort"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));
  txtDelimiter->setObjectName(QStringLiteral("txtDelimiter"));

  auto *order = new QGroupBox(tr("Order"), this);
  auto *orderBox = new QVBoxLayout(order);
  for (QRadioButton *button : {radioLocale, radioNumeric, radioNatural, radioShuffle})
    orderBox->addWidget(button);
  // Each group id equals its TOrder value, so tagOrder can cast checkedId directly. For example, a
  // checked radioNatural gives id 2, which is oNatural.
  fOrderGroup->addButton(radioLocale, oLocale);
  fOrderGroup->addButton(radioNumeric, oNumeric);
  fOrderGroup->addButton(radioNatural, oNatural);
  fOrderGroup->addButton(radioShuffle, oShuffle);
  auto *seedRow = new QFormLayout;
  seedRow->addRow(tr("S&eed"), spinSeed);
  orderBox->addLayout(seedRow);
  orderBox->addStretch(1);

  auto *key = new QGroupBox(tr("Key"), this);
  auto *keyBox = new QVBoxLayout(key);
  keyBox->addWidget(chkByField);
  auto *fieldForm = new QFormLayout;
  fieldForm->addRow(tr("Deli&miter"), txtDelimiter);
  fieldForm->addRow(tr("Field (from &0)"), spinField);
  keyBox->addLayout(fieldForm);
  keyBox->addWidget(chkDescending);
  keyBox->addWidget(chkStable);
  keyBox->addStretch(1);

  auto *columns = new QHBoxLayout;
  columns->addWidget(order);
  columns->addWidget(key, 1);
  auto *box = new QVBoxLayout(this);
  box->addLayout(columns, 1);
  box->addLayout(ButtonRow());

  // The seed sits under the orders: Tab reaches it right after them.
  QWidget *chain[] = {radioShuffle, spinSeed,      chkByField, txtDelimiter,
                      spinField,    chkDescending, chkStable};
  // Links each widget to the next one: seven widgets give six setTabOrder calls, from radioShuffle
  // down to chkStable.
  for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
    setTabOrder(chain[i], chain[i + 1]);

  // This is checked before the signals are connected, so it triggers no UpdateEnabled. The
  // explicit call at the end of the constructor sets the first enabled state.
  radioLocale->setChecked(true);
  // A fresh seed each time, shown so that the order can be had again.
  spinSeed->SetValue(qint32(QRandomGenerator::global()->bounded(2'147'483'647)));
  // An exclusive group emits idToggled for the button turning off as well as the one turning on.
  // UpdateEnabled reads the group's current state each time, so the repeated call is harmless.
  connect(fOrderGroup, &QButtonGroup::idToggled, this, [this] { UpdateEnabled(); });
  connect(chkByField, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  UpdateEnabled();
}

// checkedId is -1 when no button is checked. qMax turns that into 0, which is oLocale.
TfrmSort::TOrder TfrmSort::tagOrder() const {
  return TOrder(qMax(0, fOrderGroup->checkedId()));
}

// button() returns nullptr for an id that is not in the group, so an unknown value leaves the
// selection as it is.
void TfrmSort::SetTagOrder(TOrder value) {
  if (QAbstractButton *button = fOrderGroup->button(value))
    button->setChecked(true);
}

// For locale and shuffle, the key stays whatever TSortOptions starts with. Delimiter and field are
// read only while the field box is ticked, so an unticked box leaves them at their defaults.
TSortOptions TfrmSort::tagOptions() const {
  TSortOptions options;
  switch (tagOrder()) {
  case oNumeric:
    options.key = TSortKey::Numeric;
    break;
  case oNatural:
    options.key = TSortKey::Natural;
    break;
  case oLocale:
  case oShuffle:
    break;
  }
  if (chkByField->isChecked()) {
    options.fieldDelimiter = txtDelimiter->text();
    options.field = spinField->Value();
  }
  options.descending = chkDescending->isChecked();
  options.stable = chkStable->isChecked();
  return options;
}

void TfrmSort::SetTagOptions(const TSortOptions &value) {
  // Whether to sort by field is inferred from a non-empty delimiter, which mirrors tagOptions. An
  // empty delimiter therefore round-trips as an unticked box. Toggling the box also runs
  // UpdateEnabled through its signal.
  chkByField->setChecked(!value.fieldDelimiter.isEmpty());
  txtDelimiter->setText(value.fieldDelimiter);
  spinField->SetValue(value.field);
  chkDescending->setChecked(value.descending);
  chkStable->setChecked(value.stable);
}

qint32 TfrmSort::tagSeed() const {
  return spinSeed->Value();
}

void TfrmSort::SetTagSeed(qint32 value) {
  spinSeed->SetValue(value);
}

bool TfrmSort::CheckInput() {
  // The shuffle ignores the key controls, so an empty delimiter is refused only for a real sort.
  // The focus returns to the field that needs fixing.
  if (tagOrder() != oShuffle && chkByField->isChecked() && txtDelimiter->text().isEmpty()) {
    ShowDialogMessage(this, tr("Enter the delimiter that separates the fields."));
    txtDelimiter->setFocus();
    return false;
  }
  return true;
}

// With the shuffle chosen, only the seed is enabled. Otherwise the seed is disabled, and the
// delimiter and field are enabled only while the field box is ticked.
void TfrmSort::UpdateEnabled() {
  const bool shuffle = tagOrder() == oShuffle;
  spinSeed->setEnabled(shuffle);
  for (QWidget *control :
       {static_cast<QWidget *>(chkByField), static_cast<QWidget *>(chkDescending),
        static_cast<QWidget *>(chkStable)})
    control->setEnabled(!shuffle);
  txtDelimiter->setEnabled(!shuffle && chkByField->isChecked());
  spinField->setEnabled(!shuffle && chkByField->isChecked());
}
