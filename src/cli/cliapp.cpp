// SPDX-License-Identifier: MIT
#include "cliapp.h"

#include "common/bothcores.h"
#include "common/documentfile.h"
#include "common/error.h"
#include "common/savefile.h"
#include "common/stringbuilderunit.h"
#include "completion.h"
#include "engine/linenumberer.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"
#include "filters/filtersunit.h"
#include "steptable.h"

#include <CLI/CLI.hpp>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <sys/stat.h>

#ifndef STRANDMILL_VERSION
#define STRANDMILL_VERSION "unknown"
#endif

namespace {

const QString kProgram = QStringLiteral("strandmill-cli");

/// The global options, before the first step.
struct TGlobals {
  std::string input, output, source, sourceOut, range, eol = "keep", completion;
  bool inPlace = false, list = false, help = false, version = false;
  /// The line filter: its conditions and how they are joined (see LineFilterOf).
  std::vector<std::string> filterMatch, filterInterval;
  bool filterAnd = false, filterNegate = false;
};

/// --range A:B, 1-based and inclusive.
struct TLineRange {
  qint64 first = 1;
  qint64 last = std::numeric_limits<qint32>::max();
};

/// A step as given on the command line, with its own --range when it has one.
struct TStepCall {
  const TStepDef *def;
  TStepArgs args;
  std::optional<TLineRange> range = {};
};

QString HelpText() {
  return QStringLiteral(
      "Usage: strandmill-cli [GLOBAL OPTIONS] STEP [OPTIONS] [+ STEP [OPTIONS] ...]\n"
      "       strandmill-cli STEP --help\n"
      "       strandmill-cli --list | --help | --version | --completion bash\n"
      "\n"
      "Reads a document, runs the steps on a range of its lines, left to right, and "
      "writes the result.\n"
      "A lone '+' separates steps; write a value '+' as --option=+.\n"
      "\n"
      "Global options:\n"
      "  -i, --input FILE     the document (default: standard input)\n"
      "  -o, --output FILE    where the result goes, replaced only when every step\n"
      "                       succeeded (default: standard output)\n"
      "  --in-place           write the result back to --input\n"
      "  -s, --source FILE    the secondary text (default: empty)\n"
      "  --source-out FILE    write the secondary text as the last step left it\n"
      "  -r, --range A:B      1-based inclusive line range; A: and :B allowed\n"
      "                       (default: the whole document); given after a step's\n"
      "                       name, the range of that step alone\n"
      "  --eol lf|crlf|keep   line terminator written after every line (default: keep,\n"
      "                       the first one found in the input, LF when it has none)\n"
      "  --filter-match TEXT  a filter condition: the line contains TEXT (ASCII case\n"
      "                       ignored); repeatable\n"
      "  --filter-interval PATTERN\n"
      "                       a filter condition: the line's 0-based index is one of\n"
      "                       PATTERN, numbers separated by commas ('0,4,7'); repeatable\n"
      "  --filter-and         a line passes when every condition holds (default: when\n"
      "                       any one does)\n"
      "  --filter-negate      a line passes when the conditions say it does not\n"
      "                       With a filter, steps that rewrite each line on their own\n"
      "                       change only the lines of the range that pass it; every\n"
      "                       other step fails.\n"
      "  --list               every step with its options and defaults\n"
      "  --completion bash    print the bash completion script (source it to use it)\n"
      "  --help, --version\n"
      "\n"
      "Exit status: 0 success, 1 a step or a file failed (nothing written), 2 a wrong\n"
      "command line.\n");
}

TUsageError BadRange(const std::string &text) {
  return TUsageError(
      QStringLiteral("--range: '%1' is not A:B, A: or :B").arg(QString::fromStdString(text)));
}

// One number of --range: digits only, 1 to 2147483647.
qint64 RangeNumber(const std::string &number, const std::string &text) {
  if (number.find_first_not_of("0123456789") != std::string::npos)
    throw BadRange(text);
  const size_t significant = std::min(number.find_first_not_of('0'), number.size());
  const qint64 v =
      number.size() - significant > 10 ? std::numeric_limits<qint64>::max() : std::stoll(number);
  if (v < 1 || v > std::numeric_limits<qint32>::max())
    throw TUsageError(QStringLiteral("--range: line number %1 is out of bounds: line numbers "
                                     "must be 1 to 2147483647")
                          .arg(QString::fromStdString(number)));
  return v;
}

TLineRange ParseRange(const std::string &text) {
  TLineRange r;
  const size_t colon = text.find(':');
  if (colon == std::string::npos || text == ":")
    throw BadRange(text);
  const std::string a = text.substr(0, colon), b = text.substr(colon + 1);
  if (!a.empty())
    r.first = RangeNumber(a, text);
  if (!b.empty())
    r.last = RangeNumber(b, text);
  if (r.last < r.first)
    throw TUsageError(QStringLiteral("--range: the last line (%1) comes before the first (%2)")
                          .arg(r.last)
                          .arg(r.first));
  return r;
}

// The engine range of a step against the document as it stands.
TRange StepRange(const TLineRange &r, qsizetype count) {
  if (count == 0)
    return TRange{0, -1};
  if (r.first > count)
    throw TError(QStringLiteral("range starts past the last line"));
  return TRange{qint32(r.first - 1), qint32(qMin<qint64>(r.last, count) - 1)};
}

/// Whether any --filter option was given: then the steps run with the line filter.
bool HasFilter(const TGlobals &g) {
  return !g.filterMatch.empty() || !g.filterInterval.empty() || g.filterAnd || g.filterNegate;
}

/// The filter of the --filter options: the conditions in the order given (matches first, then
/// intervals), joined by OR unless --filter-and, negated with --filter-negate. The conditions
/// are those the filter editor makes: a match anywhere in the line, ASCII case ignored, and a
/// set of 0-based line indices.
void BuildFilter(const TGlobals &g, TSelectionFilter &filter) {
  filter.SetCriteriaOperator(g.filterAnd ? coAND : coOR);
  filter.SetNegateSelection(g.filterNegate);
  for (const std::string &text : g.filterMatch) {
    const TFilterConditionRef condition = TTextMatchFilterCondition::Create();
    static_cast<TTextMatchFilterCondition &>(*condition).SetText(QString::fromStdString(text));
    filter.Add(condition);
  }
  for (const std::string &pattern : g.filterInterval) {
    const TFilterConditionRef condition = TIntervalFilterCondition::Create();
    auto &indices = static_cast<TIntervalFilterCondition &>(*condition).Intervals();
    for (const QString &number : QString::fromStdString(pattern).split(u',')) {
      bool ok = false;
      const qint32 index = number.trimmed().toInt(&ok);
      if (!ok || index < 0)
        throw TUsageError(QStringLiteral("--filter-interval: '%1' is not a list of 0-based line "
                                         "indices separated by commas")
                              .arg(QString::fromStdString(pattern)));
      indices.Add(index);
    }
    filter.Add(condition);
  }
}

// Parses the global options; returns the words from the first step on.
std::vector<std::string> ParseGlobals(const std::vector<std::string> &aArgs, TGlobals &g) {
  CLI::App app{"", "strandmill-cli"};
  app.set_help_flag();
  app.prefix_command();
  CLI::Option *input = app.add_option("-i,--input", g.input);
  CLI::Option *output = app.add_option("-o,--output", g.output);
  app.add_flag("--in-place", g.inPlace)->needs(input)->excludes(output);
  app.add_option("-s,--source", g.source);
  app.add_option("--source-out", g.sourceOut);
  app.add_option("-r,--range", g.range);
  app.add_option("--eol", g.eol)->check(CLI::IsMember({"lf", "crlf", "keep"}));
  app.add_option("--filter-match", g.filterMatch)->take_all()->expected(1)->allow_extra_args(false);
  app.add_option("--filter-interval", g.filterInterval)
      ->take_all()
      ->expected(1)
      ->allow_extra_args(false);
  app.add_flag("--filter-and", g.filterAnd);
  app.add_flag("--filter-negate", g.filterNegate);
  app.add_flag("--list", g.list);
  app.add_flag("-h,--help", g.help);
  app.add_flag("--version", g.version);
  app.add_option("--completion", g.completion)->check(CLI::IsMember({"bash"}));
  std::vector<std::string> reversed(aArgs.rbegin(), aArgs.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError &e) {
    throw TUsageError(QString::fromStdString(e.what()).simplified());
  }
  std::vector<std::string> rest = app.remaining();
  if (!rest.empty() && rest.front().size() > 1 && rest.front().front() == '-')
    throw TUsageError(
        QStringLiteral("unknown option %1").arg(QString::fromStdString(rest.front())));
  return rest;
}

// Takes a step's own --range out of its words.
std::optional<TLineRange> TakeStepRange(std::vector<std::string> &words) {
  std::optional<TLineRange> range;
  for (size_t k = 0; k < words.size();) {
    const std::string &w = words[k];
    std::optional<std::string> value;
    size_t taken = 1;
    if (w == "--range") {
      if (k + 1 == words.size())
        throw TUsageError(QStringLiteral("--range: a value is needed"));
      value = words[k + 1];
      taken = 2;
    } else if (w.starts_with("--range=")) {
      value = w.substr(8);
    }
    if (!value) {
      ++k;
      continue;
    }
    if (range)
      throw TUsageError(QStringLiteral("--range: given twice for one step"));
    range = ParseRange(*value);
    words.erase(words.begin() + qsizetype(k), words.begin() + qsizetype(k + taken));
  }
  return range;
}

// Splits the words at each lone "+" and parses every step.
std::vector<TStepCall> ParseSteps(const std::vector<std::string> &words) {
  std::vector<TStepCall> steps;
  std::vector<std::vector<std::string>> groups(1);
  for (const std::string &w : words) {
    if (w == "+")
      groups.emplace_back();
    else
      groups.back().push_back(w);
  }
  for (size_t i = 0; i < groups.size(); ++i) {
    const std::vector<std::string> &group = groups[i];
    if (group.empty())
      throw TUsageError(groups.size() == 1
                            ? QStringLiteral("no step given")
                            : QStringLiteral("step %1 is missing around '+'").arg(i + 1));
    const TStepDef *def = FindStep(group.front());
    if (!def)
      throw TUsageError(
          QStringLiteral("unknown step '%1'").arg(QString::fromStdString(group.front())));
    std::vector<std::string> options(group.begin() + 1, group.end());
    const std::optional<TLineRange> range = TakeStepRange(options);
    steps.push_back({def, ParseStepOptions(*def, options), range});
  }
  return steps;
}

QString LineBreakFor(const std::string &eol, const QString &found) {
  if (eol == "lf")
    return QStringLiteral("\n");
  if (eol == "crlf")
    return QStringLiteral("\r\n");
  return found.isEmpty() ? QStringLiteral("\n") : found;
}

/// Whether aPath names a regular file. Only such a file is read twice (a survey, then the
/// lines): opening a FIFO or a device even once may lose its data.
bool IsRegularFile(const std::string &aPath) {
  struct stat info {};
  return ::stat(QFile::encodeName(QString::fromStdString(aPath)).constData(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

/// Whether a step whose lines depend on the pieces before may run a piece at a time (see
/// TPieceSteps): numbering anywhere; joining as the last step; piggyback with a secondary text in
/// a regular file, whose lines are read beside the document's.
bool CarriesOverPieces(const TGlobals &aGlobals, const std::vector<TStepCall> &aSteps,
                       const TStepCall &aStep) {
  switch (aStep.def->lineWise) {
  case TLineWise::Numbers:
    return true;
  case TLineWise::Joins:
    return &aStep == &aSteps.back();
  case TLineWise::Piggybacks:
    return !aGlobals.source.empty() && IsRegularFile(aGlobals.source);
  default:
    return false;
  }
}

/// Whether a run a piece at a time may be tried: from a regular file into a file, without a
/// filter or a file for the secondary text.
bool RunsFileToFile(const TGlobals &g) {
  const std::string &out = g.inPlace ? g.input : g.output;
  return !g.input.empty() && !out.empty() && out != "-" && !HasFilter(g) && g.sourceOut.empty() &&
         IsRegularFile(g.input);
}

/// Whether the steps may run on the document a piece at a time, as they do on the whole: every
/// step works line by line, all on the global range (on the whole document when a step may
/// remove lines, which moves the lines after them), without a filter, from a file into a file;
/// the secondary text only for piggyback, which reads it beside the document.
bool MayRunLineWise(const TGlobals &g, const std::vector<TStepCall> &aSteps) {
  const bool piggyback = std::any_of(aSteps.begin(), aSteps.end(), [](const TStepCall &aStep) {
    return aStep.def->lineWise == TLineWise::Piggybacks;
  });
  if (aSteps.empty() || !RunsFileToFile(g) || (!g.source.empty() && !piggyback))
    return false;
  return std::all_of(aSteps.begin(), aSteps.end(), [&](const TStepCall &aStep) {
    return !aStep.range && (aStep.def->lineWise == TLineWise::Rewrites ||
                            (aStep.def->lineWise == TLineWise::Drops && g.range.empty()) ||
                            CarriesOverPieces(g, aSteps, aStep));
  });
}

/// The part of aRange (lines of the document) that falls on the aCount lines from aFirst, as
/// indices into them; empty when none does.
TRange PartOf(const TRange &aRange, qsizetype aFirst, qsizetype aCount) {
  const qsizetype first = std::max<qsizetype>(aRange.First, aFirst);
  const qsizetype last = std::min<qsizetype>(aRange.Last, aFirst + aCount - 1);
  return last < first ? TRange{0, -1} : TRange{qint32(first - aFirst), qint32(last - aFirst)};
}

/// Raised to give up a run a piece at a time (the pieces cannot tell the result, or it fails): the
/// run on the whole document then does it.
struct TGiveUp {};

/// The secondary text's lines, read a piece at a time beside the document's: a text file is
/// decoded and split by the same rules as a document (DecodeText, then breaks at CR LF, CR or
/// LF, none after a last one), which the reader follows exactly. The core that reads the
/// document reads ahead here too (ReadAhead); the steps' core takes the lines, and reads them
/// itself when none wait. A piece is decoded outside the lock of the lines read, so that the
/// steps' core may take lines meanwhile.
class TSourceLines {
public:
  /// Opens and surveys aPath; raises TGiveUp when it cannot be read this way.
  explicit TSourceLines(const std::string &aPath) : fReader(QString::fromStdString(aPath)) {
    if (!fReader.Streamable())
      throw TGiveUp();
  }

  qsizetype Count() const { return fReader.LineCount(); }

  /// The next aCount lines, fewer when the text has no more. Moved out of the pieces read, never
  /// copied.
  QStringList Take(qsizetype aCount) {
    QStringList lines;
    lines.reserve(aCount);
    std::unique_lock lock(fMutex);
    while (lines.size() < aCount) {
      if (fPieces.empty()) {
        lock.unlock();
        const bool more = ReadPiece(true);
        lock.lock();
        if (!more && fPieces.empty())
          break;
        continue;
      }
      QStringList &piece = fPieces.front();
      const qsizetype taken = std::min(aCount - lines.size(), piece.size() - fAt);
      for (qsizetype k = fAt; k < fAt + taken; ++k)
        lines.append(std::move(piece[k]));
      fAt += taken;
      fWaiting -= taken;
      if (fAt == piece.size()) {
        fSpent.push_back(std::move(piece));
        fPieces.pop_front();
        fAt = 0;
      }
    }
    return lines;
  }

  /// Lines taken and used, handed back to be freed by ReadAhead: freeing memory of another
  /// thread costs the allocator several times more.
  void GiveBack(QStringList &&aLines) {
    const std::lock_guard lock(fMutex);
    fSpent.push_back(std::move(aLines));
  }

  /// Frees the lines handed back, and reads the next piece when few lines wait and the other
  /// core is not reading one.
  void ReadAhead() {
    std::vector<QStringList> spent;
    bool few = false;
    {
      const std::lock_guard lock(fMutex);
      spent.swap(fSpent);
      few = fWaiting < kAheadLines;
    }
    spent.clear();
    if (few)
      ReadPiece(false);
  }

private:
  /// Read ahead while fewer lines than this wait: a few pieces of the document's.
  static constexpr qsizetype kAheadLines = qsizetype(1) << 15;

  /// Adds the next piece's lines; false once every line was read, or, unless aWait, when the
  /// other core is reading a piece.
  bool ReadPiece(bool aWait) {
    std::unique_lock reading(fReading, std::defer_lock);
    if (aWait)
      reading.lock();
    else if (!reading.try_lock())
      return false;
    if (fEnded)
      return false;
    QStringList more = fReader.Next();
    const std::lock_guard lock(fMutex);
    fEnded = more.isEmpty();
    if (fEnded)
      return false;
    fWaiting += more.size();
    fPieces.push_back(std::move(more));
    return true;
  }

  std::mutex fReading; ///< Held while a piece is read: guards fReader and fEnded.
  TDocumentLineReader fReader;
  bool fEnded = false; ///< Every line was read.
  std::mutex fMutex;   ///< Guards every member below.
  /// The pieces read and not all taken; the first piece's lines before fAt are taken.
  std::deque<QStringList> fPieces;
  qsizetype fAt = 0;
  qsizetype fWaiting = 0;          ///< The lines read and not taken.
  std::vector<QStringList> fSpent; ///< See GiveBack.
};

/// The steps of a run a piece at a time, each with what it must know of the pieces before it:
/// how many lines of its range they held (numbering goes on from there), the secondary text's
/// lines not yet joined (piggyback), and the size of the document after it (the engine refuses
/// a result past its limits, which no piece shows: the run on the whole document then tells).
class TPieceSteps {
public:
  /// aRange: the global range against the document's aLineCount lines; aWhole: no global range.
  TPieceSteps(const std::vector<TStepCall> &aSteps, const std::string &aSource,
              const TRange &aRange, bool aWhole, qsizetype aLineCount)
      : fSteps(aSteps), fRange(aRange), fWhole(aWhole),
        fRangeReachesEnd(aWhole || aRange.Last + 1 >= aLineCount), fStates(aSteps.size()) {
    const qsizetype rangeLines = std::max<qsizetype>(qsizetype(aRange.Last) - aRange.First + 1, 0);
    for (size_t i = 0; i < aSteps.size(); ++i) {
      if (aSteps[i].def->lineWise == TLineWise::Numbers && SurelyTooLarge(aSteps[i], aLineCount))
        throw TGiveUp();
      if (aSteps[i].def->lineWise != TLineWise::Piggybacks)
        continue;
      fStates[i].source = std::make_unique<TSourceLines>(aSource);
      // Lines of the secondary text past the range go after it: at the end only.
      if (fStates[i].source->Count() > rangeLines && !ExtrasGoLast(i))
        throw TGiveUp();
    }
    if (aSteps.empty())
      return;
    const TStepCall &last = aSteps.back();
    if (last.def->lineWise == TLineWise::Joins)
      fJoint = last.args.Text("--delimiter");
    if (last.def->lineWise == TLineWise::Numbers) {
      fNumbering = NumberOptions(last.args);
      fNumberer.emplace(*fNumbering);
    }
    fBesideLast = fNumberer || last.def->lineWise == TLineWise::Piggybacks;
  }

  /// Runs every step on the piece aLines, whose first line was line aFirst of the document.
  void Run(TTTSEngine &aEngine, QStringList &aLines, qsizetype aFirst, QString &aSource) {
    aEngine.SetStrings(&aLines);
    const qsizetype count = aLines.size();
    for (size_t i = 0; i < fSteps.size(); ++i) {
      const TStepCall &step = fSteps[i];
      TState &state = fStates[i];
      TStepContext context{
          aEngine, aLines,
          fWhole ? TRange{0, qint32(aLines.size() - 1)} : PartOf(fRange, aFirst, count), aSource};
      const qsizetype rangeLines = qsizetype(context.range.Last) - context.range.First + 1;
      if (fBesideLast && i + 1 == fSteps.size()) {
        TakeBeside(state, rangeLines > 0 ? context.range : TRange{0, -1});
        continue;
      }
      if (rangeLines > 0) {
        context.rangeLinesBefore = state.rangeLinesBefore;
        QStringList sourceLines;
        if (state.source) {
          sourceLines = state.source->Take(rangeLines);
          context.sourceLines = &sourceLines;
        }
        step.def->run(context, step.args);
        state.rangeLinesBefore += rangeLines;
        if (state.source)
          state.source->GiveBack(std::move(sourceLines));
      }
      // The lines outside the range count too.
      if (step.def->lineWise == TLineWise::Joins) {
        fJoined = rangeLines > 0 ? context.range.First : -1;
        fJoinEnds = !fWhole && rangeLines > 0 && aFirst + context.range.Last == fRange.Last;
        Grow(state, 0, TotalUnits(aLines) + (state.ran && rangeLines > 0 ? fJoint->size() : 0));
      } else if (step.def->lineWise == TLineWise::Numbers ||
                 step.def->lineWise == TLineWise::Piggybacks)
        Grow(state, aLines.size(), TotalUnits(aLines));
      state.ran = state.ran || rangeLines > 0;
    }
    // The engine's copy of the result shares the piece's lines: let go of it, so that they are
    // freed with the piece, by the reader that made them.
    aEngine.ReleaseScratch();
  }

  /// On the core that reads the document, between its pieces: reads the secondary text ahead.
  void ReadAhead() {
    for (TState &state : fStates) {
      if (state.source)
        state.source->ReadAhead();
    }
  }

  /// Writes a piece's result: its lines; after a step that joins them, the joined text of the
  /// range's lines in the piece as the next part of the one line, which ends with the range.
  /// False as TDocumentLineWriter::Write.
  bool Write(TDocumentLineWriter &aWriter, const QStringList &aLines, QStringView aText) {
    if (fBesideLast)
      return WriteBeside(aWriter, aLines, aText);
    if (!fJoint || fJoined < 0)
      return aWriter.Write(aLines, aText);
    if (!aWriter.Write(aLines.first(fJoined), aText) || (fJoinedAny && !aWriter.WritePart(*fJoint)))
      return false;
    fJoinedAny = true;
    return aWriter.WritePart(aLines[fJoined]) &&
           (!fJoinEnds || (aWriter.EndLine() && aWriter.Write(aLines.sliced(fJoined + 1), aText)));
  }

  /// Once every piece is written: the end of the joined line, or the secondary text's lines past
  /// the range. False as TDocumentLineWriter::Write.
  bool End(TDocumentLineWriter &aWriter) {
    if (fJoint)
      return aWriter.EndLine();
    for (size_t i = 0; i < fSteps.size(); ++i) {
      TState &state = fStates[i];
      if (!state.source || !state.ran)
        continue; // the document was empty: the step did nothing
      for (QStringList extra = state.source->Take(kExtraLines); !extra.isEmpty();
           extra = state.source->Take(kExtraLines)) {
        if (!ExtrasGoLast(i))
          throw TGiveUp();
        Grow(state, extra.size(), TotalUnits(extra));
        if (!aWriter.Write(extra))
          return false;
      }
    }
    return true;
  }

private:
  /// What the pieces before told a step.
  struct TState {
    qsizetype rangeLinesBefore = 0;
    bool ran = false; ///< The step ran on a piece.
    /// The lines and code units of the document after the step, in the pieces so far (the
    /// steps that may make it larger).
    qint64 lines = 0, units = 0;
    std::unique_ptr<TSourceLines> source; ///< Piggyback: the secondary text's lines to come.
  };

  /// The secondary text's lines past the range, written at a time.
  static constexpr qsizetype kExtraLines = 4096;

  /// A last step that numbers or piggybacks, whose texts Write writes beside the lines of its
  /// range (the lines are never built): notes, in place of running it, where its range stands in
  /// the piece (aRange, empty when it has no line there), how many lines of it came before, and
  /// the secondary text's lines that go with them.
  void TakeBeside(TState &aState, const TRange &aRange) {
    fBesideRange = aRange;
    fBesideBefore = aState.rangeLinesBefore;
    const qsizetype rangeLines = qsizetype(aRange.Last) - aRange.First + 1;
    if (rangeLines <= 0)
      return;
    if (aState.source)
      fBesideSource = aState.source->Take(rangeLines);
    aState.rangeLinesBefore += rangeLines;
    aState.ran = true;
  }

  /// Writes a piece's lines, the last step's texts beside those of its range (see TakeBeside),
  /// exactly as the step would have made them; aText as for TDocumentLineWriter::Write. False as
  /// TDocumentLineWriter::Write.
  bool WriteBeside(TDocumentLineWriter &aWriter, const QStringList &aLines, QStringView aText) {
    TState &state = fStates.back();
    const qsizetype first = std::min<qsizetype>(fBesideRange.First, aLines.size());
    const qsizetype end = std::max<qsizetype>(qsizetype(fBesideRange.Last) + 1, first);
    // Piggyback joins as many lines as the secondary text has left; the others stay as they are.
    const qsizetype joined = fNumberer ? end - first : std::min(end - first, fBesideSource.size());
    const bool inFront = !fNumberer && PiggyInFront(fSteps.back().args);
    qint64 added = 0;
    bool written = aWriter.Write(aLines.first(first), aText);
    for (qsizetype k = 0; written && k < joined; ++k) {
      const QString &line = aLines[first + k];
      if (fNumberer) {
        written = WriteNumbered(aWriter, line, fBesideBefore + k, added);
        continue;
      }
      const QString &other = fBesideSource[k];
      added += other.size();
      written = inFront ? aWriter.WriteLine({other, line}) : aWriter.WriteLine({line, other});
    }
    written = written && aWriter.Write(aLines.sliced(first + joined), aText);
    if (state.source)
      state.source->GiveBack(std::exchange(fBesideSource, {}));
    Grow(state, aLines.size(), TotalUnits(aLines) + added);
    return written;
  }

  /// Writes aLine with the number text of the k-th line of the last step's range beside it; adds
  /// the text's size to aAdded. False as TDocumentLineWriter::Write.
  bool WriteNumbered(TDocumentLineWriter &aWriter, const QString &aLine, qsizetype aOrdinal,
                     qint64 &aAdded) {
    const TLineNumberer::TText text = fNumberer->Text(aOrdinal);
    if (fZeros.size() < text.Zeros())
      fZeros.fill(u'0', text.Zeros());
    const QStringView zeros = QStringView(fZeros).first(text.Zeros());
    aAdded += text.Size();
    if (fNumberer->After())
      return aWriter.WriteLine({aLine, text.Prefix(), zeros, text.Digits(), text.Suffix()});
    return aWriter.WriteLine({text.Prefix(), zeros, text.Digits(), text.Suffix(), aLine});
  }

  /// Whether the lines a step adds after its range come last: the step is the last and its
  /// range reaches the document's end.
  bool ExtrasGoLast(size_t aStep) const { return aStep + 1 == fSteps.size() && fRangeReachesEnd; }

  /// Whether numbering aLineCount lines surely passes the engine's limits, each line growing by
  /// its prefix, suffix and width at least: the whole run then refuses it before building any.
  static bool SurelyTooLarge(const TStepCall &aNumber, qsizetype aLineCount) {
    const qint64 least = aNumber.args.Text("--prefix").size() +
                         aNumber.args.Text("--suffix").size() +
                         std::max(aNumber.args.Integer("--width"), 0);
    return TTTSEngine::SaturatedProduct(aLineCount, least) > TTTSEngine::kMaxResultUnits;
  }

  /// Adds to the document after a step; past the engine's limits the step would be refused.
  static void Grow(TState &aState, qint64 aLines, qint64 aUnits) {
    aState.lines += aLines;
    aState.units += aUnits;
    if (aState.lines > TTTSEngine::kMaxResultLines || aState.units > TTTSEngine::kMaxResultUnits)
      throw TGiveUp();
  }

  const std::vector<TStepCall> &fSteps;
  TRange fRange;
  bool fWhole;
  bool fRangeReachesEnd;
  std::vector<TState> fStates;
  std::optional<QString> fJoint; ///< After a last step that joins the lines: its delimiter.
  bool fJoinedAny = false;       ///< A part of the joined line was written.
  /// After a step that joins: where the joined line stands in the piece, -1 when it holds none,
  /// and whether the range ends in the piece.
  qsizetype fJoined = -1;
  bool fJoinEnds = false;
  /// The last step numbers or piggybacks: Write writes its texts beside the lines (TakeBeside).
  bool fBesideLast = false;
  std::optional<TNumberOptions> fNumbering;
  std::optional<TLineNumberer> fNumberer; ///< Numbering last: refers to fNumbering.
  QString fZeros; ///< Numbering last: as many zeros as a number text held so far.
  /// In the piece being run and written: the last step's range, how many lines of that range the
  /// pieces before held, and the secondary text's lines for it.
  TRange fBesideRange{0, -1};
  qsizetype fBesideBefore = 0;
  QStringList fBesideSource;
};

/// Whether the pieces are read with lines that point into the piece's text (see
/// TDocumentLineReader::Next), which is cheaper unless most lines are changed in place: a line
/// with a text of its own is changed without a copy. aRange: the global range, if any, against
/// the document's aLineCount lines.
bool BorrowsLines(const std::vector<TStepCall> &aSteps, const std::optional<TRange> &aRange,
                  qsizetype aLineCount) {
  const bool rewrites = std::any_of(aSteps.begin(), aSteps.end(), [](const TStepCall &aStep) {
    return aStep.def->lineWise == TLineWise::Rewrites;
  });
  return !rewrites || (aRange && 2 * (qint64(aRange->Last) - aRange->First + 1) < aLineCount);
}

/// A piece of a document's lines, which may point into its text instead of holding their own
/// (see TDocumentLineReader::Next): they go and are dropped together.
struct TLinePiece {
  QStringList lines;
  QString text;
};

/// Replaces the file aOut with lines that come a piece at a time. One core reads the pieces with
/// aRead(aText) (an empty piece ends the document; the lines may point into aText), calling
/// aAfterRead after handing each over; the other writes the result: aWrite(aSink, aEach) makes
/// its writer on the save's sink and calls aEach with a function that it calls for each piece's
/// lines in order. The written pieces go back to be freed where they were made: freeing memory
/// of another thread costs the allocator several times more. False, having changed nothing, when
/// the file is not replaced (anything raised, TGiveUp included, gives up the save).
template <typename Read, typename Write, typename AfterRead>
bool ReplaceInPieces(const std::string &aOut, Read &&aRead, Write &&aWrite,
                     AfterRead &&aAfterRead) {
  TPipe<TLinePiece> pieces;
  TPipe<TLinePiece> written(64);
  const auto read = [&] {
    try {
      for (;;) {
        TLinePiece piece;
        piece.lines = aRead(piece.text);
        const bool last = piece.lines.isEmpty();
        if (!pieces.Push(std::move(piece)) || last)
          return;
        while (written.TryPop()) {
        }
        aAfterRead();
      }
    } catch (...) {
      pieces.Fail();
      throw;
    }
  };
  const auto each = [&](const std::function<void(QStringList &, const QString &)> &aPiece) {
    for (;;) {
      std::optional<TLinePiece> piece = pieces.Pop();
      if (!piece)
        throw TGiveUp(); // the reader's failure is raised once it has stopped
      if (piece->lines.isEmpty())
        return;
      aPiece(piece->lines, piece->text);
      written.Push(std::move(*piece));
    }
  };
  const TByteSource result = [&](const TByteSink &aSink) { aWrite(aSink, each); };
  bool replaced = false;
  try {
    RunOnBothCores(read, [&] {
      const auto stopped = qScopeGuard([&pieces] { pieces.Stop(); });
      replaced = ReplaceFile(QString::fromStdString(aOut), result);
    });
  } catch (...) {
    return false;
  }
  return replaced;
}

/// Runs the steps on the input a piece at a time (see MayRunLineWise) and replaces the output
/// with the result, which never has to be held whole. False, having changed nothing, when that
/// cannot be done or does not go through (the input is not a regular file, a step or the save
/// fails, the result might not read back...): then the run on the whole document does it, and
/// tells why if it fails.
bool RanLineWise(const TGlobals &g, const std::vector<TStepCall> &aSteps,
                 const TLineRange &aRange) {
  try {
    TDocumentLineReader reader(QString::fromStdString(g.input));
    if (!reader.Streamable())
      return false;
    const TRange range = StepRange(aRange, reader.LineCount());
    // A first step that changes each code unit by itself, on every line, changes each piece's
    // text as it is read, at once.
    const TUnitMap map = g.range.empty() ? aSteps.front().def->mapUnits : nullptr;
    const std::vector<TStepCall> rest(aSteps.begin() + (map ? 1 : 0), aSteps.end());
    // Without a global range lines may be removed: every step takes all there are.
    TPieceSteps steps(rest, g.source, range, g.range.empty(), reader.LineCount());
    TTTSEngine engine;
    QString source;
    engine.SetClipboardProc([&source](const QString &aText) { source = aText; });
    // One core reads and decodes the pieces, the other runs the steps on them, encodes and
    // writes.
    const auto write = [&](const TByteSink &aSink, const auto &aEach) {
      TDocumentLineWriter writer(reader.Encoding(), LineBreakFor(g.eol, reader.LineBreak()), aSink);
      qsizetype first = 0; // the first line's index in the document
      aEach([&](QStringList &lines, const QString &text) {
        const qsizetype count = lines.size();
        steps.Run(engine, lines, first, source);
        first += count;
        if (!steps.Write(writer, lines, text))
          throw TGiveUp();
      });
      if (!steps.End(writer) || !writer.Finish())
        throw TGiveUp();
    };
    // The first step's map runs on a piece's text, which only lines that point into it share.
    const bool borrow =
        map || BorrowsLines(rest, g.range.empty() ? std::nullopt : std::optional(range),
                            reader.LineCount());
    return ReplaceInPieces(
        g.inPlace ? g.input : g.output,
        [&](QString &aText) { return borrow ? reader.Next(aText, map) : reader.Next(); }, write,
        [&] { steps.ReadAhead(); });
  } catch (...) {
    return false;
  }
}

/// Whether the steps may run on the document a piece at a time from its end (see RanReversed):
/// an odd number of them reverse the lines, and every other one works line by line.
bool MayRunReversed(const TGlobals &g, const std::vector<TStepCall> &aSteps) {
  const auto reverses = [](const TStepCall &aStep) {
    return aStep.def->lineWise == TLineWise::Reverses;
  };
  const auto lineWise = [](const TStepCall &aStep) {
    const TLineWise kind = aStep.def->lineWise;
    return kind == TLineWise::Reverses || kind == TLineWise::Rewrites || kind == TLineWise::Drops;
  };
  return std::count_if(aSteps.begin(), aSteps.end(), reverses) % 2 == 1 &&
         std::all_of(aSteps.begin(), aSteps.end(), lineWise) && RunsFileToFile(g) &&
         g.source.empty();
}

/// Whether every range the steps run on is the whole document of aCount lines, as it then is
/// (the steps never add lines).
bool RangesCoverAll(const TLineRange &aRange, const std::vector<TStepCall> &aSteps,
                    qsizetype aCount) {
  const auto covers = [aCount](const TLineRange &aLines) {
    return aLines.first == 1 && aLines.last >= aCount;
  };
  return covers(aRange) &&
         std::all_of(aSteps.begin(), aSteps.end(), [&covers](const TStepCall &aStep) {
           return covers(aStep.range.value_or(TLineRange{}));
         });
}

/// Runs the steps (see MayRunReversed) on the input a piece at a time, read from its end: on
/// each piece as on a document of its own, which leaves the piece's lines reversed, so that the
/// pieces written in the order they come, the last first, make the result of the whole run.
/// False, having changed nothing, as RanLineWise.
bool RanReversed(const TGlobals &g, const std::vector<TStepCall> &aSteps,
                 const TLineRange &aRange) {
  try {
    TDocumentBackwardReader reader(QString::fromStdString(g.input));
    if (!reader.Streamable() || !RangesCoverAll(aRange, aSteps, reader.LineCount()))
      return false;
    // Lines that point into the piece's text come reversed already, laid out so (the other
    // steps work line by line, before or after reversing alike): the steps left run on them.
    const bool borrow = BorrowsLines(aSteps, std::nullopt, reader.LineCount());
    std::vector<TStepCall> left;
    std::copy_if(aSteps.begin(), aSteps.end(), std::back_inserter(left),
                 [borrow](const TStepCall &aStep) {
                   return !borrow || aStep.def->lineWise != TLineWise::Reverses;
                 });
    // Every range is the whole document: each piece runs as one of its own.
    TPieceSteps steps(left, g.source, StepRange(aRange, reader.LineCount()), true,
                      reader.LineCount());
    TTTSEngine engine;
    QString source;
    engine.SetClipboardProc([&source](const QString &aText) { source = aText; });
    // One core reads and decodes the pieces, the other runs the steps, encodes and writes.
    const auto write = [&](const TByteSink &aSink, const auto &aEach) {
      TDocumentLineWriter writer(reader.Encoding(), LineBreakFor(g.eol, reader.LineBreak()), aSink);
      aEach([&](QStringList &lines, const QString &text) {
        steps.Run(engine, lines, 0, source);
        if (!writer.Write(lines, text))
          throw TGiveUp();
      });
      if (!writer.Finish())
        throw TGiveUp();
    };
    return ReplaceInPieces(
        g.inPlace ? g.input : g.output,
        [&](QString &aText) { return borrow ? reader.PreviousReversed(aText) : reader.Previous(); },
        write, [] {});
  } catch (...) {
    return false;
  }
}

/// Keeps aLines until the process ends, never freed (see TCliStreams::exitsAfter); they stay
/// reachable, so a leak checker does not count them.
void LeaveToExit(QStringList &&aLines) {
  static auto *const kept = new std::vector<QStringList>; // never destroyed, on purpose
  kept->push_back(std::move(aLines));
}

int Run(const std::vector<std::string> &aArgs, const TCliStreams &io) {
  TGlobals g;
  std::vector<TStepCall> steps;
  TLineRange range;
  TSelectionFilter filter;
  try {
    const std::vector<std::string> words = ParseGlobals(aArgs, g);
    if (g.help) {
      io.writeOutput(HelpText().toUtf8());
      return ceSuccess;
    }
    if (g.version) {
      io.writeOutput((kProgram + u' ' + CliVersion() + u'\n').toUtf8());
      return ceSuccess;
    }
    if (!g.completion.empty()) {
      io.writeOutput(BashCompletionScript().toUtf8());
      return ceSuccess;
    }
    if (g.list) {
      io.writeOutput(StepListText().toUtf8());
      return ceSuccess;
    }
    if (!g.range.empty())
      range = ParseRange(g.range);
    BuildFilter(g, filter);
    steps = ParseSteps(words);
  } catch (const TStepHelpRequested &h) {
    io.writeOutput(StepHelpText(*h.step).toUtf8());
    return ceSuccess;
  } catch (const TUsageError &e) {
    io.writeError(kProgram + QStringLiteral(": ") + e.Message() + QStringLiteral(" (see ") +
                  kProgram + QStringLiteral(" --list)"));
    return ceUsageError;
  }

  if (io.mayRunLineWise && ((MayRunLineWise(g, steps) && RanLineWise(g, steps, range)) ||
                            (MayRunReversed(g, steps) && RanReversed(g, steps, range)))) {
    if (io.ranLineWise)
      io.ranLineWise();
    return ceSuccess;
  }

  // Read everything first, run every step, encode the results, and only then write.
  TDocumentText doc;
  QString source;
  try {
    if (!g.source.empty())
      source = DecodeText(ReadFileBytes(QString::fromStdString(g.source)));
    doc = g.input.empty() ? DecodeDocument(io.readInput())
                          : ReadDocumentFile(QString::fromStdString(g.input));
  } catch (const TError &e) {
    io.writeError(kProgram + QStringLiteral(": ") + e.Message());
    return ceStepFailed;
  }

  TTTSEngine engine;
  engine.SetStrings(&doc.lines);
  engine.SetClipboardProc([&source](const QString &text) { source = text; });
  if (HasFilter(g))
    engine.SetLineFilter(EngineLineFilter(filter, QStringLiteral("the --filter options")));
  for (size_t i = 0; i < steps.size(); ++i) {
    const TStepCall &step = steps[i];
    try {
      TStepContext context{engine, doc.lines,
                           StepRange(step.range.value_or(range), doc.lines.size()), source};
      step.def->run(context, step.args);
    } catch (const TError &e) {
      io.writeError(QStringLiteral("%1: step %2 (%3): %4")
                        .arg(kProgram)
                        .arg(i + 1)
                        .arg(QString::fromStdString(step.def->name), e.Message()));
      return ceStepFailed;
    }
  }

  try {
    const QString lineBreak = LineBreakFor(g.eol, doc.lineBreak);
    const TDocumentEncoder encoder(doc.lines, doc.encoding, lineBreak);
    const QString problem = encoder.ReadBackProblem();
    if (!problem.isEmpty())
      throw TError(problem + QStringLiteral(" Nothing was written; convert the input to %1 to keep "
                                            "every line.")
                                 .arg(EncodingName(ReadBackEncoding(doc.lines, doc.lineBreak))));
    // "-" names the standard output; every other path goes through SaveFile, which also
    // knows devices, FIFOs and a path that is the standard output itself. The bytes are made
    // as they are written.
    const auto save = [&io](const std::string &aPath, const TByteSource &aSource) {
      if (aPath != "-")
        return SaveFile(QString::fromStdString(aPath), aSource);
      bool written = true;
      aSource(
          [&](QByteArrayView aBytes) { return written = io.writeOutput(aBytes.toByteArray()); });
      if (!written)
        throw TError(QStringLiteral("Cannot write the standard output."));
    };
    const std::string &outPath = g.inPlace ? g.input : g.output;
    save(outPath.empty() ? std::string("-") : outPath, encoder.Source());
    if (!g.sourceOut.empty()) {
      const QByteArray sourceBytes = source.toUtf8();
      save(g.sourceOut, [&sourceBytes](const TByteSink &aSink) { aSink(sourceBytes); });
    }
  } catch (const TError &e) {
    io.writeError(kProgram + QStringLiteral(": ") + e.Message());
    return ceStepFailed;
  }
  if (io.exitsAfter)
    LeaveToExit(std::move(doc.lines));
  return ceSuccess;
}

} // namespace

TCliStreams TCliStreams::Standard() {
  TCliStreams s;
  s.readInput = [] {
    return ReadStreamBytes(
        [](char *data, qint64 size) -> qint64 {
          const size_t got = std::fread(data, 1, size_t(size), stdin);
          return got == 0 && std::ferror(stdin) ? -1 : qint64(got);
        },
        QStringLiteral("the standard input"));
  };
  s.writeOutput = [](const QByteArray &bytes) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) ==
               size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
  };
  s.writeError = [](const QString &line) {
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
  };
  s.exitsAfter = true;
  s.mayRunLineWise = true;
  return s;
}

QString CliVersion() {
  return QStringLiteral(STRANDMILL_VERSION);
}

namespace {

/// A message stays on one line even when it quotes a word that holds a line break: the breaks
/// are shown as \r and \n.
QString OneLine(QString message) {
  message.replace(u'\r', QStringLiteral("\\r"));
  message.replace(u'\n', QStringLiteral("\\n"));
  message.replace(QChar(0x2028), u' ');
  message.replace(QChar(0x2029), u' ');
  return message;
}

} // namespace

int RunCli(const std::vector<std::string> &aArgs, const TCliStreams &givenStreams) {
  TCliStreams streams = givenStreams;
  streams.writeError = [&givenStreams](const QString &line) {
    givenStreams.writeError(OneLine(line));
  };
  try {
    StartUpSelfCheck();
    return Run(aArgs, streams);
  } catch (const TError &e) {
    streams.writeError(kProgram + QStringLiteral(": ") + e.Message());
  } catch (const std::bad_alloc &) {
    streams.writeError(kProgram + QStringLiteral(": out of memory"));
  } catch (const std::exception &e) {
    streams.writeError(kProgram + QStringLiteral(": ") + QString::fromUtf8(e.what()));
  }
  return ceStepFailed;
}
