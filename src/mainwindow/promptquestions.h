// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

class IQuestions;
class TfrmInputDelimiter;
class TfrmInputList;
class TfrmInputNumber;
class TfrmInputString;

// What a command sets on the input prompts before it shows one. Fields left alone keep the
// prompt's design defaults, which are the initial values below.

/// The text prompt (TfrmInputString).
struct TStringPrompt {
  QString title = {};
  QString prompt = QStringLiteral("Enter Value:");
  QString value = {};
  bool showMatchCase = true;
  bool matchCase = false;
};

/// The text prompt's answer.
struct TStringAnswer {
  QString value = {};
  bool matchCase = false;
};

/// The number prompt (TfrmInputNumber). A command that sets one bound sets both, and the bounds
/// are set before the value, so the value is pulled into them when they differ.
struct TNumberPrompt {
  QString title = {};
  QString text = QStringLiteral("Enter Value:");
  std::optional<qint32> minValue = {};
  std::optional<qint32> maxValue = {};
  std::optional<qint32> value = {};
};

/// The delimiter prompt's settings and its answer (TfrmInputDelimiter).
struct TDelimiterAnswer {
  QString value = {};
  qint32 instance = 1;
  bool matchCase = false;
};

struct TDelimiterPrompt {
  QString title = QStringLiteral("Align Symbols");
  QString prompt = QStringLiteral("Symbol");
  TDelimiterAnswer initial = {};
};

/// The list prompt (TfrmInputList).
struct TListPrompt {
  QString title = QStringLiteral("Enter Data");
  QString caption = QStringLiteral("Enter Data:");
  std::optional<QString> itemText = {};
};

Q_DECLARE_METATYPE(TStringAnswer)
Q_DECLARE_METATYPE(TDelimiterAnswer)

/// Puts the settings on a prompt, in the order the prompts need (bounds before the value).
void ConfigurePrompt(TfrmInputString &aPrompt, const TStringPrompt &aSettings);
void ConfigurePrompt(TfrmInputNumber &aPrompt, const TNumberPrompt &aSettings);
void ConfigurePrompt(TfrmInputDelimiter &aPrompt, const TDelimiterPrompt &aSettings);
void ConfigurePrompt(TfrmInputList &aPrompt, const TListPrompt &aSettings);

// The questions (kinds "string", "number", "delimiter", "list", "edit" and "hexview").

std::optional<TStringAnswer> InputString(IQuestions &aQuestions, const TStringPrompt &aPrompt);
std::optional<qint32> InputNumber(IQuestions &aQuestions, const TNumberPrompt &aPrompt);
std::optional<TDelimiterAnswer> InputDelimiter(IQuestions &aQuestions,
                                               const TDelimiterPrompt &aPrompt);
std::optional<QStringList> InputList(IQuestions &aQuestions, const TListPrompt &aPrompt);
/// The editor window on a copy of aText; the edited text (each line followed by CR LF) on OK.
std::optional<QString> EditText(IQuestions &aQuestions, const QString &aText);
/// The hex and binary view window on these bytes.
void ShowHexView(IQuestions &aQuestions, const QByteArray &aBytes);
