// SPDX-License-Identifier: MIT
#include "mainwindow/documentstate.h"

#include "common/documentfile.h"
#include "common/error.h"
#include "documents/tabstatesunit.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/openfiles.h"
#include "mainwindow/questions.h"
#include "mainwindow/recentfiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>

namespace {

// The object name tells this marker apart from any other left-side tab button, so only labels made
// here are read or replaced as markers.
const QString kMarkerName = QStringLiteral("ModifiedMarker");

/// The marker a modified document's tab shows on its left.
QLabel *TabMarker(const QTabBar &aBar, int aPosition) {
  // Null when the tab has no left button, when it is not a QLabel, or when it has another name.
  auto *marker = qobject_cast<QLabel *>(aBar.tabButton(aPosition, QTabBar::LeftSide));
  return marker != nullptr && marker->objectName() == kMarkerName ? marker : nullptr;
}

void SetTabMarker(QTabBar &aBar, int aPosition, bool aModified) {
  // Nothing changes when the tab already shows the wanted state, so repeated ShowDocumentState
  // calls do not rebuild markers.
  if ((TabMarker(aBar, aPosition) != nullptr) == aModified)
    return;
  // Stays null when the marker is to go, so setTabButton below removes the old one.
  QLabel *marker = nullptr;
  if (aModified) {
    marker = new QLabel(QStringLiteral("*"), &aBar);
    marker->setObjectName(kMarkerName);
    marker->setToolTip(QObject::tr("Modified"));
  }
  // The bar deletes the button it replaces.
  aBar.setTabButton(aPosition, QTabBar::LeftSide, marker);
}

QString FullPath(const QString &aFileName) {
  // Absolute, with "." and ".." collapsed and in the platform's separators; on Unix,
  // "docs/../a.txt" from /home/x gives "/home/x/a.txt". Used for tooltips and messages.
  return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(aFileName).absoluteFilePath()));
}

/// Saves the current document to aFileName with the shown frame's encoding and line break;
/// the frame then belongs to that file and is the saved one. A file that another tab shows is
/// refused with a message: each tab's Save would then write over the other's text. A document
/// that would not read back as its lines in that encoding is saved in one that keeps them only
/// when the user agrees. When nothing is written the answer is false.
bool SaveTo(TfrmMain &aWindow, const QString &aFileName) {
  TTabState &state = *aWindow.TabStates().Current();
  // The clash is checked before anything is written, so a refused name leaves both the file on
  // disk and the frame as they were.
  if (const TTabState *other = TabOfFile(aWindow.TabStates(), aFileName, &state)) {
    aWindow.ShowMessage(QObject::tr("Cannot save to \"%1\": the tab \"%2\" has this file open. "
                                    "Choose another name, or close that tab first.")
                            .arg(FullPath(aFileName), other->TabName()));
    return false;
  }
  // A copy: its encoding may change below, and the frame takes it only after the write succeeded.
  TFrameFile file = state.File();
  const QString problem = ReadBackProblem(aWindow.Lines(), file.encoding, file.lineBreak);
  if (!problem.isEmpty()) {
    // Only reached when the frame's own encoding would lose lines; if the user declines, false is
    // returned with nothing written.
    const TTextEncoding keeping = ReadBackEncoding(aWindow.Lines(), file.lineBreak);
    if (!aWindow.Questions().AskYesNo(
            QApplication::applicationDisplayName(),
            problem + QStringLiteral("\n\nSave it in %1 instead?").arg(EncodingName(keeping))))
      return false;
    file.encoding = keeping;
  }
  // WriteDocumentFile may throw TError; the frame then keeps its old file and stays modified,
  // because SetFile and MarkUnmodified come after it.
  WriteDocumentFile(aFileName, aWindow.Lines(), file.encoding, file.lineBreak, TFifoWait::Never);
  file.fileName = aFileName;
  state.SetFile(file);
  aWindow.MarkUnmodified();
  RecentFiles::Add(aFileName);
  return true;
}

/// "Save", "Discard" or "Cancel" for the named documents; true when they may be dropped.
bool MayDrop(TfrmMain &aWindow, const QStringList &aNames, const std::function<bool()> &aSaveThem) {
  // No names means nothing to lose, so no question is asked.
  if (aNames.isEmpty())
    return true;
  const QString text =
      aNames.size() == 1
          ? QObject::tr("The document \"%1\" has unsaved changes.").arg(aNames.first())
          : QObject::tr("These documents have unsaved changes:\n%1").arg(aNames.join(u'\n'));
  // Save lets the documents go only when aSaveThem succeeds (a cancelled name, a refusal or an
  // error keeps them); Cancel falls through to false.
  switch (aWindow.Questions().AskSaveChanges(text)) {
  case TSaveChoice::Save:
    return aSaveThem();
  case TSaveChoice::Discard:
    return true;
  case TSaveChoice::Cancel:
    break;
  }
  return false;
}

} // namespace

QString DocumentTitle(const TfrmMain &aWindow) {
  const QString file = aWindow.TabStates().Current()->File().fileName;
  // Example: with a frame of /tmp/notes.txt the title is the caption plus " - notes.txt" and
  // "[*]", the placeholder Qt shows or hides through setWindowModified.
  QString title = TfrmMain::kCaption;
  if (!file.isEmpty())
    title += QStringLiteral(" - ") + QFileInfo(file).fileName();
  return title + QStringLiteral("[*]");
}

bool TabShowsModified(const TfrmMain &aWindow, int aPosition) {
  return TabMarker(*aWindow.TabSetMain(), aPosition) != nullptr;
}

void ShowDocumentState(TfrmMain &aWindow) {
  const TTabStates &states = aWindow.TabStates();
  // With no tabs there is no current state, and DocumentTitle dereferences Current().
  if (states.Count() == 0)
    return;
  const QString title = DocumentTitle(aWindow);
  // Set only on change, so an unchanged title is not set again.
  if (aWindow.windowTitle() != title)
    aWindow.setWindowTitle(title);
  aWindow.setWindowModified(aWindow.Modified());
  QTabBar &bar = *aWindow.TabSetMain();
  for (int position = 0; position < bar.count(); ++position) {
    // A position without a state gets no tooltip and no marker.
    const TTabState *state = states.ByTabIndex(position);
    const QString file = state != nullptr ? state->File().fileName : QString();
    const QString tip = file.isEmpty() ? QString() : FullPath(file);
    if (bar.tabToolTip(position) != tip)
      bar.setTabToolTip(position, tip);
    SetTabMarker(bar, position, state != nullptr && state->Modified());
  }
}

bool SaveCurrentDocument(TfrmMain &aWindow) {
  QString name = aWindow.TabStates().Current()->File().fileName;
  // An unnamed frame asks for a name; a cancelled dialog returns false with nothing saved.
  if (name.isEmpty()) {
    const std::optional<QString> chosen =
        aWindow.Questions().SaveFileName(QString(), QString(), QString());
    if (!chosen)
      return false;
    name = *chosen;
  }
  // A TError from the save is shown here and turns into false; SaveCurrentDocumentAs lets it reach
  // its caller instead.
  try {
    return SaveTo(aWindow, name);
  } catch (const TError &error) {
    aWindow.ShowMessage(error.Message());
  }
  return false;
}

bool SaveCurrentDocumentAs(TfrmMain &aWindow) {
  const std::optional<QString> name = aWindow.Questions().SaveFileName(
      QString(), QString(), aWindow.TabStates().Current()->File().fileName);
  if (!name)
    return false;
  return SaveTo(aWindow, *name);
}

void ShowHistoryStep(TfrmMain &aWindow) {
  TTabState &state = *aWindow.TabStates().Current();
  const QString file = state.File().fileName;
  // Only a named frame can clash with another tab.
  const TTabState *other = file.isEmpty() ? nullptr : TabOfFile(aWindow.TabStates(), file, &state);
  // The name goes before the lines are shown, so the title and tooltip that ShowCurrentLines
  // refreshes already show the frame without a file.
  if (other != nullptr)
    state.ForgetFileName();
  aWindow.ShowCurrentLines();
  aWindow.UnmarkAllLines();
  if (other != nullptr)
    aWindow.ShowMessage(
        QObject::tr("The tab \"%1\" has \"%2\" open, so this step of the history no longer "
                    "belongs to that file: Save will ask for a name.")
            .arg(other->TabName(), FullPath(file)));
}

bool MayDropCurrentDocument(TfrmMain &aWindow) {
  const TTabState &state = *aWindow.TabStates().Current();
  if (!state.Modified())
    return true;
  // Save runs SaveCurrentDocument, which may still ask for a name and can fail, leaving the
  // document in place.
  return MayDrop(aWindow, {state.TabName()}, [&aWindow] { return SaveCurrentDocument(aWindow); });
}

bool MayCloseWindow(TfrmMain &aWindow) {
  const TTabStates &states = aWindow.TabStates();
  QList<TTabState *> modified;
  QStringList names;
  // Walks the bar's positions, so the question lists the documents in tab order.
  for (int position = 0; position < aWindow.TabSetMain()->count(); ++position) {
    TTabState *state = states.ByTabIndex(position);
    if (state != nullptr && state->Modified()) {
      modified.append(state);
      names.append(state->TabName());
    }
  }
  // The lambda uses modified by reference; MayDrop calls it before returning, while the list still
  // exists.
  return MayDrop(aWindow, names, [&] {
    for (TTabState *state : std::as_const(modified)) {
      // Selecting the tab shows its document (the bar's change step runs).
      aWindow.TabSetMain()->setCurrentIndex(state->TabIndex());
      // Stops at the first document that is not saved, so the window stays open; documents saved
      // before it stay saved.
      if (!SaveCurrentDocument(aWindow))
        return false;
    }
    return true;
  });
}
