// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/// How a recorded command runs again as one step of strandmill-cli: the step's name, its options
/// as command-line words, the lines it worked on and what it read from or left on the secondary
/// text. A command records one when the command line can do exactly what it did.
struct TReplayStep {
  /// The step's name: "trim", "delete-eol".
  QString step;
  /// The step's options, one word each: "--name=value" for an option with a value (the value
  /// may be empty), "--name" for a flag: {"--delimiter=,", "--instance=2", "--match-case"}.
  QStringList arguments = {};
  /// The 0-based lines the command worked on (First > Last is never recorded; an empty document
  /// records 0, 0). The window fills them in when it records the frame.
  qint32 first = 0;
  qint32 last = 0;
  /// The secondary text the command read, for the steps that read it.
  std::optional<QString> sourceRead = {};
  /// The secondary text the command left, for the steps that replace it.
  std::optional<QString> sourceWritten = {};

  bool operator==(const TReplayStep &) const = default;
};

/// What a history frame remembers of the command that recorded it. Frames recorded by no
/// command (the first frame of a document) have an empty note.
struct TFrameNote {
  /// The command's id in the window's command table ("Trim", "Open"); empty when none.
  QString command;
  /// The command's label ("Trim", "Left Trim", "FileOpen").
  QString label;
  /// The command as a step of strandmill-cli; absent when it has none.
  std::optional<TReplayStep> replay = {};

  bool operator==(const TFrameNote &) const = default;
};
