// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/linedialogchoices.h"
#include "engine/enginetypes.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

class IQuestions;
class TfrmDeleteLines;
class TfrmJustify;
class TfrmNumber;
class TfrmToken;
class TfrmSubstring;

// What the line-deletion, token, substring, numbering and justify dialogs answer after OK. The
// commands show these dialogs with their design defaults, which are the initial values below.
// Tests queue the same types as scripted answers: each is put on the dialog, whose OK path then
// runs as for real.

/// The line-deletion dialog (TfrmDeleteLines).
struct TDeleteLinesAnswer {
  TDeleteLinesMethod method = dlmRegEx;
  TDeleteLinesAction action = dlaClear;
  bool negate = false;
  bool caseSensitive = true;
  QString regularExpression = {};
  QStringList contains = {};
  QStringList startsWith = {};
  QStringList endsWith = {};
  QStringList intervals = {};
};

/// The token dialog (TfrmToken).
struct TTokenAnswer {
  TTokenAction action = taInsert;
  QString delimiter = {};
  qint32 tokenNumber = 0;
  bool matchCase = false;
};

/// The substring dialog (TfrmSubstring).
struct TSubstringAnswer {
  TSubstringTask task = sstCopy;
  qint32 startPos = 1;
  qint32 endPos = 1;
  qint32 length = 1;
};

/// The numbering dialog (TfrmNumber).
struct TNumberLinesAnswer {
  qint32 startingNumber = 0;
  qint32 incrementBy = 1;
  bool decrement = false;
  qint32 minimumDigits = 1;
  TNumberLocation location = nlLeft;
  TNumberRadix radix = nrDecimal;
  QString prefix = {};
  QString suffix = {};
};

/// The justify dialog (TfrmJustify): the justify type (0 when none is selected) and the pad
/// character (code 0 for none).
struct TJustifyAnswer {
  TJustifyType justifyType = jtLeft;
  QChar padChar = QChar(0);
};

Q_DECLARE_METATYPE(TDeleteLinesAnswer)
Q_DECLARE_METATYPE(TTokenAnswer)
Q_DECLARE_METATYPE(TSubstringAnswer)
Q_DECLARE_METATYPE(TNumberLinesAnswer)
Q_DECLARE_METATYPE(TJustifyAnswer)

/// Reads the answer back from a dialog closed with OK. Reading the line-deletion dialog with no
/// method selected raises the dialog's TError.
TDeleteLinesAnswer ReadDialog(const TfrmDeleteLines &aDialog);
TTokenAnswer ReadDialog(const TfrmToken &aDialog);
TSubstringAnswer ReadDialog(const TfrmSubstring &aDialog);
TNumberLinesAnswer ReadDialog(const TfrmNumber &aDialog);
TJustifyAnswer ReadDialog(const TfrmJustify &aDialog);

// The questions (kinds "deletelines", "token", "substring", "numberlines" and "justify"), shown
// with their design defaults.

std::optional<TDeleteLinesAnswer> AskDeleteLines(IQuestions &aQuestions);
std::optional<TTokenAnswer> AskToken(IQuestions &aQuestions);
std::optional<TSubstringAnswer> AskSubString(IQuestions &aQuestions);
std::optional<TNumberLinesAnswer> AskNumberLines(IQuestions &aQuestions);
std::optional<TJustifyAnswer> AskJustify(IQuestions &aQuestions);
