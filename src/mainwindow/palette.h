// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QKeySequence>
#include <QList>
#include <QString>

class QLineEdit;
class QTreeWidget;
class TCommandTable;
class TfrmMain;

/// The command palette's entries and their fuzzy matching, apart from the widget.
namespace Palette {

/// One command as the palette lists it.
struct TEntry {
  QString id;
  /// The caption without accelerator marks: the menu item's, else the button's, else the id.
  QString caption;
  /// Where the command is: "Edit > Undo", "Action > Actions > Crop > Trim", "Button panel".
  QString path;
  /// The shortcut in the platform's text ("Ctrl+Z"); empty when there is none.
  QString shortcut;
};

/// Every command of the table, in table order.
QList<TEntry> Entries(const TCommandTable &aTable);

/// How well aPattern matches aText: its characters (blanks left out) must appear in aText in
/// order, letter case ignored. Higher is better: characters that follow each other or start a
/// word count more. -1 when aPattern does not match; 0 for an empty pattern.
int Score(const QString &aPattern, const QString &aText);

/// The entries that match aPattern by caption, or less strongly by path, best first (ties in
/// caption order).
QList<TEntry> Matches(const QList<TEntry> &aEntries, const QString &aPattern);

} // namespace Palette

/// The command palette (View > Command Palette..., Ctrl+Shift+P): a field over a list of every
/// command with its menu path and shortcut. Typing narrows the list by fuzzy match; Up and Down
/// choose; Enter runs the chosen command exactly as its button does (TfrmMain::Execute); Escape
/// or a click elsewhere closes it.
class TCommandPalette : public QFrame {
  Q_OBJECT
public:
  /// The palette of aWindow, created (hidden) on first use.
  static TCommandPalette &Of(TfrmMain &aWindow);

  /// Shows the palette at the top of the window with an empty field and every command.
  void Open();
  QLineEdit *Field() const { return fField; }
  /// The rows: columns "Command", "Menu", "Shortcut"; each row's id in Qt::UserRole.
  QTreeWidget *List() const { return fList; }

protected:
  bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
  explicit TCommandPalette(TfrmMain &aWindow);
  void ShowMatches(const QString &aPattern);
  void RunChosen();
  void Place();

  TfrmMain &fWindow;
  QList<Palette::TEntry> fEntries;
  QLineEdit *fField;
  QTreeWidget *fList;
};
