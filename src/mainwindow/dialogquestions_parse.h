// SPDX-License-Identifier: MIT
#pragma once

#include "engine/enginetypes.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

// The answers of the parse and advanced unparse dialogs. Both dialogs are shown with their design
// defaults, so they take no settings.

/// The parse dialog's values after OK (TfrmParse), and a scripted answer typed into it.
struct TParseAnswer {
  QString delimiter = {};
  bool quoteAware = false;
  TDelimiterAction delimiterAction = daDiscard;
};

/// What a scripted answer types into the advanced unparse dialog (TfrmUnparseAdvanced): the
/// fields as the user leaves them before pressing OK. The initial values are the design defaults.
struct TUnparseAdvancedEntry {
  bool useBlockUnparse = false;
  QStringList blockPattern = {QStringLiteral("2")};
  QStringList delimiterPattern = {QStringLiteral("[, ][1]")};
  QString prefix = {};
  QString suffix = {};
};

/// The advanced unparse dialog's values after OK.
struct TUnparseAdvancedAnswer {
  bool useBlockUnparse = false;
  /// The block-pattern lines (trimmed and free of empty lines when block unparse is ticked).
  QStringList blockPattern = {};
  /// The delimiter pattern's rules, checked but not expanded (see ExpandDelimiterPattern).
  QStringList delimiterRules = {};
  QString prefix = {};
  QString suffix = {};
};

Q_DECLARE_METATYPE(TParseAnswer)
Q_DECLARE_METATYPE(TUnparseAdvancedEntry)
Q_DECLARE_METATYPE(TUnparseAdvancedAnswer)

class IQuestions;

// The questions (kinds "parse" and "unparseadvanced"), shown with their design defaults.

std::optional<TParseAnswer> AskParse(IQuestions &aQuestions);
std::optional<TUnparseAdvancedAnswer> AskUnparseAdvanced(IQuestions &aQuestions);
