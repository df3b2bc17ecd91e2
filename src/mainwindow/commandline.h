// SPDX-License-Identifier: MIT
#pragma once

#include "documents/framenote.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class IUndoStack;

/// The history of a document as one strandmill-cli invocation: each recorded command that has a
/// step of the command line (TReplayStep, kept in the frame's note) becomes that step, so that
/// the command line run on the opened file gives the document's text byte for byte.
namespace CommandLine {

/// The step of a command that takes no arguments ("Trim" gives trim), or none.
std::optional<TReplayStep> PlainStep(const QString &aCommandId);

/// The option word "aName=aValue" (see TReplayStep::arguments).
QStringList Option(const QString &aName, const QString &aValue);
QStringList Option(const QString &aName, qint64 aValue);
/// One option word for every value.
QStringList Options(const QString &aName, const QStringList &aValues);
/// aName when aOn, nothing otherwise.
QStringList Flag(const QString &aName, bool aOn);

/// The option words of a step as command-line words: "--name value", or "--name=value" when
/// the parser could take the value for an option or a step separator (empty, "-x", "+").
QStringList ArgumentWords(const QStringList &aArguments);

/// The --range value of a step against the line count of the document before it ("3:7"); empty
/// when the step worked on the whole document.
QString RangeText(const TReplayStep &aStep, qsizetype aLinesBefore);
/// The name a frame is known by: its label, else its command's id.
QString FrameName(const TFrameNote &aNote);

/// A word for a POSIX shell: as it stands when it holds only characters no shell treats
/// specially, else in single quotes (a quote inside written as '\'').
QString ShellQuote(const QString &aWord);

/// The steps of a history from the last frame read from a file up to the current frame.
struct TReplayPlan {
  /// The file the command line reads: the file of the frame the steps start from.
  QString inputFile;
  /// The steps, in order, each with the text of its --range ("3:7"), empty for the whole
  /// document.
  struct TStep {
    TReplayStep replay;
    QString range;
    /// How messages name the command of the frame it comes from (see Plan's namer).
    QString label;
  };
  QList<TStep> steps;
  /// The secondary text the steps expect at the start (the first text a step reads); absent
  /// when no step reads one before another step leaves one.
  std::optional<QString> source;
  /// The index in `steps` of the first step that reads `source`; -1 when none does.
  qsizetype firstSourceReader = -1;
  /// Why the steps stop before the current frame; empty when every command since the start is
  /// a step.
  QString stopReason;
  /// Why there is nothing to copy at all (no file to start from); empty otherwise.
  QString problem;
};

/// How the messages of a plan name a command, given its id ("Cut" gives "Edit > Delete").
using TCommandNamer = std::function<QString(const QString &aCommandId)>;

/// The plan of aHistory: starts after the last frame, up to the current one, that Open
/// recorded or that was saved to a file, and stops before the first frame without a replay
/// step, or whose step reads another secondary text than the steps before it leave. The stop
/// reason names commands through aNamer; without one, by their ids.
TReplayPlan Plan(const IUndoStack &aHistory, const TCommandNamer &aNamer = {});

/// The first aCount steps of the plan as one shell command line: "strandmill-cli -i FILE
/// [-s SOURCE] [--range A:B] STEP OPTIONS + STEP OPTIONS". One --range before the steps when
/// every step has the same one, else each step's own. aSourceFile names the file holding the
/// plan's source; it is used only when one of those steps reads it.
QString Format(const TReplayPlan &aPlan, qsizetype aCount, const QString &aSourceFile);

} // namespace CommandLine
