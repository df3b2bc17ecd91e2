// SPDX-License-Identifier: MIT
#include "cliapp.h"
#include "common/documentfile.h"
#include "common/error.h"
#include "engine/ttsengineunit.h"
#include "steptable.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>

namespace {

// Outcome of one run. exitCode stays -1 when the process never started (RunTool and RunShell then
// return a default TRun) or did not exit normally, so no such run can pass a check that expects 0,
// 1 or 2.
struct TRun {
  int exitCode = -1;
  QByteArray out, err;
};

// Waits for a started process (two minutes at most) and collects its exit code and output.
TRun Finish(QProcess &p) {
  TRun r;
  // A process still running after 120000 ms is killed rather than left behind, so one hanging case
  // cannot stall the whole test binary.
  if (!p.waitForFinished(120'000))
    p.kill();
  // A crash or kill maps to -1 instead of whatever exitCode() holds, so an abnormal end is never
  // mistaken for a real exit status.
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  // Output is read only after the wait, so it holds everything the process wrote before it ended.
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

// Runs the built tool with the arguments and the bytes on its standard input.
TRun RunTool(const QStringList &args, const QByteArray &input = {}) {
  QProcess p;
  // STRANDMILL_CLI_PATH is a macro naming the built tool; it is used as the executable path
  // directly.
  p.start(QStringLiteral(STRANDMILL_CLI_PATH), args);
  // If the tool cannot start, the default TRun (exitCode -1, empty output) goes back to the
  // caller, and every check on the exit code then fails.
  if (!p.waitForStarted())
    return {};
  p.write(input);
  // Closing the write channel gives the tool end of input. Without it, a tool reading standard
  // input would wait until the two-minute limit in Finish.
  p.closeWriteChannel();
  return Finish(p);
}

// Runs a bash script in the folder, with the built tool first on the PATH: commands as a user
// types them.
TRun RunShell(const QString &script, const QString &folder, const QStringList &args = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The tool's folder goes in front of the inherited PATH, so a script that calls strandmill-cli
  // by name reaches this build before any other copy.
  env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(STRANDMILL_CLI_PATH)).path() + u':' +
                                         env.value(QStringLiteral("PATH")));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(folder);
  // With bash -c, the word after the script becomes $0 and the extra arguments become $1, $2…;
  // completion() relies on this to receive its command line as $1.
  p.start(QStringLiteral("bash"), QStringList{"-c", script, "bash"} + args);
  if (!p.waitForStarted())
    return {};
  // Nothing is written to a script's standard input; closing it at once means a command that reads
  // it sees end of input instead of blocking.
  p.closeWriteChannel();
  return Finish(p);
}

// A file that cannot be opened reads as "<missing>" rather than as empty, so an absent output file
// never equals an expected empty result.
QByteArray ReadBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// QVERIFY marks the running test failed if the file cannot be created. The file is flushed and
// closed when f leaves scope, before the caller goes on.
void WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

} // namespace

// Qt Test runner. Each private slot is one test function, and a slot named X_data fills a table of
// rows that QTest feeds to X, running X once per row.
class TstCli : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void transforms_data();
  void transforms();
  void usageErrors_data();
  void usageErrors();
  void failingStepWritesNothing_data();
  void failingStepWritesNothing();
  void filesKeepTheirEncoding_data();
  void filesKeepTheirEncoding();
  void resultThatWouldNotReadBackWritesNothing();
  void inPlaceAndSourceOut();
  void unreadableFileNamesIt();
  void outputTargets_data();
  void outputTargets();
  void inPlaceOnFullDisk();
  void lineWiseRunAsWholeRun_data();
  void lineWiseRunAsWholeRun();
  void lineWiseWithSourceAsWholeRun_data();
  void lineWiseWithSourceAsWholeRun();
  void fifoInputIsReadOnce();
  void listShowsEveryStep();
  void everyStepRunsWithItsOptions();
  void everyStepIsDescribed();
  void stepHelp_data();
  void stepHelp();
  void everyExampleRunsAsShown_data();
  void everyExampleRunsAsShown();
  void completionKnowsEveryStepAndOption();
  void completion_data();
  void completion();
};

// Standard input to standard output: one row per behaviour of the tool and per step family.
void TstCli::transforms_data() {
  // Each row gives the tool's words, the bytes sent to its standard input, and the exact bytes
  // expected on standard output; comparison is byte for byte, so line breaks count.
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QByteArray>("output");
  QTest::addColumn<QByteArray>("source"); // the secondary text (-s), when not empty

  // Blanks and the tab are removed from both ends of each line; the blank-only content is gone but
  // the lines themselves remain.
  QTest::newRow("trim") << QStringList{"trim"} << QByteArray("  a  \n\tb \n")
                        << QByteArray("a\nb\n") << QByteArray();
  // From the second "=" to the end of the line is deleted: "a=b=c" keeps "a=b".
  QTest::newRow("delete-eol instance 2")
      << QStringList{"delete-eol", "--delimiter", "=", "--instance", "2"} << QByteArray("a=b=c\n")
      << QByteArray("a=b\n") << QByteArray();
  // Steps apply in order: " a " is trimmed to "a", prefixed to "[a", then suffixed to "[a+". The
  // "--text=+" form makes a lone "+" a value instead of a step separator.
  QTest::newRow("steps left to right")
      << QStringList{"trim", "+", "prefix", "--text", "[", "+", "suffix", "--text=+"}
      << QByteArray(" a \n") << QByteArray("[a+\n") << QByteArray();
  // "--text=" supplies an empty value, which is accepted, so both steps leave "a" as it is.
  // Compare the "missing value" row of usageErrors_data, where the value word is absent.
  QTest::newRow("empty value after =") << QStringList{"prefix", "--text=", "+", "suffix", "--text="}
                                       << QByteArray("a\n") << QByteArray("a\n") << QByteArray();
  // A run count far larger than the two input lines still joins them into one line, with "abc"
  // between: "a" + "abc" + "b".
  QTest::newRow("unparse-ex run longer than the lines")
      << QStringList{"unparse-ex", "--rule", "[abc][99999999]"} << QByteArray("a\nb\n")
      << QByteArray("aabcb\n") << QByteArray();
  QTest::newRow("number wider than its digits")
      << QStringList{"number", "--width", "4", "--prefix", "<", "--suffix", ">", "--right"}
      << QByteArray("a\nb\n") << QByteArray("a<0001>\nb<0002>\n") << QByteArray();
  // Only the first three bytes are taken as the mark. The second U+FEFF is text that trim keeps,
  // and only the trailing space goes.
  QTest::newRow("text beginning with U+FEFF after the mark")
      << QStringList{"trim"} << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx \n")
      << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\n") << QByteArray();
  // An empty word given as a separate value is accepted here, unlike an empty word where a step or
  // option is expected (the "empty argument" usage error).
  QTest::newRow("empty text value") << QStringList{"prefix", "--text", ""} << QByteArray("a\n")
                                    << QByteArray("a\n") << QByteArray();
  // The first break found (CR LF) is used for every line written, and a break is added after the
  // last line "c", which had none.
  QTest::newRow("eol keep first found") << QStringList{"trim"} << QByteArray("a\r\nb\nc")
                                        << QByteArray("a\r\nb\r\nc\r\n") << QByteArray();
  // --eol lf overrides the CR LF found in the input: "a\r\nb" becomes "a\nb\n".
  QTest::newRow("eol lf") << QStringList{"--eol", "lf", "trim"} << QByteArray("a\r\nb")
                          << QByteArray("a\nb\n") << QByteArray();
  // With --eol crlf, a single line without a break gains CR LF.
  QTest::newRow("eol crlf") << QStringList{"--eol", "crlf", "trim"} << QByteArray("a")
                            << QByteArray("a\r\n") << QByteArray();
  // Zero lines in gives zero bytes out: no break or prefix is invented for an empty document.
  QTest::newRow("empty input") << QStringList{"prefix", "--text", "x"} << QByteArray()
                               << QByteArray() << QByteArray();
  // Ranges are 1-based and inclusive: 2:3 touches "b" and "c" only.
  QTest::newRow("range A:B") << QStringList{"-r", "2:3", "prefix", "--text", ">"}
                             << QByteArray("a\nb\nc\nd\n") << QByteArray("a\n>b\n>c\nd\n")
                             << QByteArray();
  // An open end runs to the last line: 3: covers "c" and "d".
  QTest::newRow("range A:") << QStringList{"--range", "3:", "prefix", "--text", ">"}
                            << QByteArray("a\nb\nc\nd\n") << QByteArray("a\nb\n>c\n>d\n")
                            << QByteArray();
  QTest::newRow("range :B") << QStringList{"--range", ":1", "prefix", "--text", ">"}
                            << QByteArray("a\nb\n") << QByteArray(">a\nb\n") << QByteArray();
  QTest::newRow("range clipped per step")
      << QStringList{"-r", "2:9", "inflate", "+", "prefix", "--text", ">"}
      << QByteArray("a\nb\nc\n") << QByteArray("a\n>b\n>\n>c\n>\n") << QByteArray();
  // prefix uses the global 1:1 ("<a"). The first suffix uses its own 2:3 ("b>", "c>"), and the
  // second its own 3: ("c>!"); the global range does not narrow either of them.
  QTest::newRow("a step's own range replaces the global one")
      << QStringList{"-r",     "1:1",        "prefix", "--text", "<", "+",
                     "suffix", "--range",    "2:3",    "--text", ">", "+",
                     "suffix", "--range=3:", "--text", "!"}
      << QByteArray("a\nb\nc\n") << QByteArray("<a\nb>\nc>!\n") << QByteArray();
  // An empty document with a start past its end is not refused; the output stays empty.
  QTest::newRow("range on empty document") << QStringList{"-r", "5:", "prefix", "--text", "x"}
                                           << QByteArray() << QByteArray() << QByteArray();

  // One row per step family.
  QTest::newRow("spacing") << QStringList{"single-char", "+", "indent", "--count", "2"}
                           << QByteArray("a   b\n") << QByteArray("  a b\n") << QByteArray();
  // In the result, an empty line follows "a" and "d" and none follows "b" or "c".
  QTest::newRow("inflate-pattern")
      << QStringList{"inflate-pattern", "--pattern", "[1][1]", "--pattern", "[2][0]"}
      << QByteArray("a\nb\nc\nd\n") << QByteArray("a\n\nb\nc\nd\n\n") << QByteArray();
  QTest::newRow("case") << QStringList{"upper-case"} << QByteArray("ab\n") << QByteArray("AB\n")
                        << QByteArray();
  // Letters here compare without regard to case: "A"/"a" and "b"/"B" each keep their input order.
  QTest::newRow("sort") << QStringList{"sort"} << QByteArray("b\nA\na\nB\n")
                        << QByteArray("A\na\nb\nB\n") << QByteArray();
  // With --ignore-case, "A" counts as a repeat of the earlier "a" and is dropped; the first
  // occurrence stays.
  QTest::newRow("duplicates") << QStringList{"no-dupes", "--ignore-case"} << QByteArray("a\nA\nb\n")
                              << QByteArray("a\nb\n") << QByteArray();
  // The line is split after the delimiter, and the delimiter stays on the upper part: "a,b"
  // becomes "a," and "b".
  QTest::newRow("parse") << QStringList{"parse", "--delimiter", ",", "--action", "keep-top"}
                         << QByteArray("a,b\n") << QByteArray("a,\nb\n") << QByteArray();
  // Each block of two lines becomes one line joined by "-" and ending with "+": "a-b+", "c-d+". An
  // empty line ends the result.
  QTest::newRow("unparse-ex") << QStringList{"unparse-ex", "--rule",  "[-][1]", "--rule",
                                             "[+][1]",     "--block", "2"}
                              << QByteArray("a\nb\nc\nd\n") << QByteArray("a-b+\nc-d+\n\n")
                              << QByteArray();
  // Token 1 is the field after the first "=" here ("1"), so deleting it and one delimiter leaves
  // "a=x".
  QTest::newRow("token") << QStringList{"delete-token", "--delimiter", "=", "--token", "1"}
                         << QByteArray("a=1=x\n") << QByteArray("a=x\n") << QByteArray();
  // Positions 2 to 3 of "abcd" are kept ("bc"). The one-character line "x" has nothing there and
  // becomes an empty line.
  QTest::newRow("substring") << QStringList{"substring", "--task", "isolate", "--start",
                                            "2",         "--end",  "3"}
                             << QByteArray("abcd\nx\n") << QByteArray("bc\n\n") << QByteArray();
  // The search matches both "a" and "A" here, so all three characters become "x".
  QTest::newRow("replace") << QStringList{"replace", "--search", "A", "--with", "x"}
                           << QByteArray("aAa\n") << QByteArray("xxx\n") << QByteArray();
  // --text is repeatable. The line is matched if it starts with either "#" or ";", and --negate
  // deletes the lines that do not match, so only "b" goes.
  QTest::newRow("delete by match")
      << QStringList{"delete-lines-by-match",
                     "--location",
                     "starts-with",
                     "--text",
                     "#",
                     "--text",
                     ";",
                     "--negate"}
      << QByteArray("#a\nb\n;c\n") << QByteArray("#a\n;c\n") << QByteArray();
  // "12" is all digits and is deleted; "a1" does not match ^\d+$ and stays.
  QTest::newRow("delete by regex") << QStringList{"delete-lines-by-regex", "--regex", "^\\d+$"}
                                   << QByteArray("12\na1\n") << QByteArray("a1\n") << QByteArray();
  QTest::newRow("delete by interval")
      << QStringList{"delete-lines-by-interval", "--interval", "1", "--action", "clear"}
      << QByteArray("a\nb\nc\nd\n") << QByteArray("a\n\nc\n\n") << QByteArray();
  // Both source lines are inserted between each pair of document lines (not after the last). The
  // document's LF decides the breaks written, not the source's CR LF.
  QTest::newRow("merge") << QStringList{"merge", "--type", "iterative-insert"}
                         << QByteArray("a\nb\nc\n") << QByteArray("a\nX\nY\nb\nX\nY\nc\n")
                         << QByteArray("X\r\nY");
  // Text before "=" is padded to the longest left part ("long", four characters), so "a" gains
  // three spaces.
  QTest::newRow("align") << QStringList{"align", "--delimiter", "="} << QByteArray("a=1\nlong=2\n")
                         << QByteArray("a   =1\nlong=2\n") << QByteArray();
  // The source holds the replacement list "teh=the". "tehran" is left alone while "teh" and "teh."
  // change, so only whole words are replaced.
  QTest::newRow("batch-replace") << QStringList{"batch-replace"} << QByteArray("teh tehran teh.\n")
                                 << QByteArray("the tehran the.\n") << QByteArray("teh=the\n");
  // The template lines use <:#0> and <:#1>. --skip 2 takes the source two lines at a time, one
  // copy of the template per pair: Ann/30, then Bob/41.
  QTest::newRow("expand-template")
      << QStringList{"expand-template", "--skip", "2"} << QByteArray("N: <:#0>\nA: <:#1>\n")
      << QByteArray("N: Ann\nA: 30\nN: Bob\nA: 41\n") << QByteArray("Ann\n30\nBob\n41\n");
  // Only lines matching "A" pass (" a1 " and " xa3 ", so the match ignores case). Numbering counts
  // just the passing lines, 1 and 2, and " b2 " is left untouched.
  QTest::newRow("filter: per-line steps change the passing lines")
      << QStringList{"--filter-match", "A", "trim", "+", "number", "--suffix", ": "}
      << QByteArray(" a1 \n b2 \n xa3 \n") << QByteArray("1: a1\n b2 \n2: xa3\n") << QByteArray();
  // Inside 2:4, "b" passes by its match and "d" passes through the interval; "c" passes neither.
  // "a" and "e" lie outside the range and are never changed.
  QTest::newRow("filter: intervals and matches joined by OR, inside the range")
      << QStringList{"-r",     "2:4", "--filter-interval", "0,3", "--filter-match", "b", "suffix",
                     "--text", "!"}
      << QByteArray("a\nb\nc\nd\ne\n") << QByteArray("a\nb!\nc\nd!\ne\n") << QByteArray();
  // With --filter-and, only "ab" has both letters. --filter-negate then selects the other lines,
  // so "a" and "b" are upper-cased.
  QTest::newRow("filter: AND, negated")
      << QStringList{"--filter-match",  "a",         "--filter-match", "b", "--filter-and",
                     "--filter-negate", "upper-case"}
      << QByteArray("ab\na\nb\n") << QByteArray("ab\nA\nB\n") << QByteArray();
  // Numbers are ordered by value in reverse (10, 2, -1.5), and the non-number "x" goes last.
  QTest::newRow("sort --numeric --reverse")
      << QStringList{"sort", "--numeric", "--reverse"} << QByteArray("2\n-1.5\n10\nx\n")
      << QByteArray("10\n2\n-1.5\nx\n") << QByteArray();
  // Field 1 is the part after the first ";" ("v10", "v9"). "c" has no such field and sorts first,
  // and v9 comes before v10 in natural order.
  QTest::newRow("sort --natural by field")
      << QStringList{"sort", "--natural", "--field-delimiter", ";", "--field", "1"}
      << QByteArray("a;v10\nb;v9\nc\n") << QByteArray("c\nb;v9\na;v10\n") << QByteArray();
  // "1 b" and "1 a" both have key 1. --stable keeps them in input order instead of ordering them
  // by their text.
  QTest::newRow("sort --stable keeps equal keys in order")
      << QStringList{"sort", "--numeric", "--stable"} << QByteArray("1 b\n0\n1 a\n")
      << QByteArray("0\n1 b\n1 a\n") << QByteArray();
  // A fixed seed must give this exact order on every run, so the row pins the shuffle's result.
  QTest::newRow("shuffle --seed") << QStringList{"shuffle", "--seed", "1"}
                                  << QByteArray("a\nb\nc\nd\ne\n") << QByteArray("a\nb\ne\nd\nc\n")
                                  << QByteArray();
  // Zero-padding goes in front of the sign: -1 at width 3 becomes "0-1", and the next number, 0,
  // becomes "000".
  QTest::newRow("number") << QStringList{"number", "--width", "3", "--suffix",
                                         ". ",     "--start", "-1"}
                          << QByteArray("a\nb\n") << QByteArray("0-1. a\n000. b\n") << QByteArray();
}

void TstCli::transforms() {
  QFETCH(QStringList, args);
  QFETCH(QByteArray, input);
  QFETCH(QByteArray, source);
  QTemporaryDir dir;
  // A source is written and passed only when the row has one, and -s goes before the steps because
  // it is a global option.
  if (!source.isEmpty()) {
    WriteBytes(dir.filePath("source.txt"), source);
    args = QStringList{"-s", dir.filePath("source.txt")} + args;
  }
  const TRun r = RunTool(args, input);
  // On failure, the tool's standard error is shown as the message.
  QVERIFY2(r.exitCode == 0, r.err.constData());
  QTEST(r.out, "output");
  // A successful run must print nothing on standard error, not even warnings.
  QVERIFY(r.err.isEmpty());
}

// Each row is a command line that must be refused as misuse, with a fragment the one-line error
// must contain.
void TstCli::usageErrors_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("fragment");
  // "x" is not a number for --count.
  QTest::newRow("bad number") << QStringList{"lshave", "--count", "x"} << "--count";
  // 0 is below the lower bound of --instance.
  QTest::newRow("below bound") << QStringList{"delete-eol", "--delimiter", "=", "--instance", "0"}
                               << "--instance";
  // 2147483648 is one past the largest 32-bit signed value, 2147483647.
  QTest::newRow("past 32 bits") << QStringList{"number", "--start", "2147483648"} << "--start";
  QTest::newRow("missing value") << QStringList{"prefix", "--text"} << "--text";
  QTest::newRow("required option") << QStringList{"prefix"} << "--text is required";
  QTest::newRow("unknown option") << QStringList{"trim", "--fast"} << "--fast";
  QTest::newRow("unknown step") << QStringList{"trim", "+", "frobnicate"} << "frobnicate";
  // A trailing "+" announces a step that never comes.
  QTest::newRow("empty step") << QStringList{"trim", "+"} << "missing";
  QTest::newRow("no step") << QStringList{} << "no step";
  QTest::newRow("char of two") << QStringList{"no-char", "--char", "ab"} << "--char";
  QTest::newRow("bad choice") << QStringList{"justify", "--type", "middle"} << "--type";
  // Line numbers start at 1, so 0:2 is refused.
  QTest::newRow("range from 0") << QStringList{"-r", "0:2", "trim"} << "--range";
  QTest::newRow("range backwards") << QStringList{"-r", "3:2", "trim"} << "--range";
  QTest::newRow("step range given twice")
      << QStringList{"trim", "--range", "1:2", "--range", "2:3"} << "twice";
  QTest::newRow("step range without value") << QStringList{"trim", "--range"} << "--range";
  QTest::newRow("step range backwards") << QStringList{"trim", "--range=3:2"} << "--range";
  QTest::newRow("range without colon") << QStringList{"-r", "3", "trim"} << "--range";
  // The regex error must carry a position ("(pos ").
  QTest::newRow("regex") << QStringList{"delete-lines-by-regex", "--regex", "a("} << "(pos ";
  QTest::newRow("empty regex") << QStringList{"delete-lines-by-regex", "--regex", ""} << "--regex";
  QTest::newRow("rule syntax") << QStringList{"unparse-ex", "--rule", "[,][1]", "--rule", "[,][x]"}
                               << "There is a syntax error on line 2 of the delimiters list.";
  QTest::newRow("empty block") << QStringList{"unparse-ex", "--block", " "} << "Block Unparse";
  // An empty word where an option or step is expected is refused, unlike an empty option value.
  QTest::newRow("empty argument") << QStringList{"trim", ""} << "trim: unexpected argument ''";
  QTest::newRow("stray argument") << QStringList{"trim", "x"} << "trim: unexpected argument 'x'";
  // Line breaks in the echoed word are shown as \n and \r, so the message stays a single line, as
  // usageErrors checks.
  QTest::newRow("word with a line break")
      << QStringList{"un\npa\rrse"} << "unknown step 'un\\npa\\rrse'";
  // The message states the accepted range, 1 to 2147483647, so it must not silently wrap a 32-bit
  // overflow.
  QTest::newRow("range past 32 bits")
      << QStringList{"-r", "1:99999999999", "trim"}
      << "line number 99999999999 is out of bounds: line numbers must be 1 to 2147483647";
  QTest::newRow("range one past the bound")
      << QStringList{"-r", "2147483648:", "trim"} << "1 to 2147483647";
  // --in-place rewrites the input file, so it needs -i naming one.
  QTest::newRow("in-place without input") << QStringList{"--in-place", "trim"} << "--input";
  QTest::newRow("filter index not a number")
      << QStringList{"--filter-interval", "1,x", "trim"} << "--filter-interval: '1,x'";
  QTest::newRow("negative filter index")
      << QStringList{"--filter-interval", "-1", "trim"} << "--filter-interval";
  QTest::newRow("two sort keys") << QStringList{"sort", "--numeric", "--natural"}
                                 << "exclude each other";
  QTest::newRow("field without delimiter")
      << QStringList{"sort", "--field", "1"} << "--field needs a non-empty --field-delimiter";
  QTest::newRow("shuffle without seed") << QStringList{"shuffle"} << "--seed is required";
  // Only bash completion is offered.
  QTest::newRow("completion for another shell")
      << QStringList{"--completion", "zsh"} << "--completion";
}

void TstCli::usageErrors() {
  QFETCH(QStringList, args);
  QFETCH(QString, fragment);
  // The command line is refused before anything is read: standard input stays unread.
  const TRun r = RunTool(args, "a\n");
  // Misuse exits with 2, unlike the failures in failingStepWritesNothing, which exit with 1.
  QCOMPARE(r.exitCode, 2);
  QVERIFY(r.out.isEmpty());
  const QString err = QString::fromUtf8(r.err);
  QVERIFY2(err.contains(fragment), qPrintable(err));
  // Every usage error points the user to --list.
  QVERIFY2(err.contains(QStringLiteral("--list")), qPrintable(err));
  // The message is exactly one line ending in a break.
  QCOMPARE(err.count(u'\n'), 1);
}

// Each row is a command line that parses but fails while running, with a fragment the error must
// contain.
void TstCli::failingStepWritesNothing_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("message");
  // The pattern "[2][x]" fails when the second step runs, after trim has run.
  QTest::newRow("parse error") << QStringList{"trim", "+", "inflate-pattern", "--pattern", "[2][x]"}
                               << "strandmill-cli: step 2 (inflate-pattern): Parse error.\n";
  QTest::newRow("range past the end")
      << QStringList{"-r", "2:", "delete", "+", "trim"}
      << "strandmill-cli: step 2 (trim): range starts past the last line\n";
  QTest::newRow("refused size") << QStringList{"duplicate", "--copies", "1000000000"}
                                << "step 1 (duplicate): ";
  // -r 1:1 copies only "a", 100000000 times, but line "b" outside the range still counts:
  // 100000000 + 1 = 100000001 lines, which is refused.
  QTest::newRow("limit counts the lines outside the range")
      << QStringList{"-r", "1:1", "duplicate", "--copies", "100000000"}
      << "step 1 (duplicate): Duplicate refused: the result would hold 100000001 lines";
  // sort works on the range's lines together, so it refuses --filter options rather than ignoring
  // them.
  QTest::newRow("a step that cannot honour the filter")
      << QStringList{"--filter-match", "a", "trim", "+", "sort"}
      << "strandmill-cli: step 2 (sort): This command changes the lines of the range together, "
         "not each line on its own, so it cannot honour the --filter options.";
}

void TstCli::failingStepWritesNothing() {
  QFETCH(QStringList, steps);
  QFETCH(QString, message);
  QTemporaryDir dir;
  const QString in = dir.filePath("in.txt"), out = dir.filePath("out.txt"),
                sourceOut = dir.filePath("source.txt");
  WriteBytes(in, "a\nb\n");
  // Old bytes that are not valid UTF-8 stand in the output beforehand, so any rewrite or
  // truncation would show in the comparison at the end.
  WriteBytes(out, "old \xff bytes");
  // Output, source output and steps are all given, so a failure must leave every target untouched.
  const TRun r = RunTool(QStringList{"-i", in, "-o", out, "--source-out", sourceOut} + steps);
  QCOMPARE(r.exitCode, 1);
  QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
  QCOMPARE(ReadBytes(out), QByteArray("old \xff bytes"));
  // --source-out must not be created when a step fails.
  QVERIFY(!QFile::exists(sourceOut));
  // Only in.txt and out.txt remain, hidden files included, so no temporary file is left behind.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Each row's input file must come out of trim in the same encoding, with the same mark and the
// same kind of line break.
void TstCli::filesKeepTheirEncoding_data() {
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QByteArray>("output");
  // UTF-16 LE with its mark: trim drops the space before "a" and the one after the second line's
  // character, and the last line gains CR LF. Both sides are 14 bytes.
  QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE \0a\0\r\0\n\0\xAC\x20 \0", 14)
                             << QByteArray("\xFF\xFE"
                                           "a\0\r\0\n\0\xAC\x20\r\0\n\0",
                                           14);
  // UTF-16 BE with no break in the input gets LF after its last line.
  QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF\0 \0a", 6) << QByteArray("\xFE\xFF\0a\0\n", 6);
  // A lone CR counts as the line break and is kept; only the leading space goes.
  QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF x\r") << QByteArray("\xEF\xBB\xBFx\r");
  // Bytes that are not valid UTF-8 go out exactly as they came in when trim changes nothing.
  QTest::newRow("windows-1252 unchanged") << QByteArray("caf\xE9\x81\x9D\r\n\x80 \xFF\r\n")
                                          << QByteArray("caf\xE9\x81\x9D\r\n\x80 \xFF\r\n");
  // Only the changed line differs; the other non-UTF-8 bytes keep their values.
  QTest::newRow("windows-1252 changed line")
      << QByteArray("  caf\xE9\nx\x90\n") << QByteArray("caf\xE9\nx\x90\n");
}

void TstCli::filesKeepTheirEncoding() {
  QFETCH(QByteArray, input);
  QTemporaryDir dir;
  const QString in = dir.filePath("in.txt"), out = dir.filePath("out.txt");
  WriteBytes(in, input);
  // The same file-to-file run is checked in every row; trim is the only step.
  const TRun r = RunTool({"-i", in, "-o", out, "trim"});
  QVERIFY2(r.exitCode == 0, r.err.constData());
  QTEST(ReadBytes(out), "output");
  // Standard input and output follow the same rules.
  QTEST(RunTool({"trim"}, input).out, "output");
}

// A result that would read back differently in the input's encoding is not written: here
// Windows-1252 text whose written bytes would begin like a UTF-16 mark.
void TstCli::resultThatWouldNotReadBackWritesNothing() {
  QTemporaryDir dir;
  const QString in = dir.filePath("in.txt"), out = dir.filePath("out.txt");
  // The two bytes FE FF would otherwise read as a UTF-16 BE mark.
  WriteBytes(in, "\xFE\xFF"
                 "a"); // an odd number of bytes: read as Windows-1252
  WriteBytes(out, "old");
  // trim keeps the three bytes and adds LF. The result starts FE FF, so reading it back would take
  // it as UTF-16 BE, and the tool refuses to write it.
  const TRun r = RunTool({"-i", in, "-o", out, "trim"}); // written with LF: four bytes
  QCOMPARE(r.exitCode, 1);
  // The refusal names both encodings involved.
  QVERIFY2(r.err.contains("UTF-16 BE") && r.err.contains("UTF-8"), r.err.constData());
  // The earlier contents of the output survive the refusal.
  QCOMPARE(ReadBytes(out), QByteArray("old"));
  // The same refusal holds on standard output: nothing is printed.
  QVERIFY(RunTool({"trim"}, "\xFE\xFF"
                            "a")
              .out.isEmpty());
}

void TstCli::inPlaceAndSourceOut() {
  QTemporaryDir dir;
  const QString doc = dir.filePath("doc.txt"), source = dir.filePath("s.txt"),
                sourceOut = dir.filePath("s-out.txt");
  // The document uses CR LF, which decides the breaks of what is written.
  WriteBytes(doc, "k=1\r\nv=2\r\n");
  // The source has a UTF-8 mark, LF breaks and no final break, so each difference in what is
  // written can be seen.
  WriteBytes(source, "\xEF\xBB\xBFx\ny");
  QVERIFY(QFile::setPermissions(doc, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
  // The source is read, then replaced by the cut tokens; the document is rewritten in place.
  TRun r = RunTool({"-i", doc, "--in-place", "-s", source, "--source-out", sourceOut, "piggyback",
                    "+", "cut-token", "--delimiter", "=", "--token", "1"});
  QVERIFY2(r.exitCode == 0, r.err.constData());
  QVERIFY(r.out.isEmpty());
  QCOMPARE(ReadBytes(doc), QByteArray("k\r\nv\r\n"));
  // The source that is written takes the document's CR LF and a final break, and has no mark.
  QCOMPARE(ReadBytes(sourceOut), QByteArray("1x\r\n2y\r\n"));
  QVERIFY(QFile::permissions(doc).testFlag(QFile::ReadOther));

  // Without steps changing it, the source goes out exactly as read, without its mark.
  r = RunTool({"-s", source, "--source-out", sourceOut, "trim"}, "a");
  QCOMPARE(r.exitCode, 0);
  // Unchanged, the source keeps its LF and its missing final break; only the mark is dropped.
  QCOMPARE(ReadBytes(sourceOut), QByteArray("x\ny"));
  // substring --task copy on an empty document leaves the source's own lines.
  r = RunTool({"-s", source, "--source-out", sourceOut, "substring", "--task", "copy"});
  QCOMPARE(r.exitCode, 0);
  // Unlike the unchanged source above, this one is written with CR LF after each line.
  QCOMPARE(ReadBytes(sourceOut), QByteArray("x\r\ny\r\n"));
}

// Where -o points decides how it is written: a FIFO and a device are written through and stay
// what they are, the standard output gets the text as it is, and what cannot take a text is
// refused with exit 1.
void TstCli::outputTargets_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QByteArray>("out");
  QTest::addColumn<QString>("error");
  QTest::newRow("fifo") << "fifo" << 0 << QByteArray() << QString();
  QTest::newRow("/dev/null") << "/dev/null" << 0 << QByteArray() << QString();
  // /dev/full refuses writes with ENOSPC, and the message carries its text.
  QTest::newRow("/dev/full") << "/dev/full" << 1 << QByteArray() << "No space left on device";
  // "-" means standard output, which receives the trimmed text.
  QTest::newRow("dash") << "-" << 0 << QByteArray("a\nb\n") << QString();
  QTest::newRow("/dev/stdout") << "/dev/stdout" << 0 << QByteArray("a\nb\n") << QString();
  // The row's "dir" target is replaced with the temporary folder's own path below.
  QTest::newRow("directory") << "dir" << 1 << QByteArray() << "Is a directory";
  // The row's "loop" target is replaced with two links pointing at each other below.
  QTest::newRow("loop of links") << "loop" << 1 << QByteArray()
                                 << "Too many levels of symbolic links";
}

void TstCli::outputTargets() {
  QFETCH(QString, target);
  QFETCH(int, exitCode);
  QFETCH(QByteArray, out);
  QFETCH(QString, error);
  QTemporaryDir dir;
  const QString in = dir.filePath("in.txt");
  WriteBytes(in, " a \n b \n");
  QString path = target;
  QByteArray received;
  std::thread reader;
  // Opening a FIFO for writing blocks until a reader opens it, so a reader thread must exist
  // before the tool runs, or the tool would wait until the two-minute limit.
  if (target == "fifo") {
    path = dir.filePath("fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // The thread captures path and received by reference; it is joined before received is read.
    reader = std::thread([&] {
      QFile pipe(path);
      if (pipe.open(QIODevice::ReadOnly))
        received = pipe.readAll();
    });
  } else if (target == "dir") {
    path = dir.path();
  } else if (target == "loop") {
    // Relative links x → y → x: opening x fails with ELOOP.
    path = dir.filePath("x");
    QCOMPARE(::symlink("y", QFile::encodeName(path).constData()), 0);
    QCOMPARE(::symlink("x", QFile::encodeName(dir.filePath("y")).constData()), 0);
  }
  const TRun r = RunTool({"-i", in, "-o", path, "trim"});
  // The join makes sure the reader has seen all the bytes before received is checked.
  if (reader.joinable())
    reader.join();
  QVERIFY2(r.exitCode == exitCode, r.err.constData());
  QCOMPARE(r.out, out);
  if (error.isEmpty())
    QVERIFY2(r.err.isEmpty(), r.err.constData());
  else
    QVERIFY2(r.err.contains(error.toUtf8()) && r.err.contains(path.toUtf8()), r.err.constData());
  // lstat checks the target itself, not what it points to, so the loop links can be inspected and
  // any replacement of the target by a regular file would show. "-" is not a path and is skipped.
  struct stat info {};
  QVERIFY(target == "-" || ::lstat(QFile::encodeName(path).constData(), &info) == 0);
  if (target == "fifo") {
    QCOMPARE(received, QByteArray("a\nb\n"));
    // The FIFO must still be a FIFO, so the tool wrote through it and did not replace it with a
    // file.
    QVERIFY(S_ISFIFO(info.st_mode));
  } else if (target.startsWith("/dev/") && target != "/dev/stdout") {
    QVERIFY(S_ISCHR(info.st_mode));
  }
}

// On a full file system the in-place result is refused and the input stays whole.
void TstCli::inPlaceOnFullDisk() {
  // The empty temporary folder serves as the mount point.
  QTemporaryDir mountPoint;
  const QByteArray native = QFile::encodeName(mountPoint.path());
  // A 64 KiB tmpfs needs privileges; without them the test is skipped, not failed.
  if (::mount("tmpfs", native.constData(), "tmpfs", 0, "size=64k") != 0)
    QSKIP("Cannot mount a small file system here (needs root and a mount permission).");
  const QString doc = mountPoint.filePath("doc.txt");
  // Exactly 32 bytes with blanks at both ends, so trim has something to change.
  const QByteArray old = " 32 bytes of text with blanks  \n";
  WriteBytes(doc, old);
  {
    QFile filler(mountPoint.filePath("filler"));
    // Unbuffered, so each write reaches the file system at once and the first short write ends the
    // loop.
    const bool opened = filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const QByteArray page(4096, 'f');
    // Pages of 4096 bytes are written until one is short or fails, leaving no room on the file
    // system.
    while (opened && filler.write(page) == page.size()) {
    }
  }
  const TRun r = RunTool({"-i", doc, "--in-place", "trim"});
  // The document is read before unmounting, because it is gone once the mount is detached.
  const QByteArray after = ReadBytes(doc);
  ::umount2(native.constData(), MNT_DETACH);
  // The checks come after the unmount, because a failing QVERIFY returns from the test and would
  // otherwise leave the mount in place.
  QVERIFY2(r.exitCode == 1, r.err.constData());
  QVERIFY2(r.err.contains("No space left on device"), r.err.constData());
  QCOMPARE(after, old);
}

void TstCli::unreadableFileNamesIt() {
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing.txt");
  // Three cases: a missing input, a missing source, and an output in a folder that does not exist.
  for (const QStringList &args :
       {QStringList{"-i", missing, "trim"}, QStringList{"-s", missing, "trim"},
        QStringList{"-o", dir.filePath("no/dir/out.txt"), "trim"}}) {
    const TRun r = RunTool(args, "a\n");
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    // The message names the file given in args[1], whichever of the three it is.
    QVERIFY2(r.err.contains(args[1].toUtf8()), r.err.constData());
  }
}

namespace {

// Runs the command on files a piece at a time and on the whole document, and compares.
void CompareLineWiseRun(const QStringList &args, const QByteArray &input, const QByteArray &source,
                        bool lineWise) {
  QTemporaryDir dir;
  std::array<TRun, 2> runs;
  std::array<QByteArray, 2> files;
  bool ran = false;
  const QString src = dir.filePath("src.txt");
  WriteBytes(src, source);
  // The piece-wise run comes first. The flag ran can only be set by it, since the second run has
  // mayRunLineWise false.
  for (const bool pieces : {true, false}) {
    const QString in = dir.filePath(pieces ? "in1.txt" : "in2.txt");
    const QString out = dir.filePath(pieces ? "out1.txt" : "out2.txt");
    // Each run gets its own copy of the input, because --in-place rewrites it.
    WriteBytes(in, input);
    std::vector<std::string> words;
    // Only the exact words IN, OUT and SRC are swapped; a word such as "SRC/none" stays as
    // written.
    for (const QString &arg : std::as_const(args))
      words.push_back((arg == "IN"    ? in
                       : arg == "OUT" ? out
                       : arg == "SRC" ? src
                                      : arg)
                          .toStdString());
    TRun &run = runs[pieces ? 0 : 1];
    TCliStreams streams;
    // Standard input is always empty; documents come from files.
    streams.readInput = [] { return QByteArray(); };
    streams.writeOutput = [&run](const QByteArray &aBytes) {
      run.out += aBytes;
      // Returning true tells RunCli that the write to standard output succeeded.
      return true;
    };
    // Paths in messages are mapped back to IN, OUT and SRC, so the two runs' messages match
    // although their file names differ.
    streams.writeError = [&run, &in, &out, &src](const QString &aLine) {
      run.err +=
          QString(aLine).replace(in, "IN").replace(out, "OUT").replace(src, "SRC").toUtf8() + '\n';
    };
    streams.mayRunLineWise = pieces;
    streams.ranLineWise = [&ran] { ran = true; };
    run.exitCode = RunCli(words, streams);
    // With --in-place, the result lives in the input file, so that file is the one compared.
    files[pieces ? 0 : 1] = ReadBytes(args.contains("--in-place") ? in : out);
  }
  // The first run must go piece-wise exactly when the row says so. A false row checks that the
  // tool fell back to the whole run and still gave the same result.
  QCOMPARE(ran, lineWise);
  QCOMPARE(runs[0].exitCode, runs[1].exitCode);
  QCOMPARE(runs[0].err, runs[1].err);
  QVERIFY(runs[0].out == runs[1].out);
  QVERIFY(files[0] == files[1]);
}

} // namespace

// Steps that work line by line run on a file a piece at a time, never holding it whole; the
// result, the messages and the exit status are those of the run on the whole document, which
// takes over whenever the pieces cannot tell (the result might not read back, a step fails...).
void TstCli::lineWiseRunAsWholeRun_data() {
  // Each row gives a command and an input whose piece-wise and whole results must match.
  QTest::addColumn<QStringList>("args"); // IN and OUT name the files
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<bool>("lineWise"); // whether it ran a piece at a time

  // Several read pieces of lines, some not ASCII.
  QByteArray text;
  // 60000 lines with blanks at both ends and CR LF breaks; every ninth line carries a UTF-8 "caf"
  // word, so the file spans many read pieces and is not pure ASCII.
  for (int i = 0; i < 60'000; ++i)
    text += "  line " + QByteArray::number(i) + (i % 9 == 0 ? " caf\xC3\xA9" : "") + " #x  \r\n";
  // The two-byte UTF-8 sequence becomes one byte, so the text is no longer valid UTF-8 and reads
  // as Windows-1252.
  QByteArray cp1252 = text;
  cp1252.replace(QByteArray("\xC3\xA9"), QByteArray("\xE9"));
  const QStringList toOut{"-i", "IN", "-o", "OUT"};
  QTest::newRow("upper-case, CR LF") << toOut + QStringList{"upper-case"} << text << true;
  // Case steps change each piece's text at once, as it is read.
  QTest::newRow("upper-case, then trim")
      << toOut + QStringList{"upper-case", "+", "trim"} << text << true;
  QTest::newRow("lower-case, no final break")
      << toOut + QStringList{"lower-case"} << QByteArray(text).chopped(2) << true;
  QTest::newRow("toggle-case, windows-1252")
      << toOut + QStringList{"toggle-case"} << cp1252 << true;
  // 100:50000 begins and ends inside the document, across many pieces.
  QTest::newRow("steps on a range")
      << toOut + QStringList{"-r",      "100:50000", "trim", "+",          "lshave",
                             "--count", "2",         "+",    "toggle-case"}
      << text << true;
  // "[13579] " matches lines whose number ends in an odd digit, so every odd line is removed
  // before mixed-case runs.
  QTest::newRow("lines removed, then changed")
      << toOut + QStringList{"delete-lines-by-regex", "--regex", "[13579] ", "+", "mixed-case"}
      << text << true;
  // With --negate and clear, every line without "caf" is emptied but kept, and the output is
  // written with LF.
  QTest::newRow("lines cleared, LF written")
      << toOut + QStringList{"--eol",   "lf",      "delete-lines-by-regex",
                             "--regex", "caf",     "--action",
                             "clear",   "--negate"}
      << text << true;
  QTest::newRow("windows-1252") << toOut + QStringList{"rtrim", "+", "lower-case"} << cp1252
                                << true;
  // Windows-1252 whose first bytes are a UTF-8 mark: only the whole tells whether it reads back.
  QTest::newRow("a mark, then not utf-8 far down")
      << toOut + QStringList{"ltrim"} << QByteArray("\xEF\xBB\xBF" + text + "\xFF\n") << false;
  // A mark followed by valid UTF-8 throughout can run piece-wise.
  QTest::newRow("utf-8 with a mark")
      << toOut + QStringList{"rshave", "--count", "1"} << QByteArray("\xEF\xBB\xBF" + text) << true;
  QTest::newRow("in place") << QStringList{"-i", "IN", "--in-place", "upper-case"} << text << true;
  // An empty file still runs piece-wise and writes an empty result.
  QTest::newRow("empty file") << toOut + QStringList{"trim"} << QByteArray() << true;
  // Windows-1252 only because of the line the step removes: the rest would read back as UTF-8.
  QTest::newRow("result would not read back")
      << toOut + QStringList{"delete-lines-by-regex", "--regex", "^x"}
      << QByteArray("\xC3\xA9\n" + text + "x\xE9\nx\n") << false;
  QTest::newRow("range past the end")
      << toOut + QStringList{"-r", "70000:", "trim"} << text << false;
  // The step fails on this input, and the messages of both runs must still agree.
  QTest::newRow("step fails") << toOut + QStringList{"delete-lines-by-regex", "--regex", "(a+)+$"}
                              << QByteArray(QByteArray(40'000, 'a') + "b\n") << false;
  // Lines that point into the piece read are written in runs: runs cut by a line that is not
  // ASCII, by a break that is not the one written, and by the end of the writer's buffer.
  QByteArray ascii = text;
  // Without the "caf" words every line is ASCII, so the only cuts in the runs come from line
  // breaks and the writer's buffer.
  ascii.replace(" caf\xC3\xA9", " cafe");
  const QByteArray asciiLf = QByteArray(ascii).replace("\r\n", "\n");
  // "[13579] #" removes the odd-numbered lines.
  const QStringList dropOdd = toOut + QStringList{"delete-lines-by-regex", "--regex", "[13579] #"};
  QTest::newRow("lines removed, CR LF") << dropOdd << ascii << true;
  QTest::newRow("lines removed, LF") << dropOdd << asciiLf << true;
  QTest::newRow("lines removed, windows-1252") << dropOdd << cp1252 << true;
  QTest::newRow("lines removed, utf-8")
      << dropOdd << QByteArray(text).replace("\r\n", "\n") << true;
  // LF breaks read but CR LF written: every break differs from the one written.
  QTest::newRow("lines removed, CR LF written")
      << QStringList{"--eol", "crlf"} + dropOdd << asciiLf << true;
  // Lines ending in "1" get LF among the CR LF lines.
  QTest::newRow("lines removed, breaks mixed")
      << dropOdd << QByteArray(ascii).replace("1 #x  \r\n", "1 #x  \n") << true;
  // Lines ending in "2" get a lone CR among the LF lines.
  QTest::newRow("lines removed, lone CRs among LFs")
      << dropOdd << QByteArray(asciiLf).replace("2 #x  \n", "2 #x  \r") << true;
  // sort is not line-wise, so trim after it cannot run piece-wise either.
  QTest::newRow("a line-wise step after one that is not")
      << toOut + QStringList{"sort", "+", "trim"} << text << false;

  // Reversed a piece at a time, read from the end.
  const QByteArray lf = QByteArray(text).replace("\r\n", "\n");
  const qsizetype piece = kReadPieceSize / 4; // what the reader reads at a time
  const QStringList reverse = toOut + QStringList{"reverse"};
  QTest::newRow("reverse, CR LF") << reverse << text << true;
  QTest::newRow("reverse, no final break") << reverse << lf.chopped(1) << true;
  QTest::newRow("reverse, a final empty line") << reverse << QByteArray(lf + "\n") << true;
  // Every break is a lone CR.
  QTest::newRow("reverse, lone CRs") << reverse << QByteArray(lf).replace('\n', '\r') << true;
  QTest::newRow("reverse, one line") << reverse << QByteArray("only\n") << true;
  QTest::newRow("reverse, empty file") << reverse << QByteArray() << true;
  QTest::newRow("reverse, windows-1252") << reverse << cp1252 << true;
  QTest::newRow("reverse, utf-8 with a mark")
      << reverse << QByteArray("\xEF\xBB\xBF" + text) << true;
  // The mark's bytes are text that ends the result: the beginning tells it is not UTF-8.
  QTest::newRow("reverse, a mark, then not utf-8 far down")
      << reverse << QByteArray("\xEF\xBB\xBF" + text + "\xFF\n") << true;
  // With 1000 "a", CR LF, then piece - 1 "b", a piece of that size counted back from the end
  // begins on the LF, between the CR and the LF.
  QTest::newRow("reverse, a piece starting inside a CR LF")
      << reverse << QByteArray(QByteArray(1000, 'a') + "\r\n" + QByteArray(piece - 1, 'b')) << true;
  // A line three pieces long must be put back together before it is reversed.
  QTest::newRow("reverse, a line longer than a piece")
      << reverse << QByteArray("a\n" + QByteArray(3 * piece, 'b') + "\nc\n") << true;
  QTest::newRow("reverse + trim, CR written")
      << toOut + QStringList{"--eol", "crlf", "reverse", "+", "trim"} << lf << true;
  QTest::newRow("trim + reverse + lines removed")
      << toOut + QStringList{"trim", "+", "reverse", "+", "delete-lines-by-regex", "--regex", "caf"}
      << text << true;
  QTest::newRow("reverse in place")
      << QStringList{"-i", "IN", "--in-place", "reverse"} << text << true;
  // 1: and 1:60000 both cover all 60000 lines, so the ranges do not stop piece-wise running.
  QTest::newRow("reverse, a range of every line")
      << toOut + QStringList{"-r", "1:", "reverse", "+", "upper-case", "--range", "1:60000"} << text
      << true;
  // The range 2: leaves one line out, and this run goes whole.
  QTest::newRow("reverse, a range of some lines")
      << toOut + QStringList{"reverse", "+", "upper-case", "--range", "2:"} << text << false;
  QTest::newRow("reversed twice") << toOut + QStringList{"reverse", "+", "reverse"} << text
                                  << false;
  QTest::newRow("reverse, then a step that is not line-wise")
      << toOut + QStringList{"reverse", "+", "number"} << text << false;
  // Without -o the result goes to standard output, and the run is whole.
  QTest::newRow("to standard output") << QStringList{"-i", "IN", "trim"} << text << false;

  // Numbers go on from piece to piece, as the whole run counts them.
  QTest::newRow("number, width and TAB")
      << toOut + QStringList{"number", "--width", "6", "--suffix", "\t"} << text << true;
  // Counting down by 7 from 5 passes zero at once, so negative hexadecimal numbers run through
  // most pieces.
  QTest::newRow("number down in hexadecimal, on the right")
      << toOut + QStringList{"number",  "--start", "5",       "--increment", "7", "--decrement",
                             "--radix", "16",      "--right", "--prefix",    "["}
      << text << true;
  // Binary numbers at width 40 on a range whose ends fall inside pieces, starting at -3.
  QTest::newRow("number a range that begins and ends inside pieces")
      << toOut + QStringList{"-r",      "12345:45678", "number",  "--start", "-3",
                             "--radix", "2",           "--width", "40"}
      << text << true;
  // The second number, 2147480000 + 100000 = 2147580000, is already past 2147483647, so the
  // piece-wise run must wrap exactly where the whole run does.
  QTest::newRow("numbers past 32 bits wrap")
      << toOut + QStringList{"number", "--start", "2147480000", "--increment", "100000"} << text
      << true;
  // A negative increment with --decrement, and a negative width, must also give the same result
  // both ways.
  QTest::newRow("numbers below zero, negative increment")
      << toOut + QStringList{"number",      "--start",     "-2147483000", "--increment",
                             "-2147483647", "--decrement", "--width",     "-5"}
      << text << true;
  // The first numbering counts the lines left after the deletion; the second, by 3, runs after
  // trim.
  QTest::newRow("number the lines left, twice") << toOut + QStringList{"delete-lines-by-regex",
                                                                       "--regex",
                                                                       "[13579] ",
                                                                       "+",
                                                                       "number",
                                                                       "+",
                                                                       "trim",
                                                                       "+",
                                                                       "number",
                                                                       "--increment",
                                                                       "3"}
                                                << text << true;
  // Numbering last writes the number texts beside the lines, which the writer checks as lines.
  QTest::newRow("number windows-1252 with a prefix it has")
      << toOut + QStringList{"number", "--prefix", "\u00e9", "--right"} << cp1252 << true;
  // Windows-1252 has no form for this prefix, so the run falls back to whole.
  QTest::newRow("number windows-1252 with a prefix it lacks")
      << toOut + QStringList{"number", "--prefix", "\u2192"} << cp1252 << false;
  // A break inside the suffix would split lines; the input is the first 100000 bytes with the
  // UTF-8 word made ASCII.
  QTest::newRow("number lines after the first with a line break in the suffix")
      << toOut + QStringList{"-r", "2:", "number", "--suffix", "a\nb"}
      << QByteArray(text.left(100'000)).replace("\xC3\xA9", "e") << false;
  // Written in Windows-1252 at the start of the first line, this prefix would read back as a mark.
  QTest::newRow("number, the first line would read as a mark")
      << toOut + QStringList{"number", "--prefix", "\u00ff\u00fe"} << cp1252 << false;
  // A line twice kReadPieceSize long is longer than the writer's buffer.
  QTest::newRow("number a line longer than the writer's room, CR LF written")
      << toOut + QStringList{"--eol", "crlf", "-r", "2:", "number", "--right", "--width", "3"}
      << QByteArray("a\n" + QByteArray(2 * kReadPieceSize, 'b') + "\nc\n") << true;
  // Width 20000 is refused by the engine, and the run goes whole to report it.
  QTest::newRow("number too large for the engine")
      << toOut + QStringList{"number", "--width", "20000"} << text << false;

  // The lines joined into one, written piece after piece.
  QTest::newRow("unparse") << toOut + QStringList{"unparse", "--delimiter", ","} << text << true;
  QTest::newRow("unparse after lines removed, empty lines kept")
      << toOut + QStringList{"delete-lines-by-regex",
                             "--regex",
                             "[13579] ",
                             "--action",
                             "clear",
                             "+",
                             "unparse",
                             "--delimiter",
                             "<=>"}
      << text << true;
  // Every line holds "line", so the join has nothing to write.
  QTest::newRow("unparse, every line removed")
      << toOut + QStringList{"delete-lines-by-regex", "--regex", "line", "+", "unparse",
                             "--delimiter",           ","}
      << text << true;
  QTest::newRow("unparse one line, no line break")
      << toOut + QStringList{"unparse", "--delimiter", ","} << QByteArray("x") << true;
  QTest::newRow("unparse windows-1252")
      << toOut + QStringList{"unparse", "--delimiter", ""} << cp1252 << true;
  // A delimiter holding a break would create new lines, so the run goes whole.
  QTest::newRow("unparse, a delimiter with a line break")
      << toOut + QStringList{"unparse", "--delimiter", "a\nb"} << text << false;
  QTest::newRow("unparse from a line on")
      << toOut + QStringList{"-r", "5:", "unparse", "--delimiter", ","} << text << true;
  // Lines before and after the range are written around the single joined line.
  QTest::newRow("unparse a range across pieces, lines before and after")
      << toOut + QStringList{"-r", "100:50000", "unparse", "--delimiter", ";;"} << text << true;
  // The range 7:9 lies inside the first piece.
  QTest::newRow("unparse a range inside a piece")
      << toOut + QStringList{"-r", "7:9", "upper-case", "+", "unparse", "--delimiter", ","} << text
      << true;
  QTest::newRow("unparse, then another step")
      << toOut + QStringList{"unparse", "--delimiter", ",", "+", "trim"} << text << false;
  // Windows-1252 lines that are not UTF-8 alone, but are joined: pieces end inside a sequence.
  QByteArray utf8Joined;
  // 399999 one-byte lines cycle through three bytes; 399999 = 3 × 133333, so joining them with ""
  // gives whole three-byte sequences, and pieces can end inside one.
  for (int i = 0; i < 399'999; ++i)
    utf8Joined += "\xE0\xA0\x80"[i % 3] + QByteArray("\n");
  QTest::newRow("unparse into utf-8 across pieces")
      << toOut + QStringList{"unparse", "--delimiter", ""} << utf8Joined << false;
  // The first piece is one character; the second completes what looks like a UTF-8 mark.
  QTest::newRow("unparse into a mark across pieces")
      << toOut + QStringList{"unparse", "--delimiter", ""}
      << QByteArray("\xEF\n\xBB\xBF" + QByteArray(300'000, 'a') + "\n") << false;
}

// Piggyback reads the source beside the document, a piece at a time, as the whole run reads it.
void TstCli::lineWiseWithSourceAsWholeRun_data() {
  // Each row gives a command, a document and a source, and whether the run went piece-wise.
  QTest::addColumn<QStringList>("args"); // IN, OUT and SRC name the files
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QByteArray>("source");
  QTest::addColumn<bool>("lineWise"); // whether it ran a piece at a time

  QByteArray text, lf;
  for (int i = 0; i < 60'000; ++i) {
    // The document has CR LF breaks, and every ninth line carries a UTF-8 word.
    text += "line " + QByteArray::number(i) + (i % 9 == 0 ? " caf\xC3\xA9" : "") + "\r\n";
    // The source has LF breaks and numbers that differ from the document's, so misaligned lines
    // would show.
    lf += "|src " + QByteArray::number(i * 7) + "\n";
  }
  QByteArray cp1252 = lf;
  // Changing "src" puts one non-UTF-8 byte on every source line, so the source reads as
  // Windows-1252.
  cp1252.replace(QByteArray("src"), QByteArray("s\xE9"
                                               "c"));
  QByteArray utf16("\xFF\xFE");
  // Each of the eight characters gets a zero byte after it, giving UTF-16 LE after its mark.
  for (const char c : QByteArray("|a\r\n|b\r\n"))
    utf16 += QByteArray(1, c) + '\0';
  const QStringList piggyback{"-i", "IN", "-o", "OUT", "-s", "SRC", "piggyback"};
  QTest::newRow("the same text") << piggyback << text << text << true;
  // 20000 bytes of source cover only part of the document's lines.
  QTest::newRow("fewer source lines") << piggyback << text << lf.left(20'000) << true;
  // A shorter document meets a longer source without a final break.
  QTest::newRow("more source lines, without a last break")
      << piggyback << text.left(300'000) << lf.chopped(1) << true;
  QTest::newRow("more source lines, the range to the end")
      << QStringList{"-r", "100:"} + piggyback << text.left(300'000) << lf << true;
  // A range that ends at 2000 with source lines left over goes whole.
  QTest::newRow("more source lines, the range ends before")
      << QStringList{"-r", "100:2000"} + piggyback << text << lf << false;
  QTest::newRow("more source lines, then another step")
      << piggyback + QStringList{"+", "trim"} << text.left(300'000) << lf << false;
  // Other steps after piggyback still allow piece-wise running here.
  QTest::newRow("fewer source lines, then other steps")
      << piggyback + QStringList{"+", "number", "+", "piggyfront"} << text << lf.left(9'000)
      << true;
  QTest::newRow("source windows-1252") << piggyback << text << cp1252 << true;
  QTest::newRow("piggyfront a range inside pieces, fewer source lines")
      << QStringList{"-i", "IN", "-o", "OUT", "-s", "SRC", "-r", "30000:45000", "piggyfront"}
      << text << lf.left(90'000) << true;
  QByteArray textCp1252 = text;
  textCp1252.replace(QByteArray("\xC3\xA9"), QByteArray("\xE9"));
  QTest::newRow("both windows-1252") << piggyback << textCp1252 << cp1252 << true;
  // An arrow inserted into the source has no Windows-1252 form, while the document is
  // Windows-1252, so the run goes whole.
  QTest::newRow("a source line windows-1252 lacks")
      << piggyback << textCp1252 << QByteArray(lf).insert(5000, "\xE2\x86\x92") << false;
  // The document's first line is empty and the source's first text starts with U+FEFF, so the
  // joined first line would read back as a mark.
  QTest::newRow("the first line would read as a mark")
      << piggyback << QByteArray("\r\n" + text) << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\n" + lf)
      << false;
  QTest::newRow("source with a mark, then not utf-8")
      << piggyback << text << QByteArray("\xEF\xBB\xBF" + lf + "\xFF") << true;
  QTest::newRow("source utf-16") << piggyback << text << utf16 << false;
  QTest::newRow("source empty") << piggyback << text << QByteArray() << true;
  QTest::newRow("document empty") << piggyback << QByteArray() << lf << true;
  // SRC is a file, so "SRC/none" names nothing; it also stays a relative path, since it is not an
  // exact placeholder.
  QTest::newRow("source missing") << QStringList{"-i", "IN",       "-o",       "OUT",
                                                 "-s", "SRC/none", "piggyback"}
                                  << text << lf << false;
  // trim does not read the source, so a given source keeps the run whole.
  QTest::newRow("source given to a step that does not read it")
      << QStringList{"-i", "IN", "-o", "OUT", "-s", "SRC", "trim"} << text << lf << false;
}

void TstCli::lineWiseWithSourceAsWholeRun() {
  QFETCH(QStringList, args);
  QFETCH(QByteArray, input);
  QFETCH(QByteArray, source);
  QFETCH(bool, lineWise);
  CompareLineWiseRun(args, input, source, lineWise);
}

void TstCli::lineWiseRunAsWholeRun() {
  QFETCH(QStringList, args);
  QFETCH(QByteArray, input);
  QFETCH(bool, lineWise);
  CompareLineWiseRun(args, input, {}, lineWise);
}

// A FIFO's bytes can be read once only: a step that could run on a file a piece at a time reads
// the FIFO whole, once.
void TstCli::fifoInputIsReadOnce() {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("in");
  const QString out = dir.filePath("out.txt");
  // The input is a FIFO; its bytes vanish once read, so a second pass would find nothing.
  QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // 400000 bytes is more than a pipe holds, so the writer blocks until the tool reads.
  const QByteArray text = QByteArray("abc\n").repeated(100'000);
  // If the tool closed the FIFO before reading it all, the writer would get SIGPIPE. Ignoring the
  // signal turns that into a failed write, which the check on written catches, instead of killing
  // the test process.
  const auto previous = ::signal(SIGPIPE, SIG_IGN);
  qint64 written = -1;
  // Opening for writing blocks until the tool opens the FIFO for reading, so the open happens on
  // its own thread.
  std::thread writer([&] {
    QFile f(fifo);
    if (f.open(QIODevice::WriteOnly))
      written = f.write(text);
  });
  const TRun run = RunTool({"-i", fifo, "-o", out, "upper-case"});
  writer.join();
  ::signal(SIGPIPE, previous);
  QCOMPARE(run.exitCode, 0);
  // Every byte was accepted, so the tool read the FIFO through to its end.
  QCOMPARE(written, text.size());
  QVERIFY(ReadBytes(out) == QByteArray("ABC\n").repeated(100'000));
}

void TstCli::listShowsEveryStep() {
  // The expected names in their listed order; a step added to the table must be added here too.
  const QStringList steps{"trim",
                          "ltrim",
                          "rtrim",
                          "lshave",
                          "rshave",
                          "delete-eol",
                          "delete-fol",
                          "prefix",
                          "suffix",
                          "no-char",
                          "delete",
                          "compact",
                          "single-char",
                          "double-char",
                          "half-char",
                          "indent",
                          "undent",
                          "double-tab",
                          "half-tab",
                          "fixed-tab",
                          "inflate",
                          "inflate-pattern",
                          "justify",
                          "ruler",
                          "upper-case",
                          "lower-case",
                          "toggle-case",
                          "mixed-case",
                          "sort",
                          "shuffle",
                          "reverse",
                          "swap",
                          "rotate",
                          "duplicate",
                          "no-dupes",
                          "keep-unique",
                          "keep-multiples",
                          "keep-all-multiples",
                          "parse",
                          "unparse",
                          "unparse2",
                          "unparse-ex",
                          "merge",
                          "piggyback",
                          "piggyfront",
                          "isolate-token",
                          "delete-token",
                          "copy-token",
                          "cut-token",
                          "insert-token",
                          "align",
                          "align-all",
                          "substring",
                          "replace",
                          "batch-replace",
                          "delete-lines-by-interval",
                          "delete-lines-by-match",
                          "delete-lines-by-regex",
                          "number",
                          "expand-template"};
  const TRun r = RunTool({"--list"});
  QCOMPARE(r.exitCode, 0);
  QStringList listed;
  for (const QString &line : QString::fromUtf8(r.out).split(u'\n')) {
    // Step lines are indented exactly two spaces; deeper lines, such as option lines, are skipped,
    // and the first word is the name.
    if (line.startsWith(QStringLiteral("  ")) && !line.startsWith(QStringLiteral("   ")))
      listed << line.simplified().section(u' ', 0, 0);
  }
  // The same names in the same order, with none extra and none missing.
  QCOMPARE(listed, steps);
  for (const TStepDef &def : StepTable()) // each step's line: its name, then its description
    QVERIFY(r.out.contains(QString(QStringLiteral("  ") +
                                   QString::fromStdString(def.name).leftJustified(25) + u' ' +
                                   def.description + u'\n')
                               .toUtf8()));
  // Integer options show their default and their bounds.
  QVERIFY(r.out.contains("--count N (1; 0 or more)"));
  // Choice options show their choices and their default.
  QVERIFY(r.out.contains("--type left|right|center (left)"));

  const TRun version = RunTool({"--version"});
  QCOMPARE(version.exitCode, 0);
  // The whole output is one line: the name, a three-part version, and a break.
  QVERIFY2(QRegularExpression(QStringLiteral("^strandmill-cli \\d+\\.\\d+\\.\\d+\n$"))
               .match(QString::fromUtf8(version.out))
               .hasMatch(),
           version.out.constData());
  QCOMPARE(RunTool({"--help"}).exitCode, 0);
}

// Every row of the step table parses its options (each given once) and reaches the engine with
// them: a misspelt option name in a step's call would surface here as an internal error.
void TstCli::everyStepRunsWithItsOptions() {
  // Each step runs in-process with every option it declares, each given once with a value its kind
  // accepts.
  for (const TStepDef &def : StepTable()) {
    std::vector<std::string> words;
    for (const TStepOption &o : def.options) {
      words.push_back(o.name);
      switch (o.kind) {
      case TOptionKind::Flag:
        break;
      case TOptionKind::Integer:
        // The value is max(min, 1): it meets the lower bound and is never 0.
        words.push_back(std::to_string(qMax<qint64>(o.min, 1)));
        break;
      case TOptionKind::Choice:
        words.push_back(o.choices.front());
        break;
      case TOptionKind::Char:
        words.push_back("x");
        break;
      case TOptionKind::Text:
        words.push_back("=");
        break;
      case TOptionKind::TextList:
        // The list options need values in their own syntax: "[1][1]" for --pattern and "[=][1]"
        // for --rule.
        words.push_back(o.name == "--pattern" ? "[1][1]" : o.name == "--rule" ? "[=][1]" : "1");
        break;
      }
    }
    // sort refuses --numeric with --natural: drop the second key.
    if (def.name == "sort")
      words.erase(std::find(words.begin(), words.end(), "--natural"));
    // Parsing must accept the words built above.
    const TStepArgs args = ParseStepOptions(def, words);
    TTTSEngine engine;
    // The two lines contain "=", which is the value given to text options.
    QStringList lines{"a=1", "b=2"};
    QString source = QStringLiteral("x=y\r\n");
    engine.SetStrings(&lines);
    // Text the step sends to the clipboard becomes the source, so steps that write the source have
    // somewhere to put it.
    engine.SetClipboardProc([&source](const QString &text) { source = text; });
    TStepContext context{engine, lines, TRange{0, 1}, source};
    try {
      def.run(context, args);
    } catch (const TError &e) {
      QVERIFY2(!e.Message().startsWith(QStringLiteral("Internal error")), def.name.c_str());
    }
  }
}

// Every step has a description in plain words, an example and a meaning for each option: a step
// added without them is listed here by name.
void TstCli::everyStepIsDescribed() {
  // Joining StepTableProblems() and comparing the result with an empty string prints every problem
  // in the failure message.
  QCOMPARE(StepTableProblems().join(u'\n'), QString());
  // Descriptions must not mention "TTS".
  for (const TStepDef &def : StepTable())
    QVERIFY2(!def.description.contains(QStringLiteral("TTS")), def.name.c_str());
}

void TstCli::stepHelp_data() {
  QTest::addColumn<QString>("step");
  QTest::addColumn<QStringList>("fragments");
  // The example shows the printf command and its output, each line indented two spaces.
  QTest::newRow("no options") << "trim"
                              << QStringList{"Usage: strandmill-cli [GLOBAL OPTIONS] trim [+ STEP",
                                             "\nRemove blanks and control codes at both ends.\n",
                                             "  $ printf '  a  \\n\\tb \\n' | strandmill-cli trim\n"
                                             "  a\n  b\n"};
  QTest::newRow("bounded number") << "lshave"
                                  << QStringList{
                                         "lshave [OPTIONS]",
                                         "  --count N (1; 0 or more)\n      how many characters",
                                         "strandmill-cli lshave --count 2\n  cd\n  z\n"};
  QTest::newRow("choices and a character")
      << "justify"
      << QStringList{"  --type left|right|center (left)\n      where the text goes",
                     "  --pad C (space)\n"};
  // The meaning of --instance is shared with other steps and must still appear for this one.
  QTest::newRow("shared option meaning")
      << "delete-eol" << QStringList{"  --instance N (1; 1 to 1000000000)\n      which occurrence"};
  // A step that needs a source shows a command that writes source.txt first.
  QTest::newRow("source file")
      << "merge"
      << QStringList{"  $ printf 'X\\nY\\n' > source.txt\n  $ printf 'a\\nb\\nc\\n' | "
                     "strandmill-cli -s source.txt merge --type iterative-insert\n"};
  QTest::newRow("repeatable text")
      << "delete-lines-by-match"
      << QStringList{"--text TEXT (required; repeatable)", "--text '#' --text ';'"};
}

// STEP --help explains the step in words, with its options and an example, and succeeds
// wherever it stands among the step's options.
void TstCli::stepHelp() {
  QFETCH(QString, step);
  QFETCH(QStringList, fragments);
  for (const QStringList &args :
       {QStringList{step, "--help"}, QStringList{"trim", "+", step, "-h"}}) {
    const TRun r = RunTool(args);
    QCOMPARE(r.exitCode, 0);
    const QString out = QString::fromUtf8(r.out);
    for (const QString &fragment : fragments)
      QVERIFY2(out.contains(fragment), qPrintable(out));
    // The first five lines of the help must not mention "TTS".
    QVERIFY2(!out.section(u'\n', 0, 4).contains(QStringLiteral("TTS")), qPrintable(out));
  }
}

void TstCli::everyExampleRunsAsShown_data() {
  QTest::addColumn<QString>("step");
  // One row per step in the table, named after the step.
  for (const TStepDef &def : StepTable())
    QTest::newRow(def.name.c_str()) << QString::fromStdString(def.name);
}

// The example of STEP --help, run in a shell as shown, prints what the help says it prints.
void TstCli::everyExampleRunsAsShown() {
  QFETCH(QString, step);
  const TStepDef *def = FindStep(step.toStdString());
  // A name that the table lists but FindStep cannot find fails here.
  QVERIFY(def);
  QTemporaryDir dir;
  const QString script = StepExampleScript(def->example);
  // The script's next-to-last part split by newlines must appear in the help, after two spaces and
  // "$ ".
  QVERIFY2(RunTool({step, "--help"})
               .out.contains(QString(u"  $ " + script.section(u'\n', -2, -2)).toUtf8()),
           qPrintable(script));
  // With set -e and pipefail, any failing command, even one inside a pipe, fails the script.
  const TRun r = RunShell(QStringLiteral("set -e -o pipefail\n") + script, dir.path());
  QVERIFY2(r.exitCode == 0, r.err.constData());
  QVERIFY2(r.err.isEmpty(), r.err.constData());
  // Standard output must equal the example's stated output byte for byte.
  QCOMPARE(r.out, QByteArray::fromStdString(def->example.output));
}

// The script names every step and every option of every step, and the global options that
// --help lists.
void TstCli::completionKnowsEveryStepAndOption() {
  const TRun r = RunTool({"--completion", "bash"});
  QCOMPARE(r.exitCode, 0);
  const QString script = QString::fromUtf8(r.out);
  for (const TStepDef &def : StepTable()) {
    // Each step has a case branch of the form 'name') echo ….
    QVERIFY2(script.contains(u'\'' + QString::fromStdString(def.name) + QStringLiteral("') echo ")),
             def.name.c_str());
    for (const TStepOption &o : def.options)
      QVERIFY2(script.contains(QRegularExpression(
                   QStringLiteral("\n    '%1'\\) echo '[^']*%2[ ']")
                       .arg(QString::fromStdString(def.name), QString::fromStdString(o.name)))),
               (def.name + ' ' + o.name).c_str());
  }
  const QString help = QString::fromUtf8(RunTool({"--help"}).out);
  // Global options are the help lines indented two spaces, with an optional short form "-x, "
  // before the long name.
  const QRegularExpression globalOption(QStringLiteral("^  (-\\w, )?(--[a-z-]+)"),
                                        QRegularExpression::MultilineOption);
  for (auto m = globalOption.globalMatch(help); m.hasNext();) {
    const QString name = m.next().captured(2);
    // Every global option must appear in the _strandmill_cli_globals list.
    QVERIFY2(script.contains(QRegularExpression(
                 QStringLiteral("_strandmill_cli_globals='[^']*%1[ ']").arg(name))),
             qPrintable(name));
  }
}

void TstCli::completion_data() {
  // Each row gives a command line, with the cursor at its end, and the sorted words bash must
  // offer.
  QTest::addColumn<QString>("line");
  QTest::addColumn<QStringList>("words");
  QTest::newRow("step name") << "strandmill-cli tr" << QStringList{"trim"};
  QTest::newRow("global option") << "strandmill-cli --e" << QStringList{"--eol"};
  QTest::newRow("global option's words") << "strandmill-cli --eol c" << QStringList{"crlf"};
  // "notes.txt" exists in the folder that completion() prepares.
  QTest::newRow("file name") << "strandmill-cli -i no" << QStringList{"notes.txt"};
  QTest::newRow("step after global options")
      << "strandmill-cli -i notes.txt -r 2:3 --in-place upper" << QStringList{"upper-case"};
  // After a step, "--" offers that step's options and --help, not global options.
  QTest::newRow("step's options") << "strandmill-cli justify --"
                                  << QStringList{"--help", "--pad", "--type"};
  QTest::newRow("choice") << "strandmill-cli justify --type c" << QStringList{"center"};
  // "3" is taken as --count's value, not as a word to complete.
  QTest::newRow("value skipped") << "strandmill-cli lshave --count 3 --"
                                 << QStringList{"--count", "--help"};
  // After a complete option and its value, "+" for the next step is offered too.
  QTest::newRow("after the options")
      << "strandmill-cli lshave --count 3 " << QStringList{"+", "--count", "--help"};
  QTest::newRow("next step") << "strandmill-cli trim + low" << QStringList{"lower-case"};
  // After "+" only steps and their options follow, so "--" offers nothing.
  QTest::newRow("no global options after +") << "strandmill-cli trim + --" << QStringList{};
  // A free text value has no words to offer.
  QTest::newRow("free value") << "strandmill-cli prefix --text " << QStringList{};
  // A quoted value, or one with an escaped space, is one word however many spaces it holds.
  QTest::newRow("double-quoted file")
      << "strandmill-cli -i \"my file.txt\" tr" << QStringList{"trim"};
  QTest::newRow("single-quoted file")
      << "strandmill-cli -s 'my file.txt' -i no" << QStringList{"notes.txt"};
  QTest::newRow("escaped space") << "strandmill-cli -i my\\ file.txt tr" << QStringList{"trim"};
  QTest::newRow("quoted delimiter")
      << "strandmill-cli parse --delimiter ' + ' --a" << QStringList{"--action"};
  // a' + '"b c" is one word, so the " + " inside the quotes is not taken as a step separator.
  QTest::newRow("quotes inside a word")
      << "strandmill-cli prefix --text a' + '\"b c\" " << QStringList{"+", "--help", "--text"};
  QTest::newRow("empty quoted value")
      << "strandmill-cli prefix --text '' " << QStringList{"+", "--help", "--text"};
  // An open quote completes to the name that holds a space.
  QTest::newRow("file name in an open quote")
      << "strandmill-cli -i \"my f" << QStringList{"my file.txt"};
}

// The completion as bash runs it, on the command line up to the cursor.
void TstCli::completion() {
  QFETCH(QString, line);
  QTemporaryDir dir;
  // These two files are what file-name rows complete against.
  WriteBytes(dir.filePath("notes.txt"), "a\n");
  WriteBytes(dir.filePath("my file.txt"), "b\n");
  // The script loads the completion, sets COMP_LINE to $1 and COMP_POINT to its length (the cursor
  // at the end), calls the function, and prints COMPREPLY one word per line, sorted so the order
  // is fixed.
  const TRun r = RunShell(QStringLiteral("source <(strandmill-cli --completion bash)\n"
                                         "complete -p strandmill-cli >/dev/null\n"
                                         "COMP_LINE=$1 COMP_POINT=${#1}\n"
                                         "_strandmill_cli\n"
                                         "printf '%s\\n' \"${COMPREPLY[@]}\" | sort"),
                          dir.path(), {line});
  QVERIFY2(r.exitCode == 0, r.err.constData());
  // Empty parts are skipped, so an empty reply gives an empty list.
  QTEST(QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts), "words");
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
