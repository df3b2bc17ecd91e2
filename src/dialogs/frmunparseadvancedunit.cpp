// SPDX-License-Identifier: MIT
#include "dialogs/frmunparseadvancedunit.h"

#include "common/error.h"
#include "dialogs/memofield.h"
#include "engine/textprimitives.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// The pattern offered when OK finds an empty delimiter field: a single rule with a comma delimiter
// and a run length of 1. It differs from the design default "[, ][1]".
const QString kDefaultPattern = QStringLiteral("[,][1]");

void SetMemoLines(TMemoField *memo, const QStringList &lines) {
  // Rewrites the field only when the lines differ, so an already tidy field is left untouched.
  if (memo->Lines() != lines)
    memo->SetLines(lines);
}

/// Replaces every line of the memo by its trimmed form and removes the empty ones; returns what
/// is left.
QStringList TidyMemo(TMemoField *memo) {
  // For example, the lines " 2 ", "" and "3" become "2" and "3". Blank-only lines vanish because
  // they trim to empty.
  QStringList lines;
  for (const QString &line : memo->Lines()) {
    const QString trimmed = TrimBlanks(line);
    if (!trimmed.isEmpty())
      lines.append(trimmed);
  }
  SetMemoLines(memo, lines);
  return lines;
}

TMemoField *PatternMemo(QWidget *parent, const QString &name, const QString &text) {
  auto *memo = new TMemoField(parent);
  memo->SetExactText(text);
  memo->setObjectName(name);
  // A fixed-pitch font with no wrapping keeps each rule on its own visible line. The TypeWriter
  // hint lets Qt pick another monospace font when Courier New is missing.
  QFont fixed(QStringLiteral("Courier New"), 8);
  fixed.setStyleHint(QFont::TypeWriter);
  memo->setFont(fixed);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return memo;
}

QLabel *Explanation(QWidget *parent, const QString &name, const QString &text) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(name);
  // Wrapped and top-aligned so the long explanations fit beside the memo fields.
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

} // namespace

// Fixed 313x440 dialog. The design defaults are a block pattern of "2", a delimiter pattern of "[,
// ][1]", and an empty prefix and suffix.
TfrmUnparseAdvanced::TfrmUnparseAdvanced(QWidget *parent)
    : TPromptDialog(parent, QSize(313, 440), TBorder::Fixed, true),
      chkunparseblock(new QCheckBox(tr("Use &Block Unparse"), this)),
      fLabel1(Explanation(this, QStringLiteral("Label1"),
                          tr("Specify the pattern for block unparse.  This is a list of numbers "
                             "indicating the number of items for each line."))),
      memounparseblockpattern(
          PatternMemo(this, QStringLiteral("memounparseblockpattern"), QStringLiteral("2"))),
      fLabel2(Explanation(
          this, QStringLiteral("Label2"),
          tr("Specify the delimiter pattern.  This is a list of delimiters to use and their run "
             "length (how many to use), with each specified in sqare brackets.  [ and ] "
             "delimiter are acceptable."))),
      memounparsemultidelimiterpattern(PatternMemo(
          this, QStringLiteral("memounparsemultidelimiterpattern"), QStringLiteral("[, ][1]"))),
      txtunparseadvancedprefix(new QLineEdit(this)), txtunparseadvancedsuffix(new QLineEdit(this)) {
  setWindowTitle(tr("Advanced Unparse"));
  chkunparseblock->setObjectName(QStringLiteral("chkunparseblock"));
  txtunparseadvancedprefix->setObjectName(QStringLiteral("txtunparseadvancedprefix"));
  txtunparseadvancedsuffix->setObjectName(QStringLiteral("txtunparseadvancedsuffix"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));

  auto *blockGroup = new QGroupBox(tr("Block Unparse"), this);
  auto *blockBox = new QGridLayout(blockGroup);
  blockBox->addWidget(chkunparseblock, 0, 0, 1, 2);
  blockBox->addWidget(fLabel1, 1, 0);
  blockBox->addWidget(memounparseblockpattern, 1, 1);

  auto *delimiterGroup = new QGroupBox(tr("Delimiters"), this);
  auto *delimiterBox = new QHBoxLayout(delimiterGroup);
  delimiterBox->addWidget(fLabel2, 1);
  delimiterBox->addWidget(memounparsemultidelimiterpattern, 1);

  auto *miscGroup = new QGroupBox(tr("Miscellaneous"), this);
  auto *miscBox = new QGridLayout(miscGroup);
  auto *prefixLabel = new QLabel(tr("Prefix"), miscGroup);
  auto *suffixLabel = new QLabel(tr("Suffix"), miscGroup);
  prefixLabel->setBuddy(txtunparseadvancedprefix);
  suffixLabel->setBuddy(txtunparseadvancedsuffix);
  miscBox->addWidget(prefixLabel, 0, 0);
  miscBox->addWidget(txtunparseadvancedprefix, 0, 1);
  miscBox->addWidget(suffixLabel, 1, 0);
  miscBox->addWidget(txtunparseadvancedsuffix, 1, 1);

  auto *box = new QVBoxLayout(this);
  box->addWidget(blockGroup, 1);
  box->addWidget(delimiterGroup, 1);
  box->addWidget(miscGroup);
  box->addLayout(ButtonRow());

  // The filter makes a click on the delimiter explanation preview the expansion. It also selects
  // the prefix or suffix text whenever that field gains focus.
  fLabel2->installEventFilter(this);
  txtunparseadvancedprefix->installEventFilter(this);
  txtunparseadvancedsuffix->installEventFilter(this);
}

bool TfrmUnparseAdvanced::tagUseBlockUnparse() const {
  return chkunparseblock->isChecked();
}
QStringList TfrmUnparseAdvanced::tagBlockUnparsePattern() const {
  return memounparseblockpattern->Lines();
}
QString TfrmUnparseAdvanced::tagDelimiters() {
  // The default limit of -1 expands without stopping. ExpandPattern also rewrites the pattern
  // field, so this getter changes the dialog, which is why it is not const.
  const TDelimiterPatternExpansion expansion = ExpandPattern();
  return expansion.Ok() ? LinesToText(expansion.delimiters) : QString();
}
QStringList TfrmUnparseAdvanced::tagDelimiterRules() const {
  // Applies the same filtering as ExpandPattern but leaves the field as it is, so this getter can
  // be const.
  return DelimiterPatternRules(memounparsemultidelimiterpattern->Lines());
}
QString TfrmUnparseAdvanced::tagPrefix() const {
  return txtunparseadvancedprefix->text();
}
QString TfrmUnparseAdvanced::tagSuffix() const {
  return txtunparseadvancedsuffix->text();
}

TDelimiterPatternExpansion TfrmUnparseAdvanced::ExpandPattern(qint64 maxDelimiters) {
  // The field is rewritten first, so what the user sees is exactly the list of rules being
  // expanded.
  const QStringList rules = DelimiterPatternRules(memounparsemultidelimiterpattern->Lines());
  SetMemoLines(memounparsemultidelimiterpattern, rules);
  return ExpandDelimiterPattern(rules, maxDelimiters);
}

bool TfrmUnparseAdvanced::CheckInput() {
  const QString caption = windowTitle();
  // The block pattern is checked and tidied only while the box is ticked. The delimiter pattern
  // below is always tidied.
  if (tagUseBlockUnparse() && TidyMemo(memounparseblockpattern).isEmpty()) {
    Tell(caption, tr("You have chosen to use the Block Unparse option, but neglected to enter a "
                     "pattern."));
    return false;
  }
  if (TidyMemo(memounparsemultidelimiterpattern).isEmpty()) {
    // The dialog stays open even after a Yes, so the user sees the default pattern inside the
    // field before pressing OK again.
    if (Ask(caption, tr("You must enter a delimiter pattern.\r\nWould you like me to provide a "
                        "default comma delimiter pattern?")))
      memounparsemultidelimiterpattern->SetExactText(kDefaultPattern);
    return false;
  }
  try {
    // A limit of 0 checks every rule without building any delimiters.
    const TDelimiterPatternExpansion expansion = ExpandPattern(0);
    if (!expansion.Ok()) {
      Tell(caption, DelimiterPatternFaultMessage(expansion.faultyLine));
      return false;
    }
  } catch (const TError &error) {
    // A run length beyond 32 bits or an expansion too large: nothing could be unparsed with it.
    Tell(caption, error.Message());
    return false;
  }
  return true;
}

void TfrmUnparseAdvanced::Label2Click() {
  // The preview is titled with the application's display name rather than the dialog's title. It
  // shows the full expansion, one delimiter per line.
  const QString title = QApplication::applicationDisplayName();
  try {
    const TDelimiterPatternExpansion expansion = ExpandPattern();
    Tell(title, expansion.Ok() ? expansion.delimiters.join(u'\n')
                               : DelimiterPatternPreviewFaultMessage(expansion.faultyLine));
  } catch (const TError &error) {
    Tell(title, error.Message());
  }
}

bool TfrmUnparseAdvanced::eventFilter(QObject *watched, QEvent *event) {
  // The release is consumed here, so the label does no further handling of it.
  if (watched == fLabel2 && event->type() == QEvent::MouseButtonRelease) {
    Label2Click();
    return true;
  }
  if (event->type() == QEvent::FocusIn &&
      (watched == txtunparseadvancedprefix || watched == txtunparseadvancedsuffix)) {
    // After the focus change, so that the click that brought the focus does not undo it.
    auto *field = static_cast<QLineEdit *>(watched);
    QTimer::singleShot(0, field, &QLineEdit::selectAll);
  }
  // Every other event, including the focus-in after its select-all is queued, goes on to the base
  // filter.
  return TPromptDialog::eventFilter(watched, event);
}

void TfrmUnparseAdvanced::Tell(const QString &title, const QString &text) {
  // An installed procedure replaces the box completely.
  if (fMessage) {
    fMessage(title, text);
    return;
  }
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

bool TfrmUnparseAdvanced::Ask(const QString &title, const QString &text) {
  // With no procedure installed, the question is a real Yes/No box, and only Yes counts as true.
  if (fYesNo)
    return fYesNo(title, text);
  return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}
