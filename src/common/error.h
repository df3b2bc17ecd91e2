// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <exception>
#include <string>

/// The one error type of the program. Every failure of the engine, the documents and the
/// utilities is raised as a TError whose message() is the text shown to the user: the window
/// puts it in a message box, the command-line tool prints it.
class TError : public std::exception {
public:
  explicit TError(QString message) : fMessage(std::move(message)), fUtf8(fMessage.toStdString()) {}

  /// The message text exactly as the user sees it.
  const QString &Message() const noexcept { return fMessage; }
  const char *what() const noexcept override { return fUtf8.c_str(); }

  /// "List index out of bounds (%d)": the list index error.
  static TError IndexOutOfBounds(qint64 index) {
    return TError(QStringLiteral("List index out of bounds (%1)").arg(index));
  }
  /// "'%s' is not a valid integer value": the conversion error.
  static TError NotAnInteger(const QString &text) {
    return TError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  }

private:
  QString fMessage;
  std::string fUtf8;
};

/// A file that could not be opened, read or written. The message reads
/// "Cannot <verb> "<path>": <reason>"; the path and the system's reason are kept apart too.
class TFileError : public TError {
public:
  TFileError(const QString &aVerb, QString aPath, QString aReason)
      : TError(QStringLiteral("Cannot %1 \"%2\": %3").arg(aVerb, aPath, aReason)),
        fPath(std::move(aPath)), fReason(std::move(aReason)) {}

  /// The same error for the system error number aErrno (its strerror text is the reason).
  static TFileError FromErrno(const QString &aVerb, const QString &aPath, int aErrno) {
    return TFileError(aVerb, aPath, qt_error_string(aErrno));
  }

  const QString &Path() const noexcept { return fPath; }
  const QString &Reason() const noexcept { return fReason; }

private:
  QString fPath;
  QString fReason;
};
