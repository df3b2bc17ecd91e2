// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>
#include <vector>

// strandmill-cli: reads a document, runs one or more steps of the engine on a range of it and
// writes the result. See RunCli.

/// Where the tool reads and writes when no file is named. The standard streams by default;
/// tests may capture them.
struct TCliStreams {
  /// Reads all of standard input. Raises TError on a read failure.
  std::function<QByteArray()> readInput;
  /// Writes to standard output; false on failure.
  std::function<bool(const QByteArray &)> writeOutput;
  /// Writes one message line (without its line break) to standard error.
  std::function<void(const QString &)> writeError;
  /// The process ends as soon as the tool returns: the document's memory is left to the system,
  /// which takes a process's memory back at once, where freeing a million strings one by one
  /// would take longer than many a step.
  bool exitsAfter = false;
  /// Steps that work line by line may run on a file a piece at a time, never holding it whole,
  /// when the result goes to a file that is replaced: the result is the same.
  bool mayRunLineWise = false;
  /// Called when the steps did run a piece at a time (tests watch it).
  std::function<void()> ranLineWise;

  /// The process's own standard input, output and error.
  static TCliStreams Standard();
};

/// Exit statuses of the tool.
enum TCliExit : int {
  ceSuccess = 0,    ///< every step succeeded and the result was written
  ceStepFailed = 1, ///< a step failed, or a file could not be read or written
  ceUsageError = 2  ///< the command line is wrong
};

/// Runs the tool on the arguments (without the program name) and returns the exit status.
/// Nothing is written unless every step succeeded.
int RunCli(const std::vector<std::string> &aArgs, const TCliStreams &streams);

/// The version shown by --version.
QString CliVersion();
