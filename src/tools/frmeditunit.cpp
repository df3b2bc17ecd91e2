// SPDX-License-Identifier: MIT
#include "tools/frmeditunit.h"

#include "common/savefile.h"
#include "dialogs/memofield.h"
#include "dialogs/promptdialog.h"
#include "engine/textprimitives.h"
#include "tools/readprogress.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The line counter plus four empty labels.
constexpr int kStatusPanels = 5;

// The default chooser; the standard dialogs return an empty name on cancel, and the toolbar
// handlers then do nothing.
QString ChooseFile(QWidget *parent, bool forSave) {
  return forSave ? QFileDialog::getSaveFileName(parent) : QFileDialog::getOpenFileName(parent);
}

/// The field's text for a text, in one pass and without a list of lines: every CR LF, CR or LF
/// becomes LF, and a break at the very end is dropped unless it ends an empty last line.
QString FieldTextOf(const QString &text) {
  // The output is never longer than the input, because a CR LF pair shrinks to one LF, so one
  // allocation of the input size is enough.
  QString field(text.size(), Qt::Uninitialized);
  char16_t *out = reinterpret_cast<char16_t *>(field.data());
  const char16_t *in = reinterpret_cast<const char16_t *>(text.utf16());
  const qsizetype n = text.size();
  qsizetype size = 0;
  for (qsizetype i = 0; i < n; ++i) {
    char16_t c = in[i];
    if (c == u'\r') {
      // A CR LF pair consumes both units; for example, "a\r\nb\rc\n" becomes "a\nb\nc\n" here.
      if (i + 1 < n && in[i + 1] == u'\n')
        ++i;
      c = u'\n';
    }
    out[size++] = c;
  }
  // One final LF is dropped unless the unit before it is also LF: "ab\n" becomes "ab", "a\n\n"
  // stays as it is, and a lone "\n" stays because size is 1.
  if (size >= 2 && out[size - 1] == u'\n' && out[size - 2] != u'\n')
    --size;
  // This drops the unused tail of the buffer allocated at the input size.
  field.truncate(size);
  return field;
}

} // namespace

TfrmEdit::TfrmEdit(QWidget *parent)
    : QDialog(parent), ToolBar1(new QToolBar(this)),
      memo(new TMemoField(this, TMemoField::TTabKey::Inserts)),
      cmdOk(new QPushButton(tr("&Ok"), this)), cmdCancel(new QPushButton(tr("&Cancel"), this)),
      status(new QStatusBar(this)), statusCounter(new QLabel(this)), fChooser(ChooseFile) {
  setWindowTitle(tr("Edit"));
  setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  // The dialog's own grip is turned off because the status bar shows one (see below), so only one
  // grip appears.
  setSizeGripEnabled(false);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  memo->setObjectName(QStringLiteral("memo"));
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  status->setObjectName(QStringLiteral("status"));

  auto addTool = [this](QStyle::StandardPixmap icon, const QString &name, const QString &hint) {
    QAction *action = ToolBar1->addAction(style()->standardIcon(icon), hint);
    action->setObjectName(name);
    action->setToolTip(hint);
    return action;
  };
  tbApply = addTool(QStyle::SP_DialogApplyButton, QStringLiteral("tbApply"),
                    tr("Accept changes and return"));
  ToolBar1->addSeparator();
  tbClear = addTool(QStyle::SP_FileIcon, QStringLiteral("tbClear"), tr("New"));
  tbLoad = addTool(QStyle::SP_DialogOpenButton, QStringLiteral("tbLoad"), tr("Load from file"));
  tbSave = addTool(QStyle::SP_DialogSaveButton, QStringLiteral("tbSave"), tr("Save to file"));
  ToolBar1->addSeparator();
  tbCancel = addTool(QStyle::SP_DialogDiscardButton, QStringLiteral("tbCancel"),
                     tr("Discard changes and return"));

  QFont fixed(QStringLiteral("Courier New"), 8);
  // The TypeWriter hint lets Qt pick some monospace face when Courier New is missing.
  fixed.setStyleHint(QFont::TypeWriter);
  memo->setFont(fixed);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  cmdOk->setDefault(true);
  // With autoDefault off on both buttons, focusing Cancel does not make it the default; Ok stays
  // the default button.
  cmdOk->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);

  statusCounter->setObjectName(QStringLiteral("statusCounter"));
  status->addWidget(statusCounter);
  for (int panel = 1; panel < kStatusPanels; ++panel)
    status->addWidget(new QLabel(this));
  status->setSizeGripEnabled(true);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  auto *box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);
  box->addWidget(ToolBar1);
  box->addWidget(memo, 1);
  box->addLayout(buttons);
  box->addWidget(status);
  buttons->setContentsMargins(4, 0, 4, 0);
  resize(394, 396);

  connect(tbApply, &QAction::triggered, this, &QDialog::accept);
  connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(tbCancel, &QAction::triggered, this, &QDialog::reject);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Clearing emits textChanged, so the counter follows without an extra call.
  connect(tbClear, &QAction::triggered, memo, &QPlainTextEdit::clear);
  connect(tbLoad, &QAction::triggered, this, [this] {
    const QString name = fChooser(this, false);
    if (!name.isEmpty())
      LoadFromFile(name);
  });
  connect(tbSave, &QAction::triggered, this, [this] {
    const QString name = fChooser(this, true);
    if (!name.isEmpty())
      SaveToFile(name);
  });
  connect(memo, &QPlainTextEdit::textChanged, this, &TfrmEdit::UpdateCounter);
  // No textChanged has fired yet, so the counter is filled once here.
  UpdateCounter();
}

QStringList TfrmEdit::Lines() const {
  return memo->Lines();
}

QString TfrmEdit::tagText() const {
  return LinesToText(Lines());
}

void TfrmEdit::SetTagText(const QString &text) {
  // The text is normalised to LF breaks first, with a final break dropped as in FieldTextOf.
  memo->SetExactText(FieldTextOf(text));
}

qint32 TfrmEdit::LineCount() const {
  // Blocks of the field, less the empty one after a final line break: no text scan needed.
  const QTextDocument *document = memo->document();
  const qint32 blocks = document->blockCount();
  // The last block's length includes its separator, so an empty last block has length 1; "a\nb\n"
  // has 3 blocks and counts 2, "a\nb" counts 2, and an empty field counts 0.
  return document->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString TfrmEdit::CounterText() const {
  return tr("Lines: %1").arg(LineCount());
}

void TfrmEdit::UpdateCounter() {
  const QString text = CounterText();
  statusCounter->setText(text);
  // The panel is sized to the text's exact advance; the repaint shows the new count at once.
  statusCounter->setFixedWidth(statusCounter->fontMetrics().horizontalAdvance(text));
  status->repaint();
}

bool TfrmEdit::LoadFromFile(const QString &fileName) {
  QByteArray bytes;
  try {
    // A FIFO or a device may keep the read waiting: the progress dialog can cancel it.
    bytes = ReadFileBytes(fileName, ReadProgressDialog(this, fileName));
  } catch (const TOperationCancelled &) {
    // A cancelled read returns false with no message.
    return false;
  } catch (const TFileError &error) {
    ShowDialogMessage(this, tr("Cannot open file \"%1\". %2").arg(fileName, error.Reason()));
    return false;
  }
  // Nothing is changed until the read has succeeded, so a failed load keeps the text, encoding and
  // line break as they were.
  const TDocumentText document = DecodeDocument(bytes);
  fEncoding = document.encoding;
  // These are kept so that the next SaveToFile writes with the same encoding and line break.
  fLineBreak = document.lineBreak;
  memo->SetLines(document.lines);
  return true;
}

bool TfrmEdit::SaveToFile(const QString &fileName) {
  QByteArray bytes;
  try {
    // Encoding happens before any file is touched, so text that cannot be encoded never creates or
    // replaces a file; its own message is shown without the "Cannot create file" prefix.
    bytes = EncodeDocument(Lines(), fEncoding, fLineBreak);
  } catch (const TError &error) {
    ShowDialogMessage(this, error.Message());
    return false;
  }
  try {
    SaveFile(fileName, bytes, TFifoWait::Never);
    return true;
  } catch (const TFileError &error) {
    ShowDialogMessage(this, tr("Cannot create file \"%1\". %2").arg(fileName, error.Reason()));
  }
  return false;
}
