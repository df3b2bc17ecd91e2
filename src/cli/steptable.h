// SPDX-License-Identifier: MIT
#pragma once

#include "engine/enginetypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TTTSEngine;
struct TNumberOptions;

// The steps of strandmill-cli. One table describes every step: its name, the engine operation
// it runs, its options with their defaults and bounds, and the call into TTTSEngine. The command
// line parser, the --list output and the execution are all driven from it.

/// The kinds of value a step option takes.
enum class TOptionKind {
  Integer,  ///< a decimal 32-bit integer between the option's bounds
  Text,     ///< any text, the empty text included
  TextList, ///< any text; the option may be repeated, each occurrence adds one entry
  Char,     ///< exactly one UTF-16 code unit
  Choice,   ///< one of a fixed set of words
  Flag      ///< no value: on when given
};

/// One option of a step.
struct TStepOption {
  std::string name; ///< the long name with its dashes: "--count"
  TOptionKind kind = TOptionKind::Flag;
  bool required = false;
  std::string defaultValue;             ///< Integer, Text, Char, Choice: the value when not given
  std::vector<std::string> defaultList; ///< TextList: the entries when not given
  qint64 min = 0, max = 0;              ///< Integer: inclusive bounds
  std::vector<std::string> choices;     ///< Choice: the accepted words, in value order
  std::string valueName;                ///< shown in --list: "N", "TEXT", "C"...
  QString help; ///< what the option does, in a few plain words (filled by DescribeSteps)

  /// The option as --list shows it: "--count N (1)", "--delimiter TEXT (required)".
  QString Synopsis() const;
};

class TStepArgs;

/// What a step works on while it runs.
struct TStepContext {
  TTTSEngine &engine;
  QStringList &lines; ///< the document (also the engine's target list)
  TRange range;       ///< the step's range, already clipped to the document
  QString &source;    ///< the secondary text, which a step may read and replace
  /// Run a piece at a time: how many lines of the step's range came in the pieces before this
  /// one (numbering goes on from there); 0 when the step runs on the whole document.
  qsizetype rangeLinesBefore = 0;
  /// Run a piece at a time: the secondary text's lines that go with the lines of `range`, in
  /// place of `source`; null when the step runs on the whole document.
  const QStringList *sourceLines = nullptr;
};

/// A worked example of a step, shown by `STEP --help` and run by the tests exactly as shown.
struct TStepExample {
  std::string input;  ///< the document, given on standard input
  std::string args;   ///< the words after "strandmill-cli", written as for the shell
  std::string source; ///< when not empty: the text of source.txt, written before the command
  std::string output; ///< what the command prints
};

/// How a step's result on a line depends on the other lines.
enum class TLineWise {
  No,       ///< It may depend on them (or on the line's position, or the secondary text).
  Reverses, ///< The lines of the range, unchanged, in the opposite order.
  Rewrites, ///< Each line of the range becomes a text made of that line alone.
  Drops,    ///< Each line of the range is kept, changed or removed by what it holds alone.
  Numbers,  ///< Each line of the range becomes a text made of that line and its place in the range.
  Joins,    ///< The lines of the range become one: joined, with the step's --delimiter between.
  /// Each line of the range is joined with the secondary text's line of the same place in the
  /// range; the secondary text's lines past the range's end come after it.
  Piggybacks,
};

/// One step: the row of the table.
struct TStepDef {
  std::string name;    ///< the step's name on the command line
  QString operation;   ///< the engine operation(s) it runs
  QString description; ///< one line in plain words: what the step does to the lines
  TStepExample example;
  std::vector<TStepOption> options;
  /// Runs the step. Raises TError on failure, before the document has changed.
  std::function<void(TStepContext &, const TStepArgs &)> run;
  /// Optional check of the parsed values before any input is read: returns the text of a
  /// command-line error, or the empty text when the values are usable.
  std::function<QString(const TStepArgs &)> check;
  /// Whether the step may run on a document a few lines at a time (see TLineWise).
  TLineWise lineWise = TLineWise::No;
  /// Set for a step that rewrites lines by changing each code unit by itself, never one to or
  /// from CR or LF, and takes no option: on a text of many lines it does what the step does to
  /// each of them, so a run a piece at a time may change a piece's text at once.
  void (*mapUnits)(QString &) = nullptr;

  const TStepOption *Option(const std::string &name) const;
};

/// The values of one step's options after parsing (defaults filled in).
class TStepArgs {
public:
  explicit TStepArgs(const TStepDef &def);

  qint32 Integer(const std::string &name) const;
  QString Text(const std::string &name) const;
  QStringList List(const std::string &name) const;
  QChar Character(const std::string &name) const;
  /// The index of the chosen word in the option's choices.
  int Choice(const std::string &name) const;
  bool Flag(const std::string &name) const;
  /// Whether the option appeared on the command line.
  bool Given(const std::string &name) const;

  const TStepDef &Def() const { return *fDef; }

private:
  friend TStepArgs ParseStepOptions(const TStepDef &def, const std::vector<std::string> &words);
  const TStepDef *fDef;
  std::map<std::string, std::string> fTexts;
  std::map<std::string, std::vector<std::string>> fLists;
  std::map<std::string, bool> fFlags;
  std::map<std::string, bool> fGiven;
};

/// Every step, in the order --list shows them.
const std::vector<TStepDef> &StepTable();

/// The step of that name, or nullptr.
const TStepDef *FindStep(const std::string &name);

/// Parses one step's options (the words after its name) with CLI11. Raises TUsageError with
/// CLI11's one-line message (or the step's own check) when they are wrong.
TStepArgs ParseStepOptions(const TStepDef &def, const std::vector<std::string> &words);

/// The engine's numbering options that the values of a `number` step give.
TNumberOptions NumberOptions(const TStepArgs &a);

/// Whether a step that joins the secondary text's lines to the document's (TLineWise::Piggybacks)
/// puts them in front (piggyfront) rather than after (piggyback).
bool PiggyInFront(const TStepArgs &a);

/// The text of --list: every step with its description and its options with their defaults.
QString StepListText();

/// The text of `STEP --help`: the description, each option with its default, bounds and
/// meaning, and the example with what it prints.
QString StepHelpText(const TStepDef &def);

/// The example as shell commands, one per line: the file source.txt written first when the
/// example has one, then the document piped into strandmill-cli.
QString StepExampleScript(const TStepExample &example);

/// Fills the descriptions, examples and option meanings of the table's steps from their texts
/// (steptexts.cpp). Returns what is missing or stale: a step without a description or example,
/// an option without a meaning, a text naming no step or option. The tests require it empty.
QStringList DescribeSteps(std::vector<TStepDef> &table);

/// What DescribeSteps found missing or stale in the table StepTable() returns.
const QStringList &StepTableProblems();

/// A wrong command line: the message is shown on one line and the exit status is 2.
class TUsageError : public std::exception {
public:
  explicit TUsageError(QString message)
      : fMessage(std::move(message)), fUtf8(fMessage.toStdString()) {}
  const QString &Message() const noexcept { return fMessage; }
  const char *what() const noexcept override { return fUtf8.c_str(); }

private:
  QString fMessage;
  std::string fUtf8;
};

/// A step asked for its own help (--help after the step's name).
struct TStepHelpRequested {
  const TStepDef *step;
};
