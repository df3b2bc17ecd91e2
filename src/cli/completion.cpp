// SPDX-License-Identifier: MIT
#include "completion.h"

#include "steptable.h"

#include <QStringList>

namespace {

/// What a global option takes after it.
enum class TGlobalValue { None, File, Free, Words };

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

QString Quoted(const QString &word) {
  QString q = word;
  q.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + q + u'\'';
}

/// One arm of the case of _strandmill_cli_values: "STEP OPTION" patterns and what they print.
QString ValueArm(const QString &step, const QStringList &names, const QString &words) {
  QStringList patterns;
  for (const QString &n : names)
    patterns << Quoted(step + u' ' + n);
  return QStringLiteral("    ") + patterns.join(QStringLiteral(" | ")) + QStringLiteral(") echo ") +
         Quoted(words) + QStringLiteral(" ;;\n");
}

QString StepWords(const TStepOption &o) {
  QStringList words;
  for (const std::string &c : o.choices)
    words << QString::fromStdString(c);
  return words.join(u' ');
}

const char *const kMain = R"(
_strandmill_cli() {
  local line=${COMP_LINE:0:COMP_POINT} words cur step='' chained='' value_of='' i n
  read -ra words <<<"$line"
  [[ -z $line || $line =~ [[:space:]]$ ]] && words+=('')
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

QString BashCompletionScript() {
  QStringList globals, steps;
  QString values, options;
  for (const TGlobalOption &g : kGlobals) {
    const QStringList names = g.names.split(u' ');
    globals << names;
    switch (g.value) {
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
      if (o.kind != TOptionKind::Flag)
        values += ValueArm(step, {names.back()}, StepWords(o));
    }
    names << QStringLiteral("--help");
    options += QStringLiteral("    ") + Quoted(step) + QStringLiteral(") echo ") +
               Quoted(names.join(u' ')) + QStringLiteral(" ;;\n");
  }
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
