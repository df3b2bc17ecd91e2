// SPDX-License-Identifier: MIT
#include "mainwindow/commandtable.h"

#include "common/error.h"
#include "mainwindow/commandcontext.h"

namespace {

// Two rows clash when any of their menu paths are equal, or when they share a non-empty button
// caption.
bool SharesPlace(const TCommand &a, const TCommand &b) {
  for (const TMenuPlace &place : a.places) {
    for (const TMenuPlace &other : b.places) {
      if (place.path == other.path)
        return true;
    }
  }
  // Empty button captions never clash, so many rows can go without a button.
  return !a.button.isEmpty() && a.button == b.button;
}

} // namespace

void TCommandTable::Add(TCommand row) {
  if (row.id.isEmpty())
    throw TError(QStringLiteral("A command needs an id."));
  // The id check comes first, so a repeated id is reported as a duplicate registration, not as a
  // shared control.
  if (Find(row.id) != nullptr)
    throw TError(QStringLiteral("Command '%1' is registered twice.").arg(row.id));
  // Each new row is compared with every existing row, so building the table takes time quadratic
  // in the number of rows.
  for (const TCommand &existing : fRows) {
    if (SharesPlace(existing, row))
      throw TError(
          QStringLiteral("Commands '%1' and '%2' share a control.").arg(existing.id, row.id));
  }
  fRows.push_back(std::move(row));
}

const TCommand *TCommandTable::Find(const QString &id) const {
  for (const TCommand &row : fRows) {
    if (row.id == id)
      return &row;
  }
  return nullptr;
}

QString TCommandTable::ShownName(const QString &aId) const {
  const TCommand *command = Find(aId);
  if (command == nullptr)
    return aId;
  // Prefers the command's main-menu path, shown as the user reads it.
  if (const TMenuPlace *place = MainPlace(*command))
    return ShownPath(place->path);
  // A command with no places gives its button's caption, or the id when the button is empty too.
  return command->button.isEmpty() ? aId : command->button;
}

bool InMainMenu(const TMenuPlace &aPlace) {
  // The trailing slash matters: "Action/Repeat Last Action" is a main-menu place, while
  // "Actions/Crop/Trim" is not.
  return !aPlace.path.startsWith(u"Actions/") && !aPlace.path.startsWith(u"Tools/");
}

QString ShownPath(const QString &aPath) {
  QString path = aPath;
  // Tree paths are shown under Action, so "Actions/Crop/Trim" becomes "Action > Actions > Crop >
  // Trim". Every '&' is removed, so "&File/&New" gives "File > New".
  if (!InMainMenu(TMenuPlace{.path = aPath}))
    path.prepend(QStringLiteral("Action/"));
  path.remove(u'&');
  return path.split(u'/').join(QStringLiteral(" > "));
}

const TMenuPlace *MainPlace(const TCommand &aCommand) {
  const TMenuPlace *place = nullptr;
  for (const TMenuPlace &candidate : aCommand.places) {
    // The first place is kept until a main-menu place appears after a tree place. For example,
    // {"Actions/X", "Tab/Y", "Tab/Z"} gives "Tab/Y".
    if (place == nullptr || (InMainMenu(candidate) && !InMainMenu(*place)))
      place = &candidate;
  }
  return place;
}

const TCommand *TCommandTable::ByButton(const QString &caption) const {
  for (const TCommand &row : fRows) {
    // An empty caption never matches, because rows without a button all share the empty caption.
    if (!row.button.isEmpty() && row.button == caption)
      return &row;
  }
  return nullptr;
}

const TCommand *TCommandTable::ByPlace(const QString &path) const {
  for (const TCommand &row : fRows) {
    for (const TMenuPlace &place : row.places) {
      if (place.path == path)
        return &row;
    }
  }
  return nullptr;
}

TCommand EngineCommand(const QString &id, const QString &button, QList<TMenuPlace> places,
                       const QString &label, TRepeatRule repeat, TEngineCall call) {
  TCommand row;
  row.id = id;
  row.button = button;
  row.places = std::move(places);
  row.label = label;
  row.repeat = repeat;
  row.handler = [call = std::move(call)](TCommandContext &context, const TCommand &command) {
    // The call is moved into the handler, which runs it on the selected range inside the busy
    // frame, labelled with the row's label.
    context.RunEngineWhileBusy(command.label, call);
  };
  return row;
}
