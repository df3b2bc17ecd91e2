// SPDX-License-Identifier: MIT
#include "dialogs/frmsubstringunit.h"

#include "dialogs/spineditunit.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace {

// Upper bound shared by all three position spins.
constexpr qint32 kMaxPosition = 100000;

// Positions are 1-based, so each spin runs from 1 to kMaxPosition and starts at 1.
TSpinEdit *PositionSpin(const char *name, QWidget *parent) {
  auto *spin = new TSpinEdit(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->SetMinValue(1);
  spin->SetMaxValue(kMaxPosition);
  spin->SetValue(1);
  return spin;
}

} // namespace

// Fixed 229x280 dialog. DeriveButton is a member function called from the initializer list; it
// parents the new buttons to this dialog and uses its style for the icon.
TfrmSubstring::TfrmSubstring(QWidget *parent)
    : TPromptDialog(parent, QSize(229, 280), TBorder::Fixed, false),
      radioCopy(Radio(tr("Copy substring"), "radioCopy", this)),
      radioPaste(Radio(tr("Paste over substring"), "radioPaste", this)),
      radioIsolate(Radio(tr("Isolate Substring"), "radioIsolate", this)),
      radioCut(Radio(tr("Cut substring"), "radioCut", this)),
      radioCutToEnd(Radio(tr("Cut to end"), "radioCutToEnd", this)),
      spinStart(PositionSpin("spinStart", this)), spinEnd(PositionSpin("spinEnd", this)),
      spinLen(PositionSpin("spinLen", this)),
      spdGetStart(DeriveButton("spdGetStart", tr("&Start from end and length"))),
      spdGetEnd(DeriveButton("spdGetEnd", tr("&End from start and length"))),
      spdGetLen(DeriveButton("spdGetLen", tr("&Length from start and end"))) {
  setWindowTitle(tr("SubString"));
  // A dialog frame without any title-bar buttons; Escape and Cancel still close it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));

  auto *tasks = new QGroupBox(tr("Task"), this);
  auto *taskBox = new QVBoxLayout(tasks);
  for (QRadioButton *button : {radioCopy, radioPaste, radioIsolate, radioCut, radioCutToEnd})
    taskBox->addWidget(button);

  auto *positions = new QGroupBox(tr("Position"), this);
  auto *grid = new QGridLayout(positions);
  // One row per position, each with a caption, its spin and its derive button. The loop below
  // places them on grid rows 0 to 2 and makes each label the buddy of its spin.
  const struct {
    const char *caption;
    TSpinEdit *spin;
    QToolButton *derive;
  } rows[] = {{"Starting Position", spinStart, spdGetStart},
              {"Ending Position", spinEnd, spdGetEnd},
              {"Length", spinLen, spdGetLen}};
  int row = 0;
  for (const auto &entry : rows) {
    auto *label = new QLabel(tr(entry.caption), positions);
    label->setBuddy(entry.spin);
    grid->addWidget(label, row, 0);
    grid->addWidget(entry.spin, row, 1);
    grid->addWidget(entry.derive, row, 2);
    ++row;
  }

  auto *box = new QVBoxLayout(this);
  box->addWidget(tasks);
  box->addWidget(positions);
  box->addStretch(1);
  box->addLayout(ButtonRow());

  // Matches fTask's default of sstCopy, so the button and the stored task agree before any setter
  // runs.
  radioCopy->setChecked(true);
  connect(spdGetStart, &QToolButton::clicked, this, [this] { GetStart(); });
  connect(spdGetEnd, &QToolButton::clicked, this, [this] { GetEnd(); });
  connect(spdGetLen, &QToolButton::clicked, this, [this] { GetLen(); });
}

QToolButton *TfrmSubstring::DeriveButton(const char *name, const QString &caption) {
  auto *button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  // Reuses a standard style icon, so no image resource is needed.
  button->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  button->setAutoRaise(true);
  // A picture button: the caption is not shown, but its access key works and Tab reaches it.
  button->setText(caption);
  // The tooltip drops the access-key marker. "&Start from end and length" shows as "Start from end
  // and length".
  button->setToolTip(QString(caption).remove(u'&'));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

// Maps each task to its radio button. sstCutToBeginning has no button, so callers must handle
// nullptr; SetTagTask checks for it, and CheckInput loops only over the five tasks that have
// buttons.
QRadioButton *TfrmSubstring::TaskButton(TSubstringTask task) const {
  switch (task) {
  case sstCopy:
    return radioCopy;
  case sstPaste:
    return radioPaste;
  case sstIsolate:
    return radioIsolate;
  case sstCut:
    return radioCut;
  case sstCutToEnd:
    return radioCutToEnd;
  case sstCutToBeginning:
    break;
  }
  return nullptr;
}

void TfrmSubstring::SetTagTask(TSubstringTask value) {
  // The value is stored even when no button matches. For sstCutToBeginning, fTask holds it while
  // the previously checked button stays checked, and OK then overwrites fTask from that button.
  fTask = value;
  if (QRadioButton *button = TaskButton(value))
    button->setChecked(true);
}

void TfrmSubstring::SetTagStartPos(qint32 value) {
  // Each setter writes both the stored field and the spin. The getter returns the stored field
  // until OK rereads the spins.
  fStartPos = value;
  spinStart->SetValue(value);
}

void TfrmSubstring::SetTagEndPos(qint32 value) {
  fEndPos = value;
  spinEnd->SetValue(value);
}

void TfrmSubstring::SetTagLen(qint32 value) {
  fLen = value;
  spinLen->SetValue(value);
}

// The spin values lie far inside the 32-bit range only once pulled in; typed values may not,
// so the derived value is computed in 64 bits and pulled into the field's bounds.

void TfrmSubstring::GetStart() {
  const qint64 end = spinEnd->Value();
  const qint64 len = spinLen->Value();
  // For example, end 10 and length 4 give start 7, and length 10 gives start 1. Length 11 with end
  // 10 is refused, and the start is left unchanged.
  if (len > end) {
    Warn(tr("Length cannot exceed ending position."));
    return;
  }
  spinStart->SetValue(spinStart->CheckValue(end - len + 1));
}

void TfrmSubstring::GetEnd() {
  const qint64 start = spinStart->Value();
  const qint64 len = spinLen->Value();
  // For example, start 3 and length 4 give end 6. This derivation refuses nothing.
  spinEnd->SetValue(spinEnd->CheckValue(start + len - 1));
}

void TfrmSubstring::GetLen() {
  const qint64 start = spinStart->Value();
  const qint64 end = spinEnd->Value();
  // For example, start 3 and end 6 give length 4, and equal start and end give 1. End 2 with start
  // 3 is refused.
  if (end < start) {
    Warn(tr("Ending position cannot preceed starting position."));
    return;
  }
  spinLen->SetValue(spinLen->CheckValue(end - start + 1));
}

bool TfrmSubstring::CheckInput() {
  // Takes the first checked of the five buttons. If none is checked, fTask keeps its previous
  // value.
  for (TSubstringTask task : {sstCopy, sstPaste, sstIsolate, sstCut, sstCutToEnd}) {
    if (TaskButton(task)->isChecked()) {
      fTask = task;
      break;
    }
  }
  fStartPos = spinStart->Value();
  fEndPos = spinEnd->Value();
  fLen = spinLen->Value();
  return true;
}

void TfrmSubstring::Warn(const QString &text) {
  // Peek at the message procedure in force without changing it.
  const TDialogMessageProc proc = SetDialogMessageProc({});
  SetDialogMessageProc(proc);
  if (proc) {
    proc(this, text);
    return;
  }
  // With no procedure installed, the warning is a real application-modal box with an empty title.
  QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, this);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
