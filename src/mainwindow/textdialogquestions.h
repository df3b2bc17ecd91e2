// SPDX-License-Identifier: MIT
#pragma once

#include "engine/enginetypes.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The answers of the break, replace, fix-symbols and merge dialogs, and the clipboard access of
// the character builder. The window sets none of these dialogs' properties: each is shown with
// its design defaults, which are the initial values below.

/// The break dialog's values (TfrmAddBreaks).
struct TBreakAnswer {
  QString startToken = {};
  QString endToken = {};
  QString lineBreak = {};
};

/// The replace dialog's values (TfrmReplace).
struct TReplaceAnswer {
  QString searchFor = {};
  QString replaceWith = {};
  bool matchCase = false;
};

/// The fix-symbols dialog's values (TfrmFixSymbols).
struct TFixSymbolsAnswer {
  TSymbolTableType tableType = sttKeyList;
  /// 0 clipboard, 1 file.
  qint32 tableSource = 0;
  QString tableFile = {};
  bool matchCase = false;
  bool wholeWord = true;
};

/// The merge dialog's values (TfrmMerge).
struct TMergeAnswer {
  TMergeType type = mtAlternatingInsert;
  qint32 skipLines = 0;
};

/// How the character builder reads and replaces the clipboard (the window's own access).
struct TClipboardAccess {
  std::function<QString()> read;
  std::function<void(const QString &)> write;
};

Q_DECLARE_METATYPE(TBreakAnswer)
Q_DECLARE_METATYPE(TReplaceAnswer)
Q_DECLARE_METATYPE(TFixSymbolsAnswer)
Q_DECLARE_METATYPE(TMergeAnswer)

class IQuestions;

// The questions (kinds "addbreaks", "replace", "fixsymbols", "merge" and "makechars"), shown
// with their design defaults.

std::optional<TBreakAnswer> AskAddBreaks(IQuestions &aQuestions);
std::optional<TReplaceAnswer> AskReplace(IQuestions &aQuestions);
std::optional<TFixSymbolsAnswer> AskFixSymbols(IQuestions &aQuestions);
std::optional<TMergeAnswer> AskMerge(IQuestions &aQuestions);
/// The character builder; it returns nothing, its result is the clipboard reached through
/// aClipboard.
void ShowMakeChars(IQuestions &aQuestions, const TClipboardAccess &aClipboard);
