// SPDX-License-Identifier: MIT
#include "dialogs/frmjustifyunit.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Lays out three justification buttons in a "Location" box and, in a "Pad character" box, a
// one-character pad field with a code label, all above the button row. The buttons sit in an
// exclusive QButtonGroup with ids 1 to 3, which the justify-type tags read and write, and Left
// starts selected. Each edit of the pad field runs PadCharChanged, which keeps the field to one
// character and refreshes the label.
TfrmJustify::TfrmJustify(QWidget *parent)
    : TPromptDialog(parent, QSize(337, 129), TBorder::Fixed, false),
      radioLeft(Radio(tr("Left Justify"), "radioLeft", this)),
      radioRight(Radio(tr("Right Justify"), "radioRight", this)),
      radioCenter(Radio(tr("Center Justify"), "radioCenter", this)),
      txtpadchar(new QLineEdit(this)), lblpadchar(new QLabel(tr("<None specified >"), this)),
      fJustifyGroup(new QButtonGroup(this)) {
  setWindowTitle(tr("Justify"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));
  txtpadchar->setObjectName(QStringLiteral("txtpadchar"));
  lblpadchar->setObjectName(QStringLiteral("lblpadchar"));

  auto *location = new QGroupBox(tr("Location"), this);
  auto *locationBox = new QVBoxLayout(location);
  // Ids follow the loop order: Left is 1, Right is 2, Center is 3.
  qint32 type = 1;
  for (QRadioButton *button : {radioLeft, radioRight, radioCenter}) {
    locationBox->addWidget(button);
    fJustifyGroup->addButton(button, type++);
  }

  auto *pad = new QGroupBox(tr("Pad character"), this);
  auto *padBox = new QVBoxLayout(pad);
  auto *prompt = new QLabel(tr("Enter the character with which to fill the lines:"), pad);
  prompt->setWordWrap(true);
  prompt->setBuddy(txtpadchar);
  // The field is about three 'W' characters wide in its own font, which is room enough for one
  // character.
  txtpadchar->setMaximumWidth(txtpadchar->fontMetrics().horizontalAdvance(u'W') * 3);
  auto *padRow = new QHBoxLayout;
  padRow->addWidget(txtpadchar);
  padRow->addWidget(lblpadchar, 1);
  padBox->addWidget(prompt);
  padBox->addLayout(padRow);
  padBox->addStretch(1);

  auto *columns = new QHBoxLayout;
  columns->addWidget(location);
  columns->addWidget(pad, 1);
  auto *box = new QVBoxLayout(this);
  box->addLayout(columns, 1);
  box->addLayout(ButtonRow());

  radioLeft->setChecked(true);
  connect(txtpadchar, &QLineEdit::textChanged, this, [this] { PadCharChanged(); });
}

qint32 TfrmJustify::tagJustifyType() const {
  // checkedId gives -1 when no button is checked, and qMax turns that into 0.
  return qMax(0, fJustifyGroup->checkedId());
}

void TfrmJustify::SetTagJustifyType(qint32 value) {
  // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
  // while all three are cleared. For example, value 5 matches no id and leaves all three clear.
  fJustifyGroup->setExclusive(false);
  for (QAbstractButton *button : fJustifyGroup->buttons())
    button->setChecked(false);
  fJustifyGroup->setExclusive(true);
  if (QAbstractButton *button = fJustifyGroup->button(value))
    button->setChecked(true);
}

QChar TfrmJustify::tagPadChar() const {
  const QString text = txtpadchar->text();
  return text.isEmpty() ? QChar(0) : text.front();
}

void TfrmJustify::PadCharChanged() {
  const QString text = txtpadchar->text();
  // For example, pasting "ab" is cut to "a", and the second pass through this method shows 97.
  if (text.size() > 1) {
    txtpadchar->setText(text.left(1)); // comes back here with the one character
    return;
  }
  lblpadchar->setText(text.isEmpty() ? tr("<None specified>")
                                     : QString::number(text.front().unicode()));
}

QWidget *TfrmJustify::FirstControl() const {
  // The pad character is the one value a user must give.
  return txtpadchar;
}
