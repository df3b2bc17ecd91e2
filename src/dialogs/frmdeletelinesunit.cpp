// SPDX-License-Identifier: MIT
#include "dialogs/frmdeletelinesunit.h"

#include "common/error.h"
#include "dialogs/memofield.h"
#include "engine/regexcheck.h"
#include "engine/textprimitives.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>

namespace {

TMemoField *Memo(const char *name, QWidget *parent) {
  auto *memo = new TMemoField(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

} // namespace

// Every member widget is built in the initializer list, so the Build helpers in the body only
// place widgets that already exist. The five method buttons and the two action buttons start as
// siblings under the dialog. They become two separate exclusive sets only when the group layouts
// reparent them.
TfrmDeleteLines::TfrmDeleteLines(QWidget *parent)
    : TPromptDialog(parent, QSize(528, 298), TBorder::Fixed, false),
      radioMethodContains(Radio(tr("Contains"), "radioMethodContains", this)),
      radioMethodStartsWith(Radio(tr("Starts with"), "radioMethodStartsWith", this)),
      radioMethodEndsWith(Radio(tr("Ends with"), "radioMethodEndsWith", this)),
      radioMethodRegEx(Radio(tr("Regular Expression"), "radioMethodRegEx", this)),
      radioMethodInterval(Radio(tr("Interval"), "radioMethodInterval", this)),
      radioClear(Radio(tr("Clear"), "radioClear", this)),
      radioRemove(Radio(tr("Remove"), "radioRemove", this)),
      chkNegate(new QCheckBox(tr("Negate selection"), this)),
      chkCaseSensitive(new QCheckBox(tr("Case sensitive"), this)),
      pnlCriteria(new QStackedWidget(this)), memoContains(Memo("memoContains", this)),
      memoStartsWith(Memo("memoStartsWith", this)), memoEndsWith(Memo("memoEndsWith", this)),
      memoIntervals(Memo("memoIntervals", this)), txtRegEx(new QLineEdit(this)),
      txtRegExTestCriteria(new QLineEdit(this)), cmdTestRegEx(new QPushButton(tr("&Test"), this)),
      lblRegExResult(new QLabel(tr("< No reslts >"), this)) {
  setWindowTitle(tr("Delete Lines"));
  // OR-ing into the current flags keeps the dialog's own flags and only adds minimize and maximize
  // buttons.
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  setWindowIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));
  chkNegate->setObjectName(QStringLiteral("chkNegate"));
  chkCaseSensitive->setObjectName(QStringLiteral("chkCaseSensitive"));
  txtRegEx->setObjectName(QStringLiteral("txtRegEx"));
  txtRegExTestCriteria->setObjectName(QStringLiteral("txtRegExTestCriteria"));
  cmdTestRegEx->setObjectName(QStringLiteral("cmdTestRegEx"));
  lblRegExResult->setObjectName(QStringLiteral("lblRegExResult"));

  // The method, action and options groups stack at the top of the left column, and the stretch
  // takes any spare height. The criteria group gets stretch factor 1, so it absorbs all extra
  // width.
  auto *left = new QVBoxLayout;
  left->addWidget(BuildMethodGroup());
  left->addWidget(BuildActionGroup());
  left->addWidget(BuildOptionsGroup());
  left->addStretch(1);
  auto *columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addWidget(BuildCriteriaGroup(), 1);
  auto *box = new QVBoxLayout(this);
  box->addLayout(columns, 1);
  box->addLayout(ButtonRow());

  // Clear, case sensitive and regular expression are checked by default. ShowMethodPanel must run
  // after the method choice because setChecked emits no clicked signal. Without it the stack would
  // stay on its first page, Starts With, while RegEx is checked.
  radioClear->setChecked(true);
  chkCaseSensitive->setChecked(true);
  radioMethodRegEx->setChecked(true);
  ShowMethodPanel();

  // Only clicked is connected, so a user's click switches the panel. A method button checked from
  // code through MethodButton changes no page by itself.
  for (QRadioButton *method : {radioMethodContains, radioMethodStartsWith, radioMethodEndsWith,
                               radioMethodRegEx, radioMethodInterval})
    connect(method, &QRadioButton::clicked, this, [this] { ShowMethodPanel(); });
  // The result label follows every edit of either field. The button runs the same test again on
  // demand.
  connect(txtRegEx, &QLineEdit::textChanged, this, [this] { TestRegEx(); });
  connect(txtRegExTestCriteria, &QLineEdit::textChanged, this, [this] { TestRegEx(); });
  connect(cmdTestRegEx, &QPushButton::clicked, this, [this] { TestRegEx(); });
}

// Adding each button to the group's layout reparents it into the group box. That makes these five
// auto-exclusive among themselves and independent of the Clear/Remove pair.
QWidget *TfrmDeleteLines::BuildMethodGroup() {
  auto *group = new QGroupBox(tr("Search method"), this);
  auto *box = new QVBoxLayout(group);
  for (QRadioButton *method : {radioMethodContains, radioMethodStartsWith, radioMethodEndsWith,
                               radioMethodRegEx, radioMethodInterval})
    box->addWidget(method);
  return group;
}

// Clear and Remove are the only radio buttons in this box, so checking one clears the other.
QWidget *TfrmDeleteLines::BuildActionGroup() {
  auto *group = new QGroupBox(tr("Action"), this);
  auto *box = new QVBoxLayout(group);
  box->addWidget(radioClear);
  box->addWidget(radioRemove);
  return group;
}

QWidget *TfrmDeleteLines::BuildOptionsGroup() {
  auto *group = new QGroupBox(tr("Options"), this);
  auto *box = new QVBoxLayout(group);
  box->addWidget(chkNegate);
  box->addWidget(chkCaseSensitive);
  return group;
}

// ShowMethodPanel uses the method value itself as the page index. Inserting, removing or
// reordering a page below therefore moves every later method onto the wrong panel.
QWidget *TfrmDeleteLines::BuildCriteriaGroup() {
  auto *group = new QGroupBox(tr("Criteria"), this);
  auto *box = new QVBoxLayout(group);
  pnlCriteria->setObjectName(QStringLiteral("pnlCriteria"));
  box->addWidget(pnlCriteria);
  // Panels in the order of TDeleteLinesMethod.
  pnlCriteria->addWidget(TextPanel(tr("Starts With"), memoStartsWith));
  pnlCriteria->addWidget(TextPanel(tr("Ends With"), memoEndsWith));
  pnlCriteria->addWidget(TextPanel(tr("Contains"), memoContains));
  pnlCriteria->addWidget(IntervalPanel());
  pnlCriteria->addWidget(RegExPanel());
  return group;
}

// This is the shared page for the three text methods. Through the buddy, a mnemonic in the caption
// focuses the memo, and the memo's stretch factor gives it all spare height.
QWidget *TfrmDeleteLines::TextPanel(const QString &caption, TMemoField *memo) {
  auto *panel = new QWidget(this);
  auto *box = new QVBoxLayout(panel);
  box->setContentsMargins(0, 0, 0, 0);
  auto *label = new QLabel(caption, panel);
  label->setBuddy(memo);
  box->addWidget(label);
  box->addWidget(memo, 1);
  return panel;
}

// The result label stretches beside the Test button. The trailing stretch keeps both fields at the
// top of the page.
QWidget *TfrmDeleteLines::RegExPanel() {
  auto *panel = new QWidget(this);
  auto *box = new QVBoxLayout(panel);
  box->setContentsMargins(0, 0, 0, 0);
  auto *expressionLabel = new QLabel(tr("Regular Expression:"), panel);
  expressionLabel->setBuddy(txtRegEx);
  auto *testLabel = new QLabel(tr("Test Criteria:"), panel);
  testLabel->setBuddy(txtRegExTestCriteria);
  auto *testRow = new QHBoxLayout;
  testRow->addWidget(cmdTestRegEx);
  testRow->addWidget(lblRegExResult, 1);
  box->addWidget(expressionLabel);
  box->addWidget(txtRegEx);
  box->addWidget(testLabel);
  box->addWidget(txtRegExTestCriteria);
  box->addLayout(testRow);
  box->addStretch(1);
  return panel;
}

// The page only collects text. IntervalLines hands the memo's lines back unparsed, and nothing
// here checks that each one is a whole number.
QWidget *TfrmDeleteLines::IntervalPanel() {
  auto *panel = new QWidget(this);
  auto *box = new QVBoxLayout(panel);
  box->setContentsMargins(0, 0, 0, 0);
  auto *explanation = new QLabel(
      tr("Enter one whole number on each line. Each number n skips n lines and picks the next "
         "one; the numbers are used in turn, over and over, to the end of the range."),
      panel);
  explanation->setWordWrap(true);
  explanation->setBuddy(memoIntervals);
  box->addWidget(explanation);
  box->addWidget(memoIntervals, 1);
  return panel;
}

// Each of the five cases returns its own button. The trailing nullptr is reached only for a value
// outside those enumerators.
QRadioButton *TfrmDeleteLines::MethodButton(TDeleteLinesMethod method) const {
  switch (method) {
  case dlmStartsWith:
    return radioMethodStartsWith;
  case dlmEndsWith:
    return radioMethodEndsWith;
  case dlmContains:
    return radioMethodContains;
  case dlmInterval:
    return radioMethodInterval;
  case dlmRegEx:
    return radioMethodRegEx;
  }
  return nullptr;
}

// The scan runs in enum order and returns the first checked button. Because the five buttons form
// one auto-exclusive set, at most one can qualify.
TDeleteLinesMethod TfrmDeleteLines::DeleteMethod() const {
  for (TDeleteLinesMethod method : {dlmStartsWith, dlmEndsWith, dlmContains, dlmInterval, dlmRegEx})
    if (MethodButton(method)->isChecked())
      return method;
  throw TError(QStringLiteral("Delete method is undetermined."));
}

// The loop does not stop at a match. With one button checked it sets the index once; with none
// checked it leaves the current page in place.
void TfrmDeleteLines::ShowMethodPanel() {
  for (TDeleteLinesMethod method : {dlmStartsWith, dlmEndsWith, dlmContains, dlmInterval, dlmRegEx})
    if (MethodButton(method)->isChecked())
      pnlCriteria->setCurrentIndex(method);
}

// An empty pattern is reported without compiling anything. A pattern that fails to compile and a
// search that aborts both show "Error in expression.". An empty test text is still searched.
void TfrmDeleteLines::TestRegEx() {
  const QString pattern = txtRegEx->text();
  if (pattern.isEmpty()) {
    lblRegExResult->setText(tr("<No expression to test>"));
    return;
  }
  // The expression is compiled again on every call, which means on every keystroke in either
  // field.
  const TLineRegEx regex(pattern);
  if (!regex.IsValid()) {
    lblRegExResult->setText(tr("Error in expression."));
    return;
  }
  switch (regex.Search(txtRegExTestCriteria->text())) {
  case TRegExSearch::Match:
    lblRegExResult->setText(tr("Matches"));
    break;
  case TRegExSearch::NoMatch:
    lblRegExResult->setText(tr("Does not match"));
    break;
  case TRegExSearch::Aborted:
    lblRegExResult->setText(tr("Error in expression."));
    break;
  }
}

// Setting the expression from code changes the line edit's text, which emits textChanged and so
// runs TestRegEx again.
QString TfrmDeleteLines::RegularExpression() const {
  return txtRegEx->text();
}
void TfrmDeleteLines::SetRegularExpression(const QString &value) {
  txtRegEx->setText(value);
}
// Each getter returns the memo's current lines. Each setter replaces the whole memo content.
QStringList TfrmDeleteLines::ContainsText() const {
  return memoContains->Lines();
}
void TfrmDeleteLines::SetContainsText(const QStringList &lines) {
  memoContains->SetLines(lines);
}
QStringList TfrmDeleteLines::StartsWithText() const {
  return memoStartsWith->Lines();
}
void TfrmDeleteLines::SetStartsWithText(const QStringList &lines) {
  memoStartsWith->SetLines(lines);
}
QStringList TfrmDeleteLines::EndsWithText() const {
  return memoEndsWith->Lines();
}
void TfrmDeleteLines::SetEndsWithText(const QStringList &lines) {
  memoEndsWith->SetLines(lines);
}
QStringList TfrmDeleteLines::IntervalLines() const {
  return memoIntervals->Lines();
}
// Clear is the fallback: any state in which Remove is not checked reads as dlaClear.
TDeleteLinesAction TfrmDeleteLines::DeleteLinesAction() const {
  return radioRemove->isChecked() ? dlaRemove : dlaClear;
}
void TfrmDeleteLines::SetDeleteLinesAction(TDeleteLinesAction value) {
  (value == dlaRemove ? radioRemove : radioClear)->setChecked(true);
}
bool TfrmDeleteLines::NegateSelection() const {
  return chkNegate->isChecked();
}
void TfrmDeleteLines::SetNegateSelection(bool value) {
  chkNegate->setChecked(value);
}
bool TfrmDeleteLines::CaseSensitive() const {
  return chkCaseSensitive->isChecked();
}
void TfrmDeleteLines::SetCaseSensitive(bool value) {
  chkCaseSensitive->setChecked(value);
}
