// SPDX-License-Identifier: MIT
#include "mainwindow/palette.h"

#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmainunit.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace Palette {
namespace {

// A word starts at the text's start, after any character that is not a letter or digit, or at a
// lower-to-upper case change: in "FileOpen" the 'O' at 4 starts a word.
bool StartsWord(const QString &aText, qsizetype aAt) {
  return aAt == 0 || !aText.at(aAt - 1).isLetterOrNumber() ||
         (aText.at(aAt).isUpper() && aText.at(aAt - 1).isLower());
}

} // namespace

QList<TEntry> Entries(const TCommandTable &aTable) {
  QList<TEntry> entries;
  for (const TCommand &command : aTable.Rows()) {
    TEntry entry{.id = command.id, .caption = {}, .path = {}, .shortcut = {}};
    // The shortcut comes from the first main-menu place that has one, else from the command's
    // first extra key.
    const TMenuPlace *place = MainPlace(command);
    for (const TMenuPlace &candidate : command.places) {
      if (InMainMenu(candidate) && !candidate.shortcut.isEmpty()) {
        entry.shortcut = candidate.shortcut.toString(QKeySequence::NativeText);
        break;
      }
    }
    if (entry.shortcut.isEmpty() && !command.keys.isEmpty())
      entry.shortcut = command.keys.first().toString(QKeySequence::NativeText);
    if (place != nullptr) {
      entry.path = ShownPath(place->path);
      // The caption is the path's last segment without accelerator marks: "&View/Command
      // Palette..." gives "Command Palette...".
      entry.caption = place->path.section(u'/', -1).remove(u'&');
    } else {
      entry.path = QStringLiteral("Button panel");
      // A command with no main-menu place is listed under the button panel, named by its button
      // text or, failing that, its id.
      entry.caption = command.button.isEmpty() ? command.id : command.button;
    }
    entries.append(entry);
  }
  return entries;
}

int Score(const QString &aPattern, const QString &aText) {
  int score = 0;
  qsizetype at = 0; // where the search for the next character starts
  // Matching is greedy: each pattern character takes the first acceptable position after the
  // previous match, with no backtracking, so a match found elsewhere by a later choice is not
  // tried.
  for (const QChar c : aPattern) {
    if (c.isSpace())
      continue;
    const QChar lower = c.toLower();
    const auto matches = [&](qsizetype i) { return aText.at(i).toLower() == lower; };
    // The character right after the previous one, else the next one that starts a word, else
    // the next one at all.
    qsizetype found = at < aText.size() && at > 0 && matches(at) ? at : -1;
    for (qsizetype i = at; found < 0 && i < aText.size(); ++i) {
      if (matches(i) && StartsWord(aText, i))
        found = i;
    }
    for (qsizetype i = at; found < 0 && i < aText.size(); ++i) {
      if (matches(i))
        found = i;
    }
    if (found < 0)
      return -1;
    // Example: "fo" on "FileOpen": 'f' at 0 scores 1 + 5 = 6; 'o' is not at 1, the word start at 4
    // scores 1 + 3, total 10. An empty or all-blank pattern never enters the loop and scores 0.
    score += 1;
    // found == at with at > 0 means the character directly follows the previous match; the first
    // character never earns this bonus.
    if (found == at && at > 0)
      score += 4; // follows the previous character
    if (StartsWord(aText, found))
      score += found == 0 ? 5 : 3;
    at = found + 1;
  }
  return score;
}

QList<TEntry> Matches(const QList<TEntry> &aEntries, const QString &aPattern) {
  struct TScored {
    int score;
    // Pointers into aEntries stay valid because aEntries outlives this local list.
    const TEntry *entry;
  };
  QList<TScored> scored;
  for (const TEntry &entry : aEntries) {
    // The caption counts twice as much as the path, which only helps when the caption alone
    // does not match.
    const int byCaption = Score(aPattern, entry.caption);
    const int byPath = Score(aPattern, entry.path);
    // The + 1 keeps a caption score above a path-only score of exactly twice it; an empty pattern
    // scores every caption 0, so all entries come out at 1 and the sort falls back to caption
    // order.
    const int score = byCaption >= 0 ? 2 * byCaption + 1 : byPath;
    if (score >= 0)
      scored.append({score, &entry});
  }
  // Stable, so entries whose scores and captions compare equal ignoring case keep table order.
  std::stable_sort(scored.begin(), scored.end(), [](const TScored &a, const TScored &b) {
    if (a.score != b.score)
      return a.score > b.score;
    return a.entry->caption.compare(b.entry->caption, Qt::CaseInsensitive) < 0;
  });
  QList<TEntry> result;
  for (const TScored &s : scored)
    result.append(*s.entry);
  return result;
}

} // namespace Palette

// findChild searches all descendants here; the palette is created as a child of the window, which
// owns it, and starts hidden.
TCommandPalette &TCommandPalette::Of(TfrmMain &aWindow) {
  if (auto *palette = aWindow.findChild<TCommandPalette *>())
    return *palette;
  return *new TCommandPalette(aWindow);
}

TCommandPalette::TCommandPalette(TfrmMain &aWindow)
    : QFrame(&aWindow), fWindow(aWindow), fEntries(Palette::Entries(aWindow.Commands())),
      fField(new QLineEdit(this)), fList(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("CommandPalette"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
  fField->setObjectName(QStringLiteral("PaletteField"));
  fField->setPlaceholderText(QStringLiteral("Type a command"));
  fList->setObjectName(QStringLiteral("PaletteList"));
  fList->setColumnCount(3);
  fList->setHeaderLabels(
      {QStringLiteral("Command"), QStringLiteral("Menu"), QStringLiteral("Shortcut")});
  fList->setRootIsDecorated(false);
  fList->setUniformRowHeights(true);
  fList->setAllColumnsShowFocus(true);
  // The list never takes focus, so typing stays in the field; the field's event filter forwards
  // the list's navigation keys.
  fList->setFocusPolicy(Qt::NoFocus);
  fList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(fField);
  layout->addWidget(fList);
  connect(fField, &QLineEdit::textChanged, this, &TCommandPalette::ShowMatches);
  connect(fList, &QTreeWidget::itemActivated, this, [this] { RunChosen(); });
  fField->installEventFilter(this);
  hide();
}

void TCommandPalette::Place() {
  // Two thirds of the window, at least 420, but never wider than the window less 20. Example:
  // width 900 gives 600 at x = 150; width 500 gives 420.
  const int width = std::min(fWindow.width() - 20, std::max(420, fWindow.width() * 2 / 3));
  const int height = std::min(fWindow.height() - 40, 320);
  setGeometry((fWindow.width() - width) / 2, 30, width, height);
}

void TCommandPalette::Open() {
  fField->clear();
  // Called directly because clear() emits no textChanged when the field is already empty; the
  // empty pattern lists every command.
  ShowMatches(QString());
  // Placed on every opening, so the palette follows any resize of the window since last shown.
  Place();
  show();
  raise();
  fField->setFocus(Qt::ShortcutFocusReason);
}

void TCommandPalette::ShowMatches(const QString &aPattern) {
  fList->clear();
  for (const Palette::TEntry &entry : Palette::Matches(fEntries, aPattern)) {
    auto *item = new QTreeWidgetItem(fList, {entry.caption, entry.path, entry.shortcut});
    item->setData(0, Qt::UserRole, entry.id);
  }
  // The best match is current so Enter runs it at once; with no match topLevelItem(0) is nullptr
  // and RunChosen does nothing.
  fList->setCurrentItem(fList->topLevelItem(0));
}

void TCommandPalette::RunChosen() {
  const QTreeWidgetItem *item = fList->currentItem();
  if (item == nullptr)
    return;
  const QString id = item->data(0, Qt::UserRole).toString();
  // The id is copied first, then the palette is hidden so it is gone while the command runs.
  hide();
  fWindow.Execute(id);
}

bool TCommandPalette::eventFilter(QObject *aWatched, QEvent *aEvent) {
  // Losing focus closes the palette unless focus moved to a widget inside it; a null focus widget
  // also closes it.
  if (aWatched == fField && aEvent->type() == QEvent::FocusOut &&
      !isAncestorOf(QApplication::focusWidget()))
    hide();
  if (aWatched != fField || aEvent->type() != QEvent::KeyPress)
    return QFrame::eventFilter(aWatched, aEvent);
  const auto *key = static_cast<QKeyEvent *>(aEvent);
  switch (key->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    RunChosen();
    return true;
  case Qt::Key_Escape:
    hide();
    // Focus goes back to the window so keys reach the document again.
    fWindow.setFocus();
    return true;
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    // The navigation keys are sent on to the list, which changes its current row while the field
    // keeps focus.
    QApplication::sendEvent(fList, aEvent);
    return true;
  default:
    return QFrame::eventFilter(aWatched, aEvent);
  }
}

void RegisterPaletteCommands(TCommandTable &table) {
  // Registers the palette command; its handler creates the palette on first use and opens it.
  table.Add(TCommand{.id = "CommandPalette",
                     .places = {{"&View/Command Palette...", Shortcut("Ctrl+Shift+P")}},
                     .handler = [](TCommandContext &w, const TCommand &) {
                       TCommandPalette::Of(w.Window()).Open();
                     }});
}
