// SPDX-License-Identifier: MIT
#include "steptable.h"

#include "common/error.h"
#include "common/integerlistunit.h"
#include "engine/delimiterpattern.h"
#include "engine/inflatepattern.h"
#include "engine/linenumberer.h"
#include "engine/regexcheck.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <limits>

namespace {

// Held as qint64, like the parsed values, so the comparisons in IntegerValidator stay exact at the
// 32-bit ends; kInt32Max is also the default upper bound of Integer.
constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();

// ---- option builders ----------------------------------------------------------------------

TStepOption Integer(std::string name, qint64 def, qint64 min, qint64 max = kInt32Max) {
  // Integer defaults are stored as decimal text, because every non-flag, non-list value sits in
  // TStepArgs::fTexts as a string and is read back by ParseDecimal. For example,
  // Integer("--count", 1, 0) stores "1" with bounds 0 to 2147483647.
  TStepOption o;
  o.name = std::move(name);
  o.kind = TOptionKind::Integer;
  o.defaultValue = std::to_string(def);
  o.min = min;
  o.max = max;
  o.valueName = "N";
  return o;
}

TStepOption RequiredInteger(std::string name, qint64 min, qint64 max = kInt32Max) {
  // The default is cleared, so the value in fTexts stays empty until the parser fills it; the
  // parser refuses a run without it because required is set.
  TStepOption o = Integer(std::move(name), 0, min, max);
  o.required = true;
  o.defaultValue.clear();
  return o;
}

// valueName is the placeholder shown in Synopsis, for example --prefix TEXT.
TStepOption Text(std::string name, std::string def = {}, std::string valueName = "TEXT") {
  TStepOption o;
  o.name = std::move(name);
  o.kind = TOptionKind::Text;
  o.defaultValue = std::move(def);
  o.valueName = std::move(valueName);
  return o;
}

// Required options are listed in Synopsis as "required" instead of a default.
TStepOption RequiredText(std::string name, std::string valueName = "TEXT") {
  TStepOption o = Text(std::move(name), {}, std::move(valueName));
  o.required = true;
  return o;
}

// The defaults of a list go into defaultList, not defaultValue. TStepArgs copies them into fLists,
// and Synopsis shows only the first of them.
TStepOption TextList(std::string name, std::string valueName, bool required,
                     std::vector<std::string> defaults = {}) {
  TStepOption o;
  o.name = std::move(name);
  o.kind = TOptionKind::TextList;
  o.required = required;
  o.defaultList = std::move(defaults);
  o.valueName = std::move(valueName);
  return o;
}

// Every Char option starts as a single space; Synopsis writes that default as the word "space".
TStepOption Char(std::string name) {
  TStepOption o;
  o.name = std::move(name);
  o.kind = TOptionKind::Char;
  o.defaultValue = " ";
  o.valueName = "C";
  return o;
}

// A choice of words; the default is `def`, or the first word when `def` is empty.
TStepOption Choice(std::string name, std::vector<std::string> choices, std::string def = {}) {
  TStepOption o;
  o.name = std::move(name);
  o.kind = TOptionKind::Choice;
  // choices.front() is read before choices is moved into the option on the next line, so this
  // order must stay. A call with an empty def needs at least one choice.
  o.defaultValue = def.empty() ? choices.front() : std::move(def);
  o.choices = std::move(choices);
  return o;
}

TStepOption RequiredChoice(std::string name, std::vector<std::string> choices) {
  TStepOption o = Choice(std::move(name), std::move(choices));
  o.required = true;
  // Same as Choice, but with no default, so Synopsis shows "required" and the parser demands a
  // value.
  o.defaultValue.clear();
  return o;
}

// A flag has no default text; the TStepArgs constructor starts it at false.
TStepOption Flag(std::string name) {
  TStepOption o;
  o.name = std::move(name);
  o.kind = TOptionKind::Flag;
  return o;
}

using TOptions = std::vector<TStepOption>;

// Shared option sets; each call returns new copies, so steps built from them do not share entries.
TOptions DelimiterInstanceCase() {
  return {RequiredText("--delimiter"), Integer("--instance", 1, 1, 1'000'000'000),
          Flag("--match-case")};
}

// Unlike --instance, --token accepts 0 as its lower bound.
TOptions TokenOptions() {
  return {RequiredText("--delimiter"), Integer("--token", 0, 0, 1'000'000'000),
          Flag("--match-case")};
}

// --action defaults to "remove", which is choice index 1; the engine gets that index through the
// TDeleteLinesAction cast.
TOptions DeleteAction() {
  return {Choice("--action", {"clear", "remove"}, "remove"), Flag("--negate")};
}

// ---- values -------------------------------------------------------------------------------

// A strict decimal integer: an optional sign and 1 to 12 digits.
bool ParseDecimal(const std::string &s, qint64 &value) {
  // Skips one leading sign. For example, "-42" starts at index 1, accumulates 42 and returns -42,
  // and "+7" returns 7.
  size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  // Rejects an empty string, a lone sign and more than 12 digits. Twelve digits can be at most
  // 999,999,999,999, so the qint64 accumulation below cannot overflow.
  if (i == s.size() || s.size() - i > 12)
    return false;
  qint64 v = 0;
  for (size_t k = i; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9')
      return false;
    v = v * 10 + (s[k] - '0');
  }
  // s is known to be non-empty here, so reading s[0] is in range.
  value = s[0] == '-' ? -v : v;
  return true;
}

// Text for the bounds in messages and in Synopsis. For example, (0, kInt32Max) gives "0 or more"
// and (1, 1000000000) gives "1 to 1000000000".
std::string BoundsText(qint64 min, qint64 max) {
  if (min == kInt32Min && max == kInt32Max)
    return "a 32-bit integer";
  if (max == kInt32Max)
    return std::to_string(min) + " or more";
  return std::to_string(min) + " to " + std::to_string(max);
}

// CLI11 takes an empty returned string as success and any other string as the error text; "N" is
// the validator's description.
CLI::Validator IntegerValidator(qint64 min, qint64 max) {
  return CLI::Validator(
      [min, max](std::string &s) -> std::string {
        qint64 v = 0;
        if (!ParseDecimal(s, v))
          return "'" + s + "' is not a whole number";
        // A value that is too long, such as 13 digits, fails the ParseDecimal test above and is
        // reported as not a whole number, not as out of bounds.
        if (v < min || v > max)
          return s + " is out of bounds: the value must be " + BoundsText(min, max);
        return {};
      },
      "N");
}

CLI::Validator CharValidator() {
  return CLI::Validator(
      [](std::string &s) -> std::string {
        // Counts UTF-16 code units, so a character outside the Basic Multilingual Plane, which
        // takes two units, is refused.
        if (QString::fromStdString(s).size() != 1)
          return "'" + s + "' is not exactly one character";
        return {};
      },
      "C");
}

QString FromStd(const std::string &s) {
  return QString::fromStdString(s);
}

// An empty default is shown as '' so Synopsis still displays something visible; any other value is
// shown bare.
QString Quoted(const std::string &s) {
  return s.empty() ? QStringLiteral("''") : FromStd(s);
}

// ---- steps that need more than one call ---------------------------------------------------

// The advanced-unparse dialog's handling of the rules: lines trimmed, empty ones dropped, an
// empty pattern refused, then the expansion, stopped after `maxDelimiters` when that is 0 or
// more. Returns the delimiters or raises TUsageError.
QStringList UnparseDelimiters(const TStepArgs &a, qint64 maxDelimiters) {
  // Lines that are blank after trimming are dropped before the empty check. So "--rule ' '" alone
  // counts as no pattern at all.
  QStringList rules;
  for (const QString &line : a.List("--rule")) {
    const QString t = TrimBlanks(line);
    if (!t.isEmpty())
      rules << t;
  }
  if (rules.isEmpty())
    throw TUsageError(QStringLiteral("--rule: You must enter a delimiter pattern."));
  // Any TError raised during the expansion is turned into a usage error that carries the option
  // name, as the explicit faulty-line case does.
  try {
    const TDelimiterPatternExpansion expansion = ExpandDelimiterPattern(rules, maxDelimiters);
    if (!expansion.Ok())
      throw TUsageError(QStringLiteral("--rule: ") +
                        DelimiterPatternFaultMessage(expansion.faultyLine));
    return expansion.delimiters;
  } catch (const TError &e) {
    throw TUsageError(QStringLiteral("--rule: ") + e.Message());
  }
}

// The block pattern as the dialog leaves it: trimmed lines, empty ones dropped.
QStringList UnparseBlocks(const TStepArgs &a) {
  // With no --block given, an empty list is returned and accepted. Only an explicit --block whose
  // lines are all blank is refused.
  QStringList blocks;
  for (const QString &line : a.List("--block")) {
    const QString t = TrimBlanks(line);
    if (!t.isEmpty())
      blocks << t;
  }
  if (a.Given("--block") && blocks.isEmpty())
    throw TUsageError(QStringLiteral("--block: You have chosen to use the Block Unparse option, "
                                     "but neglected to enter a pattern."));
  return blocks;
}

// Runs both validations at parse time with a limit of 0 and throws the results away. Only a
// message is returned, which ParseStepOptions turns into a usage error.
QString CheckUnparseEx(const TStepArgs &a) {
  try {
    UnparseDelimiters(a, 0);
    UnparseBlocks(a);
  } catch (const TUsageError &e) {
    return e.Message();
  }
  return {};
}

void RunUnparseEx(TStepContext &c, const TStepArgs &a) {
  // Computed in qint64 so that Last - First + 1 cannot overflow int, and clamped at 0 for an empty
  // range. For example, First 3 and Last 7 give 5 lines.
  const qint64 rangeLines = std::max<qint64>(qint64(c.range.Last) - c.range.First + 1, 0);
  const QStringList delimiters = UnparseDelimiters(a, DelimitersUsedAtMost(rangeLines));
  const QStringList blocks = UnparseBlocks(a);
  // Block unparse is chosen because --block was given, not because any block survived trimming;
  // UnparseBlocks has already refused the given-but-empty case.
  c.engine.TTSUnParseEx(c.range, {.useBlockUnparse = a.Given("--block"),
                                  .delimiters = LinesToText(delimiters),
                                  .blockPattern = LinesToText(blocks),
                                  .prefix = a.Text("--prefix"),
                                  .suffix = a.Text("--suffix")});
}

// ParseInflatePattern fills the skip and insert counts from the '[x][y]' words of --pattern.
void RunInflatePattern(TStepContext &c, const TStepArgs &a) {
  TIntegerList skips, inserts;
  ParseInflatePattern(a.List("--pattern"), skips, inserts);
  c.engine.TTSInflatePattern(c.range, skips, inserts);
}

void RunSubstring(TStepContext &c, const TStepArgs &a) {
  QStringList source = TextToLines(c.source);
  // The choice index is cast straight to TSubstringTask, so the order of the --task choices in the
  // table must follow that enum.
  const TSubstringTask task = TSubstringTask(a.Choice("--task"));
  c.engine.TTSSubString(c.range, task, TColumnRange{a.Integer("--start"), a.Integer("--end")},
                        source);
  // Only copy writes the changed lines back into c.source, where later steps in the chain read
  // them.
  if (task == sstCopy)
    c.source = LinesToText(source);
}

// An empty reason means the expression is accepted; otherwise the reason is prefixed with the
// option name.
QString CheckRegex(const TStepArgs &a) {
  const QString reason = RegExErrorText(a.Text("--regex"));
  return reason.isEmpty() ? QString() : QStringLiteral("--regex: ") + reason;
}

void RunNumber(TStepContext &c, const TStepArgs &a) {
  TNumberOptions options = NumberOptions(a);
  // A piece of a longer range goes on where the pieces before it left off: the k-th line's
  // number is the first one stepped k times, 32-bit wrapping, as the engine counts.
  options.firstNumber = TLineNumberer(options).Number(c.rangeLinesBefore);
  // For example, with --start 10 --increment 2 and 3 lines before this piece, the first line of
  // the piece is numbered 16.
  c.engine.TTSNumber(c.range, options);
}

/// Piggyback (aInFront false) or piggyfront: with the source lines of the piece when the step
/// runs a piece at a time, with the source text otherwise.
void RunPiggy(TStepContext &c, bool aInFront) {
  // c.sourceLines is set only when the step runs a piece at a time; otherwise the whole source
  // text goes to the Text variants.
  if (c.sourceLines && aInFront)
    c.engine.TTSPiggyFront(c.range, *c.sourceLines);
  else if (c.sourceLines)
    c.engine.TTSPiggyBack(c.range, *c.sourceLines);
  else if (aInFront)
    c.engine.TTSPiggyFrontText(c.range, c.source);
  else
    c.engine.TTSPiggyBackText(c.range, c.source);
}

// ---- the table ----------------------------------------------------------------------------

using TRun = std::function<void(TStepContext &, const TStepArgs &)>;

// The order of the fields does not matter; the check and lineWise fields are added later by
// Checked and LineWise.
TStepDef Step(std::string name, QString operation, TOptions options, TRun run) {
  TStepDef d;
  d.name = std::move(name);
  d.operation = std::move(operation);
  d.options = std::move(options);
  d.run = std::move(run);
  return d;
}

// For steps without options, such as trim or delete.
TStepDef Step(std::string name, QString operation, TRun run) {
  return Step(std::move(name), std::move(operation), {}, std::move(run));
}

// The check runs in ParseStepOptions after parsing and after Given is filled, so it can test both
// values and whether options were given.
TStepDef Checked(TStepDef d, std::function<QString(const TStepArgs &)> check) {
  d.check = std::move(check);
  return d;
}

// Unless another kind is named, a line-wise step is marked as one that rewrites lines.
TStepDef LineWise(TStepDef d, TLineWise aLineWise = TLineWise::Rewrites) {
  d.lineWise = aLineWise;
  return d;
}

/// A step that changes each code unit by itself with aMap, as the engine does (see
/// TStepDef::mapUnits).
TStepDef MapsUnits(TStepDef d, void (*aMap)(QString &)) {
  // Besides storing the code-unit function, this also marks the step as line-wise with the default
  // Rewrites kind.
  d.mapUnits = aMap;
  return LineWise(std::move(d));
}

// The order of push_back calls is the order shown by --list and used for the completion words.
// Names must be unique, because FindStep returns the first match.
std::vector<TStepDef> BuildTable() {
  using C = TStepContext;
  using A = TStepArgs;
  const qint64 kBillion = 1'000'000'000;
  std::vector<TStepDef> t;
  // Trimming, shaving and line-end deletion.
  t.push_back(
      LineWise(Step("trim", "TTSTrim", [](C &c, const A &) { c.engine.TTSTrim(c.range); })));
  t.push_back(
      LineWise(Step("ltrim", "TTSLTrim", [](C &c, const A &) { c.engine.TTSLTrim(c.range); })));
  t.push_back(
      LineWise(Step("rtrim", "TTSRTrim", [](C &c, const A &) { c.engine.TTSRTrim(c.range); })));
  // --count defaults to 1 and accepts 0, so a shave of nothing is allowed.
  t.push_back(
      LineWise(Step("lshave", "TTSLShave", {Integer("--count", 1, 0)},
                    [](C &c, const A &a) { c.engine.TTSLShave(c.range, a.Integer("--count")); })));
  t.push_back(
      LineWise(Step("rshave", "TTSRShave", {Integer("--count", 1, 0)},
                    [](C &c, const A &a) { c.engine.TTSRShave(c.range, a.Integer("--count")); })));
  t.push_back(Step("delete-eol", "TTSDeleteEOL", DelimiterInstanceCase(), [](C &c, const A &a) {
    c.engine.TTSDeleteEOL(c.range, a.Text("--delimiter"), a.Integer("--instance"),
                          a.Flag("--match-case"));
  }));
  t.push_back(Step("delete-fol", "TTSDeleteFOL", DelimiterInstanceCase(), [](C &c, const A &a) {
    c.engine.TTSDeleteFOL(c.range, a.Text("--delimiter"), a.Integer("--instance"),
                          a.Flag("--match-case"));
  }));
  t.push_back(Step("prefix", "TTSPrefix", {RequiredText("--text")},
                   [](C &c, const A &a) { c.engine.TTSPrefix(c.range, a.Text("--text")); }));
  t.push_back(Step("suffix", "TTSSuffix", {RequiredText("--text")},
                   [](C &c, const A &a) { c.engine.TTSSuffix(c.range, a.Text("--text")); }));
  // --char defaults to a space through Char; Character turns an empty value into a space too.
  t.push_back(Step("no-char", "TTSNoChar", {Char("--char")},
                   [](C &c, const A &a) { c.engine.TTSNoChar(c.range, a.Character("--char")); }));
  t.push_back(Step("delete", "TTSDelete", [](C &c, const A &) { c.engine.TTSDelete(c.range); }));
  t.push_back(Step("compact", "TTSCompact", [](C &c, const A &) { c.engine.TTSCompact(c.range); }));

  // Spacing, tabs and indentation.
  t.push_back(Step("single-char", "TTSSingleChar", {Char("--char")}, [](C &c, const A &a) {
    c.engine.TTSSingleChar(c.range, a.Character("--char"));
  }));
  t.push_back(Step("double-char", "TTSDoubleChar", {Char("--char")}, [](C &c, const A &a) {
    c.engine.TTSDoubleChar(c.range, a.Character("--char"));
  }));
  t.push_back(Step("half-char", "TTSHalfChar", {Char("--char")},
                   [](C &c, const A &a) { c.engine.TTSHalfChar(c.range, a.Character("--char")); }));
  t.push_back(Step("indent", "TTSIndent", {Integer("--count", 1, 0)},
                   [](C &c, const A &a) { c.engine.TTSIndent(c.range, a.Integer("--count")); }));
  t.push_back(Step("undent", "TTSUndent", {Integer("--count", 1, 0)},
                   [](C &c, const A &a) { c.engine.TTSUndent(c.range, a.Integer("--count")); }));
  t.push_back(
      Step("double-tab", "TTSDoubleTab", [](C &c, const A &) { c.engine.TTSDoubleTab(c.range); }));
  t.push_back(
      Step("half-tab", "TTSHalfTab", [](C &c, const A &) { c.engine.TTSHalfTab(c.range); }));
  t.push_back(Step("fixed-tab", "TTSFixedTab", {RequiredInteger("--count", 0)},
                   [](C &c, const A &a) { c.engine.TTSFixedTab(c.range, a.Integer("--count")); }));
  t.push_back(Step("inflate", "TTSInflate", {Integer("--insert", 1, 0), Integer("--skip", 1, 1)},
                   [](C &c, const A &a) {
                     c.engine.TTSInflate(c.range, a.Integer("--insert"), a.Integer("--skip"));
                   }));
  t.push_back(Step("inflate-pattern", "TTSInflatePattern",
                   {TextList("--pattern", "'[x][y]'", true)}, RunInflatePattern));
  t.push_back(Step("justify", "TTSJustify",
                   {Choice("--type", {"left", "right", "center"}), Char("--pad")},
                   [](C &c, const A &a) {
                     // The --type index is offset by jtLeft, so left, right and center must be
                     // listed in the order of the TJustifyType values starting at jtLeft.
                     c.engine.TTSJustify(c.range, TJustifyType(a.Choice("--type") + jtLeft),
                                         a.Character("--pad").unicode());
                   }));
  t.push_back(Step("ruler", "TTSRuler", {Flag("--below")},
                   [](C &c, const A &a) { c.engine.TTSRuler(c.range, !a.Flag("--below")); }));

  // Case conversion.
  t.push_back(MapsUnits(
      Step("upper-case", "TTSUpperCase", [](C &c, const A &) { c.engine.TTSUpperCase(c.range); }),
      AsciiUpperCaseInPlace));
  t.push_back(MapsUnits(
      Step("lower-case", "TTSLowerCase", [](C &c, const A &) { c.engine.TTSLowerCase(c.range); }),
      AsciiLowerCaseInPlace));
  t.push_back(MapsUnits(Step("toggle-case", "TTSToggleCase",
                             [](C &c, const A &) { c.engine.TTSToggleCase(c.range); }),
                        AsciiToggleCaseInPlace));
  t.push_back(LineWise(
      Step("mixed-case", "TTSMixedCase", [](C &c, const A &) { c.engine.TTSMixedCase(c.range); })));

  // Line order and duplicates.
  t.push_back(
      Checked(Step("sort", "TTSSort; TTSSortBy with any option",
                   {Flag("--numeric"), Flag("--natural"), Text("--field-delimiter", {}, "D"),
                    Integer("--field", 0, 0, kBillion), Flag("--reverse"), Flag("--stable")},
                   [](C &c, const A &a) {
                     // Plain TTSSort is used only when none of the sort options was named. Naming
                     // one, even with its default value such as --field 0, switches to TTSSortBy.
                     const bool plain =
                         std::none_of(a.Def().options.begin(), a.Def().options.end(),
                                      [&a](const TStepOption &o) { return a.Given(o.name); });
                     if (plain)
                       return c.engine.TTSSort(c.range);
                     TSortOptions options;
                     // --numeric is tested first, but the check below refuses it together with
                     // --natural, so both can never reach this point.
                     options.key = a.Flag("--numeric")   ? TSortKey::Numeric
                                   : a.Flag("--natural") ? TSortKey::Natural
                                                         : TSortKey::Locale;
                     options.fieldDelimiter = a.Text("--field-delimiter");
                     options.field = a.Integer("--field");
                     options.descending = a.Flag("--reverse");
                     options.stable = a.Flag("--stable");
                     c.engine.TTSSortBy(c.range, options);
                   }),
              [](const A &a) {
                if (a.Flag("--numeric") && a.Flag("--natural"))
                  return QStringLiteral("--numeric and --natural exclude each other");
                // --field is refused when the field delimiter is empty, for example when --field 2
                // is given without --field-delimiter.
                if (a.Given("--field") && a.Text("--field-delimiter").isEmpty())
                  return QStringLiteral("--field needs a non-empty --field-delimiter");
                return QString();
              }));
  t.push_back(Step("shuffle", "TTSShuffle", {RequiredInteger("--seed", 0)}, [](C &c, const A &a) {
    // --seed has a lower bound of 0 and the default upper bound kInt32Max, so the cast to quint32
    // keeps the value.
    c.engine.TTSShuffle(c.range, quint32(a.Integer("--seed")));
  }));
  t.push_back(
      LineWise(Step("reverse", "TTSReverse", [](C &c, const A &) { c.engine.TTSReverse(c.range); }),
               TLineWise::Reverses));
  t.push_back(Step("swap", "TTSSwap", [](C &c, const A &) { c.engine.TTSSwap(c.range); }));
  t.push_back(Step("rotate", "TTSRotate", DelimiterInstanceCase(), [](C &c, const A &a) {
    c.engine.TTSRotate(c.range, a.Text("--delimiter"), a.Integer("--instance"),
                       a.Flag("--match-case"));
  }));
  t.push_back(
      Step("duplicate", "TTSDuplicate", {Integer("--copies", 2, 1, kBillion)},
           [](C &c, const A &a) { c.engine.TTSDuplicate(c.range, a.Integer("--copies")); }));
  t.push_back(Step("no-dupes", "TTSNoDupes", {Flag("--ignore-case")}, [](C &c, const A &a) {
    // The engine's argument means match case, so --ignore-case is negated; the same holds for the
    // three keep steps below.
    c.engine.TTSNoDupes(c.range, !a.Flag("--ignore-case"));
  }));
  t.push_back(Step("keep-unique", "TTSKeepUnique", {Flag("--ignore-case")}, [](C &c, const A &a) {
    c.engine.TTSKeepUnique(c.range, !a.Flag("--ignore-case"));
  }));
  t.push_back(
      Step("keep-multiples", "TTSKeepMultiples", {Flag("--ignore-case")},
           [](C &c, const A &a) { c.engine.TTSKeepMultiples(c.range, !a.Flag("--ignore-case")); }));
  t.push_back(Step(
      "keep-all-multiples", "TTSKeepAllMultiples", {Flag("--ignore-case")},
      [](C &c, const A &a) { c.engine.TTSKeepAllMultiples(c.range, !a.Flag("--ignore-case")); }));

  // Parse, unparse and merge.
  t.push_back(Step("parse", "TTSParse",
                   {RequiredText("--delimiter"),
                    Choice("--action", {"discard", "keep-top", "move-bottom", "own-line"}),
                    Flag("--quote-aware")},
                   [](C &c, const A &a) {
                     // The --action index is cast to TDelimiterAction, so the four choices must
                     // follow that enum's order.
                     c.engine.TTSParse(c.range, a.Text("--delimiter"), a.Flag("--quote-aware"),
                                       TDelimiterAction(a.Choice("--action")));
                   }));
  t.push_back(
      LineWise(Step("unparse", "TTSUnParse", {RequiredText("--delimiter")},
                    [](C &c, const A &a) { c.engine.TTSUnParse(c.range, a.Text("--delimiter")); }),
               TLineWise::Joins));
  t.push_back(Step("unparse2", "TTSUnparse2", {RequiredText("--delimiter")},
                   [](C &c, const A &a) { c.engine.TTSUnparse2(c.range, a.Text("--delimiter")); }));
  t.push_back(Checked(Step("unparse-ex", "TTSUnParseEx",
                           {TextList("--rule", "'[D][N]'", false, {"[, ][1]"}),
                            TextList("--block", "TEXT", false), Text("--prefix"), Text("--suffix")},
                           RunUnparseEx),
                      CheckUnparseEx));
  t.push_back(Step(
      "merge", "TTSMerge (the source text)",
      {Choice("--type", {"alternating-insert", "iterative-insert", "alternate-in-blanks",
                         "iterate-in-blanks", "overlay", "underlay"}),
       Integer("--skip", 0, 0)},
      [](C &c, const A &a) {
        // The --type index is cast to TMergeType, so the six choices must keep that enum's order.
        c.engine.TTSMerge(c.range, c.source, TMergeType(a.Choice("--type")), a.Integer("--skip"));
      }));
  t.push_back(LineWise(Step("piggyback", "TTSPiggyBack (the source lines)",
                            [](C &c, const A &) { RunPiggy(c, false); }),
                       TLineWise::Piggybacks));
  t.push_back(LineWise(Step("piggyfront", "TTSPiggyFront (the source lines)",
                            [](C &c, const A &) { RunPiggy(c, true); }),
                       TLineWise::Piggybacks));

  // Token operations and alignment.
  t.push_back(Step("isolate-token", "TTSIsolateToken", TokenOptions(), [](C &c, const A &a) {
    // The token steps also get c.lines, unlike the plain range steps.
    c.engine.TTSIsolateToken(c.range, c.lines, a.Integer("--token"), a.Text("--delimiter"),
                             a.Flag("--match-case"));
  }));
  t.push_back(Step("delete-token", "TTSDeleteToken", TokenOptions(), [](C &c, const A &a) {
    c.engine.TTSDeleteToken(c.range, c.lines, a.Integer("--token"), a.Text("--delimiter"),
                            a.Flag("--match-case"));
  }));
  t.push_back(Step("copy-token", "TTSCopyToken (replaces the source text)", TokenOptions(),
                   [](C &c, const A &a) {
                     c.engine.TTSCopyToken(c.range, c.lines, a.Integer("--token"),
                                           a.Text("--delimiter"), a.Flag("--match-case"));
                   }));
  t.push_back(Step("cut-token", "TTSCutToken (replaces the source text)", TokenOptions(),
                   [](C &c, const A &a) {
                     c.engine.TTSCutToken(c.range, c.lines, a.Integer("--token"),
                                          a.Text("--delimiter"), a.Flag("--match-case"));
                   }));
  t.push_back(Step("insert-token", "TTSInsertToken (the source lines as new tokens)",
                   TokenOptions(), [](C &c, const A &a) {
                     // The new tokens come from the source text, split into lines.
                     c.engine.TTSInsertToken(c.range, c.lines,
                                             {.newTokens = TextToLines(c.source),
                                              .tokenNumber = a.Integer("--token"),
                                              .delimiter = a.Text("--delimiter"),
                                              .matchCase = a.Flag("--match-case")});
                   }));
  t.push_back(Step("align", "TTSAlign", DelimiterInstanceCase(), [](C &c, const A &a) {
    c.engine.TTSAlign(c.range, a.Text("--delimiter"), a.Integer("--instance"),
                      a.Flag("--match-case"));
  }));
  t.push_back(Step("align-all", "TTSAlignAll", {RequiredText("--delimiter"), Flag("--match-case")},
                   [](C &c, const A &a) {
                     c.engine.TTSAlignAll(c.range, a.Text("--delimiter"), a.Flag("--match-case"));
                   }));

  // Substring, replace and symbol tables.
  t.push_back(Step("substring", "TTSSubString (paste reads the source lines, copy replaces them)",
                   {RequiredChoice("--task", {"copy", "paste", "isolate", "cut", "cut-to-beginning",
                                              "cut-to-end"}),
                    Integer("--start", 1, 1, 100'000), Integer("--end", 1, 1, 100'000)},
                   RunSubstring));
  t.push_back(Step("replace", "TTSReplace",
                   {RequiredText("--search"), RequiredText("--with"), Flag("--match-case")},
                   [](C &c, const A &a) {
                     c.engine.TTSReplace(c.range, a.Text("--search"), a.Text("--with"),
                                         a.Flag("--match-case"));
                   }));
  t.push_back(Step(
      "batch-replace", "TTSBatchReplace (the source lines as the table)",
      {Flag("--match-case"), Flag("--no-whole-word"), Choice("--table-type", {"key-list", "xml"})},
      [](C &c, const A &a) {
        c.engine.TTSBatchReplace(c.range, TextToLines(c.source),
                                 TSymbolTableType(a.Choice("--table-type")), a.Flag("--match-case"),
                                 !a.Flag("--no-whole-word"));
      }));

  // Deleting lines by interval, match or expression.
  TOptions interval{TextList("--interval", "TEXT", true)};
  // The delete options are appended after the step's own list option, so --interval comes first in
  // the listing and the synopsis.
  for (TStepOption &o : DeleteAction())
    interval.push_back(o);
  t.push_back(
      Step("delete-lines-by-interval", "TTSDeleteLinesByInterval", interval, [](C &c, const A &a) {
        c.engine.TTSDeleteLinesByInterval(c.range, a.Flag("--negate"), a.List("--interval"),
                                          TDeleteLinesAction(a.Choice("--action")));
      }));
  TOptions match{Choice("--location", {"contains", "starts-with", "ends-with"}),
                 TextList("--text", "TEXT", true)};
  for (TStepOption &o : DeleteAction())
    match.push_back(o);
  match.push_back(Flag("--ignore-case"));
  t.push_back(Step("delete-lines-by-match", "TTSDeleteLinesByMatch", match, [](C &c, const A &a) {
    // --negate maps to invertSelection, and --ignore-case is negated into matchCase.
    c.engine.TTSDeleteLinesByMatch(c.range, {.invertSelection = a.Flag("--negate"),
                                             .location = TLocationFlag(a.Choice("--location")),
                                             .matches = a.List("--text"),
                                             .action = TDeleteLinesAction(a.Choice("--action")),
                                             .matchCase = !a.Flag("--ignore-case")});
  }));
  TOptions regex{RequiredText("--regex", "RE")};
  for (TStepOption &o : DeleteAction())
    regex.push_back(o);
  // Checked and LineWise stack: the regex is validated at parse time, and the step is marked with
  // the Drops line-wise kind.
  t.push_back(LineWise(Checked(Step("delete-lines-by-regex", "TTSDeleteLinesByRegEx", regex,
                                    [](C &c, const A &a) {
                                      c.engine.TTSDeleteLinesByRegEx(
                                          c.range, a.Flag("--negate"), a.Text("--regex"),
                                          TDeleteLinesAction(a.Choice("--action")));
                                    }),
                               CheckRegex),
                       TLineWise::Drops));

  // Line numbering and template expansion.
  t.push_back(
      LineWise(Step("number", "TTSNumber",
                    {Integer("--start", 1, kInt32Min), Integer("--increment", 1, kInt32Min),
                     Flag("--decrement"), Flag("--right"), Text("--prefix"), Text("--suffix"),
                     Choice("--radix", {"2", "10", "16"}, "10"), Integer("--width", 1, kInt32Min)},
                    RunNumber),
               TLineWise::Numbers));
  t.push_back(Step("expand-template", "TTSExpandTemplate (the source lines)",
                   {Integer("--skip", 1, 1)}, [](C &c, const A &a) {
                     // The source lines serve as the template here; --skip must be at least 1.
                     c.engine.TTSExpandTemplate(c.range, TextToLines(c.source),
                                                a.Integer("--skip"));
                   }));
  return t;
}

} // namespace

// Builds one option's line in the listing and the help. For example, --count N (1; 0 or more),
// --action clear|remove (remove), --delimiter TEXT (required) and --rule '[D][N]' (default [,
// ][1]; repeatable).
QString TStepOption::Synopsis() const {
  QString s = FromStd(name);
  switch (kind) {
  case TOptionKind::Flag:
    return s;
  case TOptionKind::Choice: {
    QStringList words;
    for (const std::string &c : choices)
      words << FromStd(c);
    s += u' ' + words.join(u'|');
    break;
  }
  default:
    s += u' ' + FromStd(valueName);
  }
  QStringList notes;
  if (required)
    notes << QStringLiteral("required");
  else if (kind == TOptionKind::Char)
    notes << (defaultValue == " " ? QStringLiteral("space") : FromStd(defaultValue));
  else if (kind == TOptionKind::TextList && !defaultList.empty())
    notes << QStringLiteral("default ") + FromStd(defaultList.front());
  else if (kind != TOptionKind::TextList)
    notes << Quoted(defaultValue);
  // List options always add "repeatable", even when they are also required.
  if (kind == TOptionKind::TextList)
    notes << QStringLiteral("repeatable");
  if (kind == TOptionKind::Integer)
    notes << FromStd(BoundsText(min, max));
  return s + QStringLiteral(" (") + notes.join(QStringLiteral("; ")) + u')';
}

// Linear search by exact name; it returns the first match, or nullptr when the step has no such
// option.
const TStepOption *TStepDef::Option(const std::string &optionName) const {
  for (const TStepOption &o : options) {
    if (o.name == optionName)
      return &o;
  }
  return nullptr;
}

// Each option gets one entry in exactly one value map, chosen by its kind, plus an fGiven entry.
// So a failing Lookup means the name is not among the step's options. The args keep a pointer to
// def, so def must outlive them.
TStepArgs::TStepArgs(const TStepDef &def) : fDef(&def) {
  for (const TStepOption &o : def.options) {
    switch (o.kind) {
    case TOptionKind::Flag:
      fFlags[o.name] = false;
      break;
    case TOptionKind::TextList:
      fLists[o.name] = o.defaultList;
      break;
    default:
      fTexts[o.name] = o.defaultValue;
    }
    fGiven[o.name] = false;
  }
}

namespace {
// A missing name is raised as an internal error, not as a usage error.
template <typename Map>
const typename Map::mapped_type &Lookup(const Map &map, const std::string &name) {
  const auto it = map.find(name);
  if (it == map.end())
    throw TError(QStringLiteral("Internal error: the step has no option %1.").arg(FromStd(name)));
  return it->second;
}
} // namespace

qint32 TStepArgs::Integer(const std::string &name) const {
  qint64 v = 0;
  ParseDecimal(Lookup(fTexts, name), v); // checked by the parser
  // All Integer bounds in the table lie within the 32-bit range, so a value that passed
  // IntegerValidator survives this narrowing.
  return qint32(v);
}

QString TStepArgs::Text(const std::string &name) const {
  return FromStd(Lookup(fTexts, name));
}

QStringList TStepArgs::List(const std::string &name) const {
  QStringList result;
  for (const std::string &s : Lookup(fLists, name))
    result << FromStd(s);
  return result;
}

QChar TStepArgs::Character(const std::string &name) const {
  const QString s = Text(name);
  // An empty value reads as a space; otherwise the first UTF-16 unit is taken.
  return s.isEmpty() ? QChar(u' ') : s.front();
}

int TStepArgs::Choice(const std::string &name) const {
  const TStepOption *o = fDef->Option(name);
  const std::string &value = Lookup(fTexts, name);
  const auto it = std::find(o->choices.begin(), o->choices.end(), value);
  // Returns the position of the value among the choices. The parser's IsMember check keeps the
  // value in the list; a value not found would give the number of choices.
  return int(it - o->choices.begin());
}

bool TStepArgs::Flag(const std::string &name) const {
  return Lookup(fFlags, name);
}

bool TStepArgs::Given(const std::string &name) const {
  return Lookup(fGiven, name);
}

namespace {

// The built steps together with the problems that DescribeSteps reports about them.
struct TDescribedTable {
  std::vector<TStepDef> steps;
  QStringList problems;
};

const TDescribedTable &Described() {
  // A function-local static is built once, on first use, and the language makes that first build
  // thread-safe. Every later call returns the same table, so pointers from FindStep stay valid.
  static const TDescribedTable table = [] {
    TDescribedTable t{BuildTable(), {}};
    // BuildTable fills no description, help or example; those step fields are read later by the
    // listing and the help text.
    t.problems = DescribeSteps(t.steps);
    return t;
  }();
  return table;
}

} // namespace

const std::vector<TStepDef> &StepTable() {
  return Described().steps;
}

const QStringList &StepTableProblems() {
  return Described().problems;
}

// Linear search by exact name that returns the first match, or nullptr for an unknown step.
const TStepDef *FindStep(const std::string &name) {
  for (const TStepDef &d : StepTable()) {
    if (d.name == name)
      return &d;
  }
  return nullptr;
}

namespace {

/// The words with each "--option=" (an empty value) written as "--option" and "": the parser
/// would take the empty value for a missing one.
std::vector<std::string> WithEmptyValuesSplit(const std::vector<std::string> &words) {
  std::vector<std::string> out;
  out.reserve(words.size());
  for (const std::string &w : words) {
    // Only words of the form --name= are split. "--x=" becomes "--x" and "", while "--a=b=" is
    // left whole because it has an earlier '='. The size test also leaves "--=" alone.
    if (w.size() > 3 && w.starts_with("--") && w.back() == '=' && w.find('=') == w.size() - 1) {
      out.push_back(w.substr(0, w.size() - 1));
      out.emplace_back();
    } else {
      out.push_back(w);
    }
  }
  return out;
}

} // namespace

// Each CLI11 option is bound directly to the matching entry in args, so parsing writes the values
// into args. Afterwards the given state is recorded and the step's check runs.
TStepArgs ParseStepOptions(const TStepDef &def, const std::vector<std::string> &words) {
  TStepArgs args(def);
  CLI::App app{"", def.name};
  std::map<std::string, CLI::Option *> added;
  for (const TStepOption &o : def.options) {
    CLI::Option *opt = nullptr;
    switch (o.kind) {
    case TOptionKind::Flag:
      opt = app.add_flag(o.name, args.fFlags[o.name]);
      break;
    case TOptionKind::TextList:
      // take_all keeps the values of every occurrence, and expected(1) takes one value per
      // occurrence. So --text a --text b gives both, replacing the defaults.
      opt = app.add_option(o.name, args.fLists[o.name])
                ->take_all()
                ->expected(1)
                ->allow_extra_args(false);
      break;
    case TOptionKind::Integer:
      opt = app.add_option(o.name, args.fTexts[o.name])->check(IntegerValidator(o.min, o.max));
      break;
    case TOptionKind::Char:
      opt = app.add_option(o.name, args.fTexts[o.name])->check(CharValidator());
      break;
    case TOptionKind::Choice:
      opt = app.add_option(o.name, args.fTexts[o.name])->check(CLI::IsMember(o.choices));
      break;
    case TOptionKind::Text:
      opt = app.add_option(o.name, args.fTexts[o.name]);
      break;
    }
    // CLI11 enforces required options itself and reports a missing one as a ParseError, handled
    // below.
    opt->required(o.required);
    added[o.name] = opt;
  }
  std::vector<std::string> reversed = WithEmptyValuesSplit(words);
  // CLI11's parse overload that takes a vector expects the arguments in reverse order, last word
  // first.
  std::reverse(reversed.begin(), reversed.end());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp &) {
    // CLI11 adds -h/--help by default; asking for it is passed on with the step, so the caller can
    // print that step's help.
    throw TStepHelpRequested{&def};
  } catch (const CLI::ExtrasError &) {
    // Name the word itself, quoted, so that an empty one shows too.
    const std::vector<std::string> extras = app.remaining();
    const std::string word = extras.empty() ? std::string() : extras.front();
    // A word counts as an option when it starts with '-' and is longer than one character. So "-x"
    // is reported as an unknown option, while "-" and "foo" are unexpected arguments.
    const bool option = word.size() > 1 && word.front() == '-';
    throw TUsageError(FromStd(def.name) + QStringLiteral(": %1 '%2'")
                                              .arg(option ? QStringLiteral("unknown option")
                                                          : QStringLiteral("unexpected argument"),
                                                   FromStd(word)));
  } catch (const CLI::ParseError &e) {
    // simplified() collapses CLI11's multi-line message into one line.
    QString message = QString::fromStdString(e.what()).simplified();
    throw TUsageError(FromStd(def.name) + QStringLiteral(": ") + message);
  }
  for (const auto &[name, opt] : added)
    args.fGiven[name] = opt->count() > 0;
  if (def.check) {
    const QString problem = def.check(args);
    if (!problem.isEmpty())
      throw TUsageError(FromStd(def.name) + QStringLiteral(": ") + problem);
  }
  return args;
}

QString StepListText() {
  QString out =
      QStringLiteral("Steps (join several with a lone '+'), what they do and their options "
                     "(default; bounds).\n'strandmill-cli STEP --help' explains one "
                     "step with an example.\n");
  for (const TStepDef &d : StepTable()) {
    // Step names are padded to 25 columns so that the descriptions line up.
    out += QStringLiteral("  ") + FromStd(d.name).leftJustified(25) + u' ' + d.description + u'\n';
    for (const TStepOption &o : d.options)
      out += QStringLiteral("      ") + o.Synopsis() + u'\n';
  }
  return out;
}

namespace {

/// The text as a single-quoted printf format that prints it back exactly.
QString PrintfFormat(const std::string &text) {
  QString out = QStringLiteral("'");
  for (const QChar c : FromStd(text)) {
    switch (c.unicode()) {
    case u'\\':
      out += QStringLiteral("\\\\");
      break;
    case u'%':
      out += QStringLiteral("%%");
      break;
    case u'\n':
      out += QStringLiteral("\\n");
      break;
    case u'\r':
      out += QStringLiteral("\\r");
      break;
    case u'\t':
      out += QStringLiteral("\\t");
      break;
    case u'\'':
      out += QStringLiteral("'\\''");
      break;
    default:
      out += c;
    }
  }
  return out + u'\'';
}

/// The text broken at spaces into lines of at most 78 columns, each indented.
QString Wrapped(const QString &text, qsizetype indent) {
  // Words are split at single spaces, with empty parts skipped. A word longer than the room left
  // stays alone on its own line, and empty text yields one line of only the margin.
  const QString margin(indent, u' ');
  QString out, line;
  for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
    if (!line.isEmpty() && indent + line.size() + 1 + word.size() > 78) {
      out += margin + line + u'\n';
      line.clear();
    }
    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  return out + margin + line + u'\n';
}

/// The first letter upper-cased and a full stop at the end: a description as a sentence.
QString Sentence(QString text) {
  // For example, "trim blanks" becomes "Trim blanks.", while text already ending in a full stop
  // gets no second one.
  if (!text.isEmpty())
    text[0] = text[0].toUpper();
  return text.endsWith(u'.') ? text : text + u'.';
}

} // namespace

QString StepExampleScript(const TStepExample &example) {
  QString out;
  // The source file is written first, and only when the example has source text, since steps that
  // read the source need it before the pipe runs.
  if (!example.source.empty())
    out += QStringLiteral("printf ") + PrintfFormat(example.source) +
           QStringLiteral(" > source.txt\n");
  return out + QStringLiteral("printf ") + PrintfFormat(example.input) +
         QStringLiteral(" | strandmill-cli ") + FromStd(example.args) + u'\n';
}

QString StepHelpText(const TStepDef &def) {
  const QString name = FromStd(def.name);
  QString out = QStringLiteral("Usage: strandmill-cli [GLOBAL OPTIONS] ") + name +
                (def.options.empty() ? QString() : QStringLiteral(" [OPTIONS]")) +
                QStringLiteral(" [+ STEP ...]\n\n") + Sentence(def.description) +
                QStringLiteral("\n\nOptions (default; bounds):\n");
  for (const TStepOption &o : def.options)
    out += QStringLiteral("  ") + o.Synopsis() + u'\n' + Wrapped(o.help, 6);
  out += QStringLiteral("  --help\n      show this help\n\nExample:\n");
  // Empty parts are skipped, which drops the empty piece after the script's final newline.
  for (const QString &line : StepExampleScript(def.example).split(u'\n', Qt::SkipEmptyParts))
    out += QStringLiteral("  $ ") + line + u'\n';
  // What the terminal shows: a line break written as CR LF shows as a plain one.
  QString shown = FromStd(def.example.output);
  shown.remove(u'\r');
  if (shown.endsWith(u'\n'))
    shown.chop(1);
  // After one trailing newline is chopped, each line of the output is indented and empty lines are
  // printed bare.
  for (const QString &line : shown.split(u'\n'))
    out += line.isEmpty() ? QStringLiteral("\n") : QStringLiteral("  ") + line + u'\n';
  return out + QStringLiteral("\nEngine operation: ") + def.operation + u'\n';
}

TNumberOptions NumberOptions(const TStepArgs &a) {
  // Indexed by the --radix choice, so this order must match the choices "2", "10" and "16" of the
  // number step.
  static constexpr TNumberRadix kRadix[] = {nrBinary, nrDecimal, nrHexadecimal};
  TNumberOptions options;
  options.firstNumber = a.Integer("--start");
  options.incrementBy = a.Integer("--increment");
  options.decrement = a.Flag("--decrement");
  options.location = a.Flag("--right") ? nlRight : nlLeft;
  options.prefix = a.Text("--prefix");
  options.suffix = a.Text("--suffix");
  options.radix = kRadix[a.Choice("--radix")];
  options.width = a.Integer("--width");
  return options;
}

bool PiggyInFront(const TStepArgs &a) {
  // Decided by the step name alone; only "piggyfront" gives true.
  return a.Def().name == "piggyfront";
}
