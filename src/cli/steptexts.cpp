// SPDX-License-Identifier: MIT
// The words of the step table: what each step does, what its options mean, and one example
// that the tests run exactly as `STEP --help` shows it.
#include "steptable.h"

#include <algorithm>
#include <map>

namespace {

/// --list shows a description after a 28-column name field: 52 characters fill 80 columns.
constexpr qsizetype kDescriptionWidth = 52;

// One row of words for a step. DescribeSteps matches it to a TStepDef by its step name and copies
// its description, example and option meanings into that row of the table. Rows are indexed in a
// map keyed by step name, so if two rows name the same step, the later row's words are the ones
// used. The option check in the first pass still runs for both rows.
struct TStepText {
  // Must equal a TStepDef::name exactly. A name that no step in the table has is reported as a
  // problem, and nothing from this row reaches the table.
  const char *step;
  // DescribeSteps accepts 1 to kDescriptionWidth characters, counted as UTF-16 code units after
  // UTF-8 decoding. For example, "remove blanks and control codes at both ends" has 44 and passes.
  // A description of 53 would be reported, yet still stored.
  const char *description; ///< lower case, no full stop: --list shows it after the name
  // Copied whole into TStepDef::example, with its members in the order input, args, source,
  // output. The args must contain the step's name somewhere: "-r 2:3 delete" passes for delete
  // because the name follows the range option.
  TStepExample example;
  /// The step's own words for its options; options missing here take kOptionMeanings.
  std::map<std::string, const char *> options;
};

/// What an option means wherever a step does not say otherwise.
const std::map<std::string, const char *> kOptionMeanings = {
    {"--match-case", "match the delimiter's letter case exactly (A is not a)"},
    {"--ignore-case", "take lines that differ only in letter case (A-Z, a-z) as the same"},
    {"--instance", "which occurrence of the delimiter, counting from the left"},
    {"--token", "which token, counting from 0 at the left"},
    {"--action", "clear the chosen lines (leave them empty) or remove them"},
    {"--negate", "choose the lines that do not match instead"},
};

// Grouped by kind of operation. This order does not decide what --list shows, since StepTable's
// order does. A row's last member holds the step's own option meanings. An empty {} leaves every
// option of that step to kOptionMeanings. An option found in neither place is reported as having
// no meaning, so each new option needs words here or a shared entry.
const TStepText kTexts[] = {
    // Trimming, shaving and line-end deletion.
    {"trim",
     "remove blanks and control codes at both ends",
     {"  a  \n\tb \n", "trim", "", "a\nb\n"},
     {}},
    {"ltrim",
     "remove the spaces at the start of each line",
     {"  a\n   b\n", "ltrim", "", "a\nb\n"},
     {}},
    {"rtrim",
     "remove the spaces at the end of each line",
     {"a  \n b \n", "rtrim + suffix --text '|'", "", "a|\n b|\n"},
     {}},
    {"lshave",
     "remove the first characters of each line",
     {"abcd\nxyz\n", "lshave --count 2", "", "cd\nz\n"},
     {{"--count", "how many characters to remove"}}},
    {"rshave",
     "remove the last characters of each line",
     {"abcd\nxyz\n", "rshave --count 2", "", "ab\nx\n"},
     {{"--count", "how many characters to remove"}}},
    {"delete-eol",
     "delete from a delimiter to the end of each line",
     {"a=b=c\nx\n", "delete-eol --delimiter = --instance 2", "", "a=b\nx\n"},
     {{"--delimiter", "the text to cut at (it goes too)"}}},
    {"delete-fol",
     "delete from the start of each line to a delimiter",
     {"a=b=c\nx\n", "delete-fol --delimiter =", "", "b=c\nx\n"},
     {{"--delimiter", "the text to cut at (it goes too)"}}},
    {"prefix",
     "put a text in front of each line",
     {"apple\npear\n", "prefix --text '- '", "", "- apple\n- pear\n"},
     {{"--text", "the text to put in front"}}},
    {"suffix",
     "put a text after each line",
     {"apple\npear\n", "suffix --text ';'", "", "apple;\npear;\n"},
     {{"--text", "the text to put after"}}},
    {"no-char",
     "remove every occurrence of a character",
     {"1-800-555\n", "no-char --char -", "", "1800555\n"},
     {{"--char", "the character to remove"}}},
    {"delete",
     "remove the lines of the range",
     {"a\nb\nc\nd\n", "-r 2:3 delete", "", "a\nd\n"},
     {}},
    {"compact",
     "remove blank lines (empty or only blanks)",
     {"a\n\n  \nb\n", "compact", "", "a\nb\n"},
     {}},

    // Spacing, tabs and indentation.
    {"single-char",
     "shrink each run of a character to one",
     {"a   b    c\n", "single-char", "", "a b c\n"},
     {{"--char", "the character whose runs shrink"}}},
    {"double-char",
     "double every occurrence of a character",
     {"a-b\n", "double-char --char -", "", "a--b\n"},
     {{"--char", "the character to double"}}},
    {"half-char",
     "halve each run of a character (rounding up)",
     {"a----b\n", "half-char --char -", "", "a--b\n"},
     {{"--char", "the character whose runs shrink"}}},
    {"indent",
     "put spaces in front of each line",
     {"a\n b\n", "indent --count 2", "", "  a\n   b\n"},
     {{"--count", "how many spaces"}}},
    {"undent",
     "remove up to N leading spaces from each line",
     {"    a\n b\n", "undent --count 2", "", "  a\nb\n"},
     {{"--count", "at most how many spaces to remove"}}},
    {"double-tab",
     "double the leading spaces (k become 2k+2)",
     {"  a\nb\n", "double-tab", "", "      a\n  b\n"},
     {}},
    {"half-tab",
     "halve the leading spaces (k become (k+1)/2)",
     {"   a\n    b\n", "half-tab", "", "  a\n  b\n"},
     {}},
    {"fixed-tab",
     "give each line the same number of leading spaces",
     {"  a\n      b\n", "fixed-tab --count 4", "", "    a\n    b\n"},
     {{"--count", "how many leading spaces each line gets"}}},
    {"inflate",
     "add empty lines after every group of lines",
     {"a\nb\nc\nd\n", "inflate --skip 2", "", "a\nb\n\nc\nd\n\n"},
     {{"--insert", "how many empty lines to add after each group"},
      {"--skip", "how many lines make a group"}}},
    {"inflate-pattern",
     "add empty lines after groups, as a pattern says",
     {"a\nb\nc\nd\ne\n", "inflate-pattern --pattern '[1][1]' --pattern '[2][0]'", "",
      "a\n\nb\nc\nd\n\ne\n"},
     {{"--pattern", "one step of the pattern: skip x lines, then add y empty lines"}}},
    {"justify",
     "pad the lines to the length of the longest one",
     {"abc\na\n", "justify --type right --pad .", "", "abc\n..a\n"},
     {{"--type", "where the text goes: left (pad after), right (pad before) or center"},
      {"--pad", "the character to pad with"}}},
    {"ruler",
     "add two lines of column numbers above the range",
     {"abc\nhello world\n", "ruler", "", "00000000011\n12345678901\nabc\nhello world\n"},
     {{"--below", "add them below the range instead"}}},

    // Case conversion.
    {"upper-case",
     "turn the letters a-z into A-Z",
     {"Hello World\n", "upper-case", "", "HELLO WORLD\n"},
     {}},
    {"lower-case",
     "turn the letters A-Z into a-z",
     {"Hello World\n", "lower-case", "", "hello world\n"},
     {}},
    {"toggle-case",
     "swap the case of the letters a-z and A-Z",
     {"Hello World\n", "toggle-case", "", "hELLO wORLD\n"},
     {}},
    {"mixed-case",
     "capitalise each word (words are separated by spaces)",
     {"hELLO wORLD\n", "mixed-case", "", "Hello World\n"},
     {}},

    // Line order and duplicates.
    {"sort",
     "sort the lines by text, number or natural order",
     {"v10\nv9\nV1\n", "sort --natural", "", "V1\nv9\nv10\n"},
     {{"--numeric", "by the number at the start of the key (lines without one come first)"},
      {"--natural", "digit runs by their value, so that file2 comes before file10"},
      {"--field-delimiter", "the text between fields; the key is then one field"},
      {"--field", "which field is the key, counting from 0 at the left"},
      {"--reverse", "largest first"},
      {"--stable", "lines with equal keys keep their order (else whole lines decide)"}}},
    {"shuffle",
     "put the lines in a random order that the seed fixes",
     {"a\nb\nc\nd\ne\n", "shuffle --seed 1", "", "a\nb\ne\nd\nc\n"},
     {{"--seed", "the same seed gives the same order every time"}}},
    {"reverse", "reverse the order of the lines", {"a\nb\nc\n", "reverse", "", "c\nb\na\n"}, {}},
    {"swap",
     "exchange the first and the last line of the range",
     {"a\nb\nc\nd\n", "swap", "", "d\nb\nc\na\n"},
     {}},
    {"rotate",
     "swap the text before and after a delimiter",
     {"key=value\nx\n", "rotate --delimiter =", "", "value=key\nx\n"},
     {{"--delimiter", "the text to turn the line around"}}},
    {"duplicate",
     "repeat each line several times in a row",
     {"a\nb\n", "duplicate --copies 3", "", "a\na\na\nb\nb\nb\n"},
     {{"--copies", "how many times each line appears in the result"}}},
    {"no-dupes",
     "keep the first of equal lines and remove the others",
     {"a\nb\na\nA\n", "no-dupes", "", "a\nb\nA\n"},
     {}},
    {"keep-unique",
     "keep only the lines that occur once",
     {"a\nb\na\nc\n", "keep-unique", "", "b\nc\n"},
     {}},
    {"keep-multiples",
     "keep repeated lines less each one's last copy",
     {"a\nb\na\nc\na\n", "keep-multiples", "", "a\na\n"},
     {}},
    {"keep-all-multiples",
     "keep every copy of the lines that repeat",
     {"a\nb\na\nc\na\n", "keep-all-multiples", "", "a\na\na\n"},
     {}},

    // Parse, unparse and merge.
    {"parse",
     "split each line into lines at a delimiter",
     {"a,b,c\n", "parse --delimiter ,", "", "a\nb\nc\n"},
     {{"--delimiter", "the text to split at (letter case must match)"},
      {"--action",
       "what becomes of the delimiter: dropped, kept at the end of the line before, moved to "
       "the start of the line after, or put on a line of its own"},
      {"--quote-aware", "do not split inside double quotes"}}},
    {"unparse",
     "join the lines into one, with a delimiter between",
     {"a\nb\nc\n", "unparse --delimiter ', '", "", "a, b, c\n"},
     {{"--delimiter", "the text to put between the lines"}}},
    {"unparse2",
     "join lines ending with a delimiter to the next",
     {"a,\nb,\nc\nd\n", "unparse2 --delimiter ,", "", "a,b,c\nd\n"},
     {{"--delimiter", "the text at the end of the lines to join"}}},
    {"unparse-ex",
     "join lines with a cycle of delimiters, or in blocks",
     {"a\nb\nc\nd\n", "unparse-ex --rule '[,][1]' --rule '[;][1]' --prefix '(' --suffix ')'", "",
      "(a),(b);(c),(d)\n"},
     {{"--rule", "one rule [D][N]: the delimiter D, used N times in a row"},
      {"--block", "one entry of the block sizes: how many lines each joined line takes"},
      {"--prefix", "the text put in front of each line joined"},
      {"--suffix", "the text put after each line joined"}}},
    {"merge",
     "weave the source text's lines (-s) into the lines",
     {"a\nb\nc\n", "-s source.txt merge --type iterative-insert", "X\nY\n",
      "a\nX\nY\nb\nX\nY\nc\n"},
     {{"--type",
       "one source line after each group, all of them between groups, source lines in place "
       "of empty lines (one or all at a time), or line by line over (overlay) or under "
       "(underlay) the lines"},
      {"--skip",
       "insert types: lines per group less one; blank types: empty lines passed over between "
       "turns"}}},
    {"piggyback",
     "append source line i (-s) to line i",
     {"a\nb\nc\n", "-s source.txt piggyback", "X\nY\n", "aX\nbY\nc\n"},
     {}},
    {"piggyfront",
     "put source line i (-s) in front of line i",
     {"a\nb\nc\n", "-s source.txt piggyfront", "X\nY\n", "Xa\nYb\nc\n"},
     {}},

    // Token operations and alignment.
    {"isolate-token",
     "keep one token (delimited field) of each line",
     {"name=Ann\nage=30\n", "isolate-token --delimiter = --token 1", "", "Ann\n30\n"},
     {{"--delimiter", "the text between tokens"}}},
    {"delete-token",
     "remove one token from each line",
     {"a;b;c\nd;e\n", "delete-token --delimiter ';' --token 1", "", "a;c\nd\n"},
     {{"--delimiter", "the text between tokens"}}},
    {"copy-token",
     "copy one token of each line to the source text",
     {"a;b;c\nd;e\n", "-o /dev/null --source-out - copy-token --delimiter ';' --token 1", "",
      "b\r\ne\r\n"},
     {{"--delimiter", "the text between tokens"}}},
    {"cut-token",
     "move one token of each line to the source text",
     {"a;b;c\nd;e\n", "--source-out cut.txt cut-token --delimiter ';' --token 1", "", "a;c\nd\n"},
     {{"--delimiter", "the text between tokens"}}},
    {"insert-token",
     "insert source line i (-s) as a token of line i",
     {"a;b\nc;d\n", "-s source.txt insert-token --delimiter ';' --token 1", "X\nY\n",
      "a;X;b\nc;Y;d\n"},
     {{"--delimiter", "the text between tokens"},
      {"--token", "the token the new one goes in front of, counting from 0"}}},
    {"align",
     "pad so that a delimiter starts in one column",
     {"x=1\nlong=2\n", "align --delimiter =", "", "x   =1\nlong=2\n"},
     {{"--delimiter", "the text to line up"}}},
    {"align-all",
     "align every occurrence of a delimiter in turn",
     {"a=1=x\nlong=2=y\n", "align-all --delimiter =", "", "a   =1=x\nlong=2=y\n"},
     {{"--delimiter", "the text to line up"}}},

    // Substring, replace and symbol tables.
    {"substring",
     "copy, paste over, keep or cut the same columns",
     {"abcdef\n123456\n", "substring --task isolate --start 2 --end 4", "", "bcd\n234\n"},
     {{"--task",
       "copy the columns into the source text, paste the source lines over them, keep only "
       "them, cut them, cut up to the start column, or cut from the start column on"},
      {"--start", "the first column, counting from 1"},
      {"--end", "the last column"}}},
    {"replace",
     "replace every occurrence of a text in each line",
     {"red car, Red hat\n", "replace --search red --with blue", "", "blue car, blue hat\n"},
     {{"--search", "the text to find"},
      {"--with", "the text to put in its place"},
      {"--match-case", "find only the text in the same letter case"}}},
    {"batch-replace",
     "replace by a table of key=value lines (-s)",
     {"teh cat adn teh dog\n", "-s source.txt batch-replace", "teh=the\nadn=and\n",
      "the cat and the dog\n"},
     {{"--match-case", "find keys only in the same letter case"},
      {"--no-whole-word", "replace keys inside words too"},
      {"--table-type", "the form of the table (only key-list is read)"}}},

    // Deleting lines by interval, match or expression.
    {"delete-lines-by-interval",
     "delete lines at intervals: skip N lines, take one",
     {"a\nb\nc\nd\ne\nf\n", "delete-lines-by-interval --interval 1", "", "a\nc\ne\n"},
     {{"--interval", "one number N of the pattern: skip N lines, take the next (used in turn)"},
      {"--negate", "accepted; intervals choose the same lines either way"}}},
    {"delete-lines-by-match",
     "delete lines that contain, start or end with a text",
     {"# note\ncode\n; other\nmore\n",
      "delete-lines-by-match --location starts-with --text '#' --text ';'", "", "code\nmore\n"},
     {{"--location", "where in the line the text must be"},
      {"--text", "a text to look for; a line is chosen when any of them matches"},
      {"--ignore-case", "take the letters A-Z and a-z as the same"}}},
    {"delete-lines-by-regex",
     "delete lines where a regular expression matches",
     {"id 12\nname\nid 7\n", "delete-lines-by-regex --regex '[0-9]+$'", "", "name\n"},
     {{"--regex", "the expression (Perl-style; (?i) ignores case)"}}},

    // Line numbering and template expansion.
    {"number",
     "number the lines",
     {"apple\npear\n", "number --start 10 --increment 10 --width 3 --prefix '[' --suffix '] '", "",
      "[010] apple\n[020] pear\n"},
     {{"--start", "the first number"},
      {"--increment", "how much each number grows"},
      {"--decrement", "count down instead of up"},
      {"--right", "put the number after the line instead of in front"},
      {"--prefix", "the text in front of each number"},
      {"--suffix", "the text after each number"},
      {"--radix", "binary, decimal or hexadecimal"},
      {"--width", "the least number of digits (zeros fill the rest)"}}},
    {"expand-template",
     "fill the template's <:#n> from the source lines",
     {"Name: <:#0>\nAge: <:#1>\n", "-s source.txt expand-template --skip 2", "Ann\n30\nBob\n41\n",
      "Name: Ann\nAge: 30\nName: Bob\nAge: 41\n"},
     {{"--skip", "how many source lines each copy of the template uses"}}},
};

} // namespace

// Works in two passes and collects problems instead of raising them, so every step that has words
// gets filled even when others are missing. The first pass walks kTexts: it indexes each row and
// checks that the row's step and options exist. The second pass walks the table: it fills each
// step's description, example and option help, and checks description length and the example's use
// of the step.
QStringList DescribeSteps(std::vector<TStepDef> &table) {
  QStringList problems;
  // Built in the first pass so that the second pass can find each step's words by name. A repeated
  // step name overwrites the earlier entry, so the last such row of kTexts wins.
  std::map<std::string, const TStepText *> texts;
  for (const TStepText &t : kTexts) {
    texts[t.step] = &t;
    // A linear search of the table for each row of words. It is needed here because the table is a
    // vector, not a map, and the option check below must reach the step's own TStepDef.
    const auto named = std::find_if(table.begin(), table.end(),
                                    [&t](const TStepDef &d) { return d.name == t.step; });
    // The row stays in the map because it was inserted above. No step of the table has its name,
    // though, so the second pass never reads it. The continue skips the option check, since there
    // is no step to check against.
    if (named == table.end()) {
      problems << QStringLiteral("%1: described, but there is no such step").arg(t.step);
      continue;
    }
    // Only the step's own option words are checked against its options. A missing option is taken
    // to be one whose Option lookup yields null. Entries of kOptionMeanings are never matched
    // against any step, so a shared meaning for an option no step has goes unreported.
    for (const auto &[option, meaning] : t.options) {
      if (!named->Option(option))
        problems << QStringLiteral("%1 %2: described, but the step has no such option")
                        .arg(t.step, QString::fromStdString(option));
    }
  }
  // The table is taken by non-const reference, and its rows are changed in place. This is how
  // StepTable's rows get the descriptions, examples and help that --list and STEP --help show.
  for (TStepDef &def : table) {
    const QString name = QString::fromStdString(def.name);
    const auto text = texts.find(def.name);
    // A step without words keeps whatever description, example and option help it already had. It
    // gets one problem line, and its options are not reported one by one, because the continue
    // skips the option loop.
    if (text == texts.end()) {
      problems << name + QStringLiteral(": no description and no example");
      continue;
    }
    // The texts are written as narrow literals and decoded as UTF-8. The QString's size() below
    // counts UTF-16 code units, not bytes and not characters on screen.
    def.description = QString::fromUtf8(text->second->description);
    def.example = text->second->example;
    // Both an empty description and one wider than kDescriptionWidth are reported, but the
    // assignment above has already happened. A description that is too long is therefore still
    // shown, and only the problem list marks it.
    if (def.description.isEmpty() || def.description.size() > kDescriptionWidth)
      problems << name + QStringLiteral(": the description must have 1 to %1 characters")
                             .arg(kDescriptionWidth);
    // A plain substring search over the whole args text. The name passes wherever it appears, even
    // inside a longer word or an option's value. For example, "unparse2 --delimiter ," also
    // contains "unparse".
    if (def.example.args.find(def.name) == std::string::npos)
      problems << name + QStringLiteral(": the example does not use the step");
    // Each option of the step gets its meaning in a fixed order: the step's own words first, then
    // the shared kOptionMeanings entry. For example, replace's --match-case takes "find only the
    // text in the same letter case" instead of the shared wording. An option found in neither
    // keeps its previous help and is reported as "STEP --option: no meaning".
    for (TStepOption &o : def.options) {
      const auto own = text->second->options.find(o.name);
      const auto shared = kOptionMeanings.find(o.name);
      if (own != text->second->options.end())
        o.help = QString::fromUtf8(own->second);
      else if (shared != kOptionMeanings.end())
        o.help = QString::fromUtf8(shared->second);
      else
        problems << name + u' ' + QString::fromStdString(o.name) + QStringLiteral(": no meaning");
    }
  }
  // Problems come in a set order. First come those about the words, in kTexts order. Then come
  // those about the steps, in table order, and within one step: a missing text, the description,
  // the example, then the options.
  return problems;
}
