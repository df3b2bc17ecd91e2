// SPDX-License-Identifier: MIT
#include "completion.h"

#include "steptable.h"

#include <QStringList>

namespace {

/// What a global option takes after it.
enum class TGlobalValue { None, File, Free, Words };

// One row of the global-option table that feeds the completion script: each spelling in names
// becomes a completion word, and value decides whether _strandmill_cli_values gets an arm for it.
struct TGlobalOption {
  QString names; ///< its spellings, separated by spaces
  TGlobalValue value;
  QString words; ///< Words: the accepted values, separated by spaces
};

/// The global options, as `strandmill-cli --help` lists them.
const TGlobalOption kGlobals[] = {
    {QStringLiteral("-i --input"), TGlobalValue::File, {}},
    {QStringLiteral("-o --output"), TGlobalValue::File, {}},
    {QStringLiteral("--in-place"), TGlobalValue::None, {}},
    {QStringLiteral("-s --source"), TGlobalValue::File, {}},
    {QStringLiteral("--source-out"), TGlobalValue::File, {}},
    {QStringLiteral("-r --range"), TGlobalValue::Free, {}},
    {QStringLiteral("--eol"), TGlobalValue::Words, QStringLiteral("lf crlf keep")},
    {QStringLiteral("--filter-match"), TGlobalValue::Free, {}},
    {QStringLiteral("--filter-interval"), TGlobalValue::Free, {}},
    {QStringLiteral("--filter-and"), TGlobalValue::None, {}},
    {QStringLiteral("--filter-negate"), TGlobalValue::None, {}},
    {QStringLiteral("--list"), TGlobalValue::None, {}},
    {QStringLiteral("-h --help"), TGlobalValue::None, {}},
    {QStringLiteral("--version"), TGlobalValue::None, {}},
    {QStringLiteral("--completion"), TGlobalValue::Words, QStringLiteral("bash")},
};

// Wraps a word in single quotes for the shell and writes each embedded quote as '\'' (close,
// escaped quote, reopen). For example, it's becomes 'it'\''s', so any text can be pasted into the
// generated script.
QString Quoted(const QString &word) {
  QString q = word;
  q.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + q + u'\'';
}

/// One arm of the case of _strandmill_cli_values: "STEP OPTION" patterns and what they print.
QString ValueArm(const QString &step, const QStringList &names, const QString &words) {
  // Each pattern is the step, a blank and the option, matched against "$1 $2". A global option has
  // an empty step, so -i gives the pattern ' -i', which is what "$1 $2" expands to when $1 is
  // empty.
  QStringList patterns;
  for (const QString &n : names)
    patterns << Quoted(step + u' ' + n);
  return QStringLiteral("    ") + patterns.join(QStringLiteral(" | ")) + QStringLiteral(") echo ") +
         Quoted(words) + QStringLiteral(" ;;\n");
}

// A choice option yields its choices joined by blanks. An integer, text, char or list option has
// no choices and yields an empty string. Its arm then echoes '' and still succeeds: that marks the
// option as taking a value while offering no words.
QString StepWords(const TStepOption &o) {
  QStringList words;
  for (const std::string &c : o.choices)
    words << QString::fromStdString(c);
  return words.join(u' ');
}

// The words are split from COMP_LINE by _strandmill_cli_words rather than taken from COMP_WORDS,
// which bash also splits at '=' and ':' (COMP_WORDBREAKS), and rather than by `read -a`, which
// splits a quoted value such as "my file.txt" or ', ' at its blanks.
const char *const kMain = R"(
# Splits $1 into the words the shell makes of it, quotes and backslashes taken off, into the
# caller's array words. The last word is the one being typed: empty after a blank, and what was
# typed so far inside a quote that is still open.
_strandmill_cli_words() {
  local s=$1 w='' q='' c i started=''
  words=()
  for ((i = 0; i < ${#s}; i++)); do
    c=${s:i:1}
    if [[ $q == "'" ]]; then
      if [[ $c == "'" ]]; then q=''; else w+=$c; fi
    elif [[ $q == '"' ]]; then
      if [[ $c == '"' ]]; then
        q=''
      elif [[ $c == "\\" && ${s:i+1:1} == [\\\"\$\`] ]]; then
        w+=${s:i+1:1}
        ((i += 1))
      else
        w+=$c
      fi
    elif [[ $c == [\'\"] ]]; then
      q=$c started=1
    elif [[ $c == "\\" ]]; then
      w+=${s:i+1:1} started=1
      ((i += 1))
    elif [[ $c == [[:space:]] ]]; then
      [[ -n $started ]] && words+=("$w")
      w='' started=''
    else
      w+=$c started=1
    fi
  done
  words+=("$w")
}

_strandmill_cli() {
  local words cur step='' chained='' value_of='' i n
  _strandmill_cli_words "${COMP_LINE:0:COMP_POINT}"
  n=$((${#words[@]} - 1))
  cur=${words[n]}
  COMPREPLY=()
  # A value written as --option=value or A:B is left to the user.
  [[ $cur == *[=:]* ]] && return 0
  for ((i = 1; i < n; i++)); do
    case ${words[i]} in
      +) step='' chained=1 ;;
      --*=*) ;;
      -?*)
        if _strandmill_cli_values "$step" "${words[i]}" >/dev/null; then
          ((i + 1 == n)) && value_of=${words[i]}
          ((i += 1))
        fi
        ;;
      *) [[ -z $step ]] && step=${words[i]} ;;
    esac
  done
  if [[ -n $value_of ]]; then
    local values
    values=$(_strandmill_cli_values "$step" "$value_of")
    if [[ $values == '<file>' ]]; then
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    else
      mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
    fi
  elif [[ -n $step ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_strandmill_cli_options "$step") +" -- "$cur")
  elif [[ -z $chained && $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$_strandmill_cli_globals" -- "$cur")
  else
    mapfile -t COMPREPLY < <(compgen -W "$_strandmill_cli_steps" -- "$cur")
  fi
  return 0
}
complete -F _strandmill_cli strandmill-cli
)";

} // namespace

// Builds the three generated parts in one pass: the word lists for globals and steps, the case
// arms of _strandmill_cli_values, and the arms of _strandmill_cli_options. It then appends the
// fixed driver in kMain, which calls those functions.
QString BashCompletionScript() {
  QStringList globals, steps;
  QString values, options;
  for (const TGlobalOption &g : kGlobals) {
    const QStringList names = g.names.split(u' ');
    // Both spellings (for example -i and --input) are offered as completions, and each spelling
    // gets its own pattern in the value arm.
    globals << names;
    switch (g.value) {
    // Options that take no value get no arm, so _strandmill_cli_values falls to its catch-all arm
    // and fails. The driver loop then does not skip the next word as if it were this option's
    // value.
    case TGlobalValue::None:
      break;
    case TGlobalValue::File:
      values += ValueArm({}, names, QStringLiteral("<file>"));
      break;
    case TGlobalValue::Free:
    case TGlobalValue::Words:
      values += ValueArm({}, names, g.words);
      break;
    }
  }
  for (const TStepDef &d : StepTable()) {
    const QString step = QString::fromStdString(d.name);
    steps << step;
    QStringList names;
    for (const TStepOption &o : d.options) {
      names << QString::fromStdString(o.name);
      // Flags are skipped here for the same reason as global options that take nothing: without an
      // arm, the word after them is read as a new option or step.
      if (o.kind != TOptionKind::Flag)
        values += ValueArm(step, {names.back()}, StepWords(o));
    }
    // --help is offered after each step, although no TStepOption for it is in the table.
    names << QStringLiteral("--help");
    options += QStringLiteral("    ") + Quoted(step) + QStringLiteral(") echo ") +
               Quoted(names.join(u' ')) + QStringLiteral(" ;;\n");
  }
  // The globals and steps variables, then the two generated functions, come before kMain, so they
  // are defined by the time _strandmill_cli calls them.
  return QStringLiteral("# bash completion for strandmill-cli, made by 'strandmill-cli "
                        "--completion bash'\n\n_strandmill_cli_globals=") +
         Quoted(globals.join(u' ')) + QStringLiteral("\n_strandmill_cli_steps=") +
         Quoted(steps.join(u' ')) +
         QStringLiteral("\n\n# STEP OPTION (STEP empty: a global option): the words the option "
                        "takes, '<file>' for a file name; fails when it takes no value.\n"
                        "_strandmill_cli_values() {\n  case \"$1 $2\" in\n") +
         values +
         QStringLiteral("    *) return 1 ;;\n  esac\n}\n\n# STEP: its options.\n"
                        "_strandmill_cli_options() {\n  case $1 in\n") +
         options + QStringLiteral("  esac\n}\n") + QString::fromUtf8(kMain);
}
