// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>
#include <memory>

// Regular expressions as the line-deletion operation uses them: Perl-compatible, Unicode,
// case-sensitive unless the expression switches case off itself, greedy, "." matching any
// character, "^" and "$" anchoring at the start and the end of the tested text. The
// command-line tool, the line-deletion dialog and the line search use this one class so that
// they accept, match and give up exactly alike.

struct pcre2_real_code_16;

/// The outcome of one search.
enum class TRegExSearch { NoMatch, Match, Aborted };

/// An expression compiled once (and JIT-compiled when the machine allows) with the line options.
/// Search may run on any number of threads at once: the compiled code is only read, and each
/// thread searches with match data and a JIT stack of its own.
class TLineRegEx {
public:
  /// Compiles aPattern; the result may be invalid, ErrorText tells why.
  explicit TLineRegEx(const QString &aPattern, Qt::CaseSensitivity aCase = Qt::CaseSensitive);
  ~TLineRegEx();
  TLineRegEx(const TLineRegEx &) = delete;
  TLineRegEx &operator=(const TLineRegEx &) = delete;

  /// The compiled expression for aPattern, case-sensitive. The last one asked for is kept, so
  /// that a run searching a document piece after piece, from either thread, compiles it once.
  static std::shared_ptr<const TLineRegEx> Shared(const QString &aPattern);

  const QString &Pattern() const { return fPattern; }
  /// Whether the expression compiled (an empty one does).
  bool IsValid() const { return fCode != nullptr; }
  /// Why the expression cannot be used: "<reason> (pos N)" with N the 1-based position of the
  /// fault, or the empty text when it can. An empty expression is refused.
  QString ErrorText() const;

  /// Searches aText for a match anywhere in it (Aborted for an invalid expression). A surrogate
  /// without its partner (a line cut between the two halves of a pair) is searched as U+FFFD.
  /// Aborted means the library gave up (match limit or stack exhausted by runaway backtracking):
  /// the answer is then unknown and must not be taken as "no match".
  TRegExSearch Search(QStringView aText) const;

private:
  /// One search of aText, which must be well-formed UTF-16 for an answer other than Aborted.
  TRegExSearch SearchOnce(QStringView aText) const;

  QString fPattern;
  pcre2_real_code_16 *fCode = nullptr;
  bool fJit = false;  ///< the code was JIT-compiled
  quint32 fPairs = 0; ///< offset pairs a match sets: the captures and the whole match
  int fErrorCode = 0;
  qsizetype fErrorOffset = 0;
};

/// Same as TLineRegEx(aPattern).ErrorText().
QString RegExErrorText(const QString &aPattern);
