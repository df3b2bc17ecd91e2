// SPDX-License-Identifier: MIT
#include "mainwindow/commandline.h"

#include "common/savefile.h"
#include "documents/tabstatesunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/questions.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace CommandLine {
namespace {

const QString kProgram = QStringLiteral("strandmill-cli");

/// The commands without arguments and their steps.
const QHash<QString, QString> &PlainSteps() {
  static const QHash<QString, QString> steps{
      {"Trim", "trim"},
      {"RTrim", "rtrim"},
      {"LTrim", "ltrim"},
      {"LShave", "lshave"},
      {"RShave", "rshave"},
      {"Compact", "compact"},
      {"Delete", "delete"},
      {"SingleSpace", "single-char"},
      {"DoubleSpace", "double-char"},
      {"HalfSpace", "half-char"},
      {"NoSpace", "no-char"},
      {"DoubleTab", "double-tab"},
      {"HalfTab", "half-tab"},
      {"Indent", "indent"},
      {"Undent", "undent"},
      {"Ruler", "ruler"},
      {"UpperCase", "upper-case"},
      {"LowerCase", "lower-case"},
      {"ToggleCase", "toggle-case"},
      {"MixedCase", "mixed-case"},
      {"Sort", "sort"},
      {"Reverse", "reverse"},
      {"Swap", "swap"},
      {"NoDupes", "no-dupes"},
      {"KeepUnique", "keep-unique"},
      {"KeepMultiples", "keep-multiples"},
      {"KeepAllMultiples", "keep-all-multiples"},
  };
  return steps;
}

/// The index of the frame the steps start from: the last one at or before the current frame
/// that Open recorded or that holds the text last saved to its file; -1 when there is none.
qint32 StartFrame(const IUndoStack &aHistory) {
  const qint32 saved = aHistory.SavedFrameIndex();
  for (qint32 i = aHistory.CurrentFrameIndex(); i >= 0; --i) {
    if (aHistory.FrameFile(i).fileName.isEmpty())
      continue;
    if (aHistory.FrameNote(i).command == QLatin1String("Open") || i == saved)
      return i;
  }
  return -1;
}

/// How a stop reason names the command of a frame: through the namer (its menu path, which tells
/// Cut, shown as Edit > Delete, from Delete), else by its id, else by its label.
QString CommandName(const TFrameNote &aNote, const TCommandNamer &aNamer) {
  if (aNote.command.isEmpty())
    return aNote.label;
  return aNamer ? aNamer(aNote.command) : aNote.command;
}

/// The commands of the frames aFirst .. current that have no step, in order, each once.
QStringList FramesWithoutStep(const IUndoStack &aHistory, qint32 aFirst,
                              const TCommandNamer &aNamer) {
  QStringList names;
  for (qint32 i = aFirst; i <= aHistory.CurrentFrameIndex(); ++i) {
    const TFrameNote note = aHistory.FrameNote(i);
    if (!note.replay && !names.contains(CommandName(note, aNamer)))
      names << CommandName(note, aNamer);
  }
  return names;
}

} // namespace

QString RangeText(const TReplayStep &aStep, qsizetype aLinesBefore) {
  const bool whole = aStep.first == 0 && (aStep.last == aLinesBefore - 1 || aLinesBefore == 0);
  return whole ? QString() : QStringLiteral("%1:%2").arg(aStep.first + 1).arg(aStep.last + 1);
}

QString FrameName(const TFrameNote &aNote) {
  return aNote.label.isEmpty() ? aNote.command : aNote.label;
}

std::optional<TReplayStep> PlainStep(const QString &aCommandId) {
  const auto step = PlainSteps().constFind(aCommandId);
  if (step == PlainSteps().constEnd())
    return std::nullopt;
  return TReplayStep{.step = *step};
}

QStringList Option(const QString &aName, const QString &aValue) {
  return {aName + u'=' + aValue};
}

QStringList Option(const QString &aName, qint64 aValue) {
  return Option(aName, QString::number(aValue));
}

QStringList Options(const QString &aName, const QStringList &aValues) {
  QStringList words;
  for (const QString &value : aValues)
    words << Option(aName, value);
  return words;
}

QStringList Flag(const QString &aName, bool aOn) {
  return aOn ? QStringList{aName} : QStringList();
}

QStringList ArgumentWords(const QStringList &aArguments) {
  QStringList words;
  for (const QString &argument : aArguments) {
    const qsizetype equals = argument.indexOf(u'=');
    const QString value = equals < 0 ? QString() : argument.mid(equals + 1);
    if (equals < 0 || value.isEmpty() || value.startsWith(u'-') || value == u"+")
      words << argument;
    else
      words << argument.left(equals) << value;
  }
  return words;
}

QString ShellQuote(const QString &aWord) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+,@%-]+$"));
  if (plain.match(aWord).hasMatch())
    return aWord;
  QString quoted = aWord;
  quoted.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + quoted + u'\'';
}

TReplayPlan Plan(const IUndoStack &aHistory, const TCommandNamer &aNamer) {
  TReplayPlan plan;
  const qint32 start = StartFrame(aHistory);
  if (start < 0) {
    plan.problem = QStringLiteral("A command line starts from a file: this tab's history holds "
                                  "no document opened or saved since its start.");
    return plan;
  }
  plan.inputFile = aHistory.FrameFile(start).fileName;
  // The secondary text as the command line holds it after each step; unknown until a step
  // reads it (then it is what the command line must be given) or leaves one.
  std::optional<QString> source;
  for (qint32 i = start + 1; i <= aHistory.CurrentFrameIndex(); ++i) {
    const TFrameNote note = aHistory.FrameNote(i);
    if (!note.replay) {
      plan.stopReason =
          QStringLiteral("The command line stops before \"%1\": these commands have no "
                         "strandmill-cli step (tab, clipboard and editor commands, Edit): %2.")
              .arg(CommandName(note, aNamer),
                   FramesWithoutStep(aHistory, i, aNamer).join(QStringLiteral(", ")));
      break;
    }
    const TReplayStep &step = *note.replay;
    if (step.sourceRead) {
      if (!source) {
        source = step.sourceRead;
        plan.source = step.sourceRead;
        plan.firstSourceReader = plan.steps.size();
      } else if (*source != *step.sourceRead) {
        plan.stopReason = QStringLiteral("The command line stops before \"%1\": it read another "
                                         "secondary text than the steps before it leave.")
                              .arg(CommandName(note, aNamer));
        break;
      }
    }
    if (step.sourceWritten)
      source = step.sourceWritten;
    plan.steps.append(
        {step, RangeText(step, aHistory.Frame(i - 1).size()), CommandName(note, aNamer)});
  }
  return plan;
}

QString Format(const TReplayPlan &aPlan, qsizetype aCount, const QString &aSourceFile) {
  const qsizetype count = std::min(aCount, aPlan.steps.size());
  QStringList words{kProgram, QStringLiteral("-i"), aPlan.inputFile};
  if (aPlan.firstSourceReader >= 0 && aPlan.firstSourceReader < count)
    words << QStringLiteral("-s") << aSourceFile;
  bool oneRange = count > 0;
  for (qsizetype i = 1; i < count; ++i)
    oneRange = oneRange && aPlan.steps.at(i).range == aPlan.steps.at(0).range;
  if (oneRange && !aPlan.steps.at(0).range.isEmpty())
    words << QStringLiteral("--range") << aPlan.steps.at(0).range;
  for (qsizetype i = 0; i < count; ++i) {
    const TReplayPlan::TStep &step = aPlan.steps.at(i);
    if (i > 0)
      words << QStringLiteral("+");
    words << step.replay.step;
    words << ArgumentWords(step.replay.arguments);
    if (!oneRange && !step.range.isEmpty())
      words << QStringLiteral("--range") << step.range;
  }
  QStringList quoted;
  for (const QString &word : words)
    quoted << ShellQuote(word);
  return quoted.join(u' ');
}

} // namespace CommandLine

// The window's command: Edit > Copy as Command Line.

namespace {

/// Puts the current tab's history since its file on the clipboard as one command line. When a
/// step reads the secondary text, the text is saved to a file the user chooses (the command
/// line names it with -s); without one, the command line stops before that step.
void CopyCommandLine(TCommandContext &w, const TCommand &) {
  const TCommandTable &commands = w.Window().Commands();
  const CommandLine::TReplayPlan plan =
      CommandLine::Plan(w.Window().TabStates().Current()->UndoStack(),
                        [&](const QString &aId) { return commands.ShownName(aId); });
  if (!plan.problem.isEmpty()) {
    w.ShowMessage(plan.problem);
    return;
  }
  qsizetype count = plan.steps.size();
  QString stopReason = plan.stopReason;
  QString sourceFile;
  if (plan.firstSourceReader >= 0) {
    const std::optional<QString> name = w.Questions().SaveFileName(
        QStringLiteral("Save the secondary text the command line reads"),
        QStringLiteral("Text files (*.txt)"),
        QFileInfo(plan.inputFile).dir().filePath(QStringLiteral("source.txt")));
    if (name) {
      SaveFile(*name, plan.source->toUtf8());
      sourceFile = *name;
    } else {
      count = plan.firstSourceReader;
      stopReason = QStringLiteral("The command line stops before \"%1\": it reads the secondary "
                                  "text, which was not saved to a file.")
                       .arg(plan.steps.at(count).label);
    }
  }
  if (count == 0) {
    w.ShowMessage(stopReason.isEmpty()
                      ? QStringLiteral("Nothing to copy: no command since the document was read "
                                       "from its file.")
                      : stopReason + QStringLiteral(" Nothing was copied."));
    return;
  }
  w.Files().SetClipboardText(CommandLine::Format(plan, count, sourceFile));
  if (!stopReason.isEmpty())
    w.ShowMessage(stopReason);
  w.Window().ShowHistoryNote(count == 1
                                 ? QStringLiteral("Copied a command line of 1 step.")
                                 : QStringLiteral("Copied a command line of %1 steps.").arg(count));
}

} // namespace

void RegisterCommandLineCommands(TCommandTable &table) {
  table.Add(TCommand{.id = "CopyCommandLine",
                     .places = {{"&Edit/Copy as Command Line"}},
                     .handler = CopyCommandLine});
}
