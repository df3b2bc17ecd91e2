// SPDX-License-Identifier: MIT
#include "mainwindow/documentfilesunit.h"

#include "documents/tabstatesunit.h"
#include "engine/textprimitives.h"
#include "mainwindow/frmmainunit.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QTabBar>
#include <QTimer>
#include <memory>

namespace {

constexpr qint64 kProgressDelayMs = 500;
constexpr int kProgressSteps = 1000;

const QString kClipboardItem = QStringLiteral("Source/Obtain from Clipboard");
const QString kEditorItem = QStringLiteral("Source/Obtain from Editor");

} // namespace

TWindowFiles &TWindowFiles::Of(Tfrmmain &aWindow) {
  if (auto *files = aWindow.findChild<TWindowFiles *>(QString(), Qt::FindDirectChildrenOnly))
    return *files;
  return *new TWindowFiles(aWindow);
}

TWindowFiles::TWindowFiles(Tfrmmain &aWindow) : QObject(&aWindow), fWindow(aWindow) {
  connect(&aWindow, &Tfrmmain::CommandStarted, this, [this](const QString &aId) {
    // The closed document is freed (or, as the last tab, reset to an empty one): its file goes
    // with it, so that no later document can inherit it.
    if (aId == QLatin1String("CloseTab"))
      fFiles.remove(fWindow.TabStates().Current());
    QTimer::singleShot(0, this, &TWindowFiles::SyncWindow);
  });
  // The tab bar repaints whenever its tabs or its selection change.
  aWindow.TabSetMain()->installEventFilter(this);
}

// Secondary data source.

void TWindowFiles::SetObtainFromEditor(bool aEditor) {
  fObtainFromEditor = aEditor;
  for (const auto &[path, action] : fWindow.MenuActions().asKeyValueRange()) {
    if (path.endsWith(kClipboardItem))
      action->setChecked(!aEditor);
    else if (path.endsWith(kEditorItem))
      action->setChecked(aEditor);
  }
}

QString TWindowFiles::ReadSourceText() const {
  return fObtainFromEditor ? LinesToText(fEditorSource) : ClipboardText();
}

void TWindowFiles::WriteSourceText(const QString &aText) {
  if (fObtainFromEditor)
    fEditorSource = TextToLines(aText);
  else
    SetClipboardText(aText);
}

QString TWindowFiles::ClipboardText() const {
  return fReadClipboard ? fReadClipboard() : QGuiApplication::clipboard()->text();
}

void TWindowFiles::SetClipboardText(const QString &aText) {
  if (fWriteClipboard)
    fWriteClipboard(aText);
  else
    QGuiApplication::clipboard()->setText(aText);
}

void TWindowFiles::SetClipboard(std::function<QString()> aRead,
                                std::function<void(const QString &)> aWrite) {
  fReadClipboard = std::move(aRead);
  fWriteClipboard = std::move(aWrite);
}

// Document files.

void TWindowFiles::Prune() {
  const TTabStates &states = fWindow.TabStates();
  fFiles.removeIf([&states](const auto &entry) { return states.IndexOf(entry.key()) < 0; });
}

const TDocumentFile *TWindowFiles::FileOf(const TTabState *aState) const {
  const auto found = fFiles.constFind(aState);
  if (found == fFiles.cend() || fWindow.TabStates().IndexOf(aState) < 0)
    return nullptr;
  return &found.value();
}

const TDocumentFile *TWindowFiles::CurrentFile() const {
  return FileOf(fWindow.TabStates().Current());
}

void TWindowFiles::SetCurrentFile(const TDocumentFile &aFile) {
  Prune();
  fFiles.insert(fWindow.TabStates().Current(), aFile);
  SyncWindow();
}

TTextEncoding TWindowFiles::CurrentEncoding() const {
  const TDocumentFile *file = CurrentFile();
  return file != nullptr ? file->encoding : kDefaultTextEncoding;
}

std::optional<TDocumentText> TWindowFiles::Read(const QString &aFileName) {
  try {
    return ReadDocumentFile(aFileName,
                            fProgress ? fProgress(aFileName) : DialogProgress(aFileName));
  } catch (const TOperationCancelled &) {
    return std::nullopt;
  }
}

TProgressProc TWindowFiles::DialogProgress(const QString &aFileName) {
  struct TState {
    QElapsedTimer timer;
    std::unique_ptr<QProgressDialog> dialog;
  };
  auto state = std::make_shared<TState>();
  state->timer.start();
  return [this, state, aFileName](qint64 aDone, qint64 aTotal) {
    if (!state->dialog) {
      if (state->timer.elapsed() < kProgressDelayMs || aDone >= aTotal)
        return true;
      state->dialog =
          std::make_unique<QProgressDialog>(tr("Reading %1").arg(QFileInfo(aFileName).fileName()),
                                            tr("&Cancel"), 0, kProgressSteps, &fWindow);
      state->dialog->setWindowModality(Qt::WindowModal);
      state->dialog->setMinimumDuration(0);
      state->dialog->setAutoClose(false);
      state->dialog->setAutoReset(false);
      state->dialog->show();
    }
    state->dialog->setValue(aTotal > 0 ? int(aDone * kProgressSteps / aTotal) : 0);
    QCoreApplication::processEvents();
    return !state->dialog->wasCanceled();
  };
}

// Title and tooltips.

QString TWindowFiles::Title() const {
  const TDocumentFile *file = CurrentFile();
  if (file == nullptr)
    return Tfrmmain::kCaption;
  return Tfrmmain::kCaption + QStringLiteral(" - ") + QFileInfo(file->fileName).fileName();
}

QString TWindowFiles::TabToolTip(int aPosition) const {
  const TDocumentFile *file = FileOf(fWindow.TabStates().ByTabIndex(aPosition));
  return file != nullptr ? QDir::toNativeSeparators(QFileInfo(file->fileName).absoluteFilePath())
                         : QString();
}

void TWindowFiles::SyncWindow() {
  const QString title = Title();
  if (fWindow.windowTitle() != title)
    fWindow.setWindowTitle(title);
  QTabBar *bar = fWindow.TabSetMain();
  for (int position = 0; position < bar->count(); ++position) {
    const QString tip = TabToolTip(position);
    if (bar->tabToolTip(position) != tip)
      bar->setTabToolTip(position, tip);
  }
}

bool TWindowFiles::eventFilter(QObject *aWatched, QEvent *aEvent) {
  if (aEvent->type() == QEvent::Paint)
    SyncWindow();
  return QObject::eventFilter(aWatched, aEvent);
}
