// SPDX-License-Identifier: MIT
// The active filter in the window (and the CLI giving the same results), and the Sort dialog.
#include "dialogs/frmsortunit.h"
#include "dialogs/spineditunit.h"
#include "mainwindow/windowfilter.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace {

/// The lines the CLI makes of `lines` with these arguments (LF line ends).
QStringList CliResult(const QStringList &args, const QStringList &lines) {
  // Starts the CLI, feeds it the lines joined with LF and ended by one more LF, then reads
  // everything it wrote to standard output, waiting at most 60 seconds for it to finish.
  QProcess cli;
  cli.start(QStringLiteral(STRANDMILL_CLI_PATH), args);
  // A CLI that cannot start yields a one-item marker list, so the caller's QCOMPARE fails and
  // shows the marker instead of hanging.
  if (!cli.waitForStarted())
    return {"<cli did not start>"};
  cli.write((lines.join(u'\n') + u'\n').toUtf8());
  // Closing the write channel ends the CLI's input; without it the CLI would wait for more lines
  // until the timeout.
  cli.closeWriteChannel();
  cli.waitForFinished(60'000);
  QString out = QString::fromUtf8(cli.readAllStandardOutput());
  // Drops the final LF so split gives no empty last item, e.g. "a\nb\n" becomes "a\nb" and then
  // {"a", "b"}.
  out.chop(1);
  return out.split(u'\n');
}

// The cast assumes Create returns a text-match condition; the text is set before the condition
// joins the filter.
void AddMatch(TSelectionFilter &filter, const QString &text) {
  const TFilterConditionRef condition = TTextMatchFilterCondition::Create();
  static_cast<TTextMatchFilterCondition &>(*condition).SetText(text);
  filter.Add(condition);
}

// Every listed index goes into one interval condition, so {0, 1, 2, 3} makes a single condition
// covering those lines.
void AddIndices(TSelectionFilter &filter, const QList<qint32> &indices) {
  const TFilterConditionRef condition = TIntervalFilterCondition::Create();
  for (const qint32 index : indices)
    static_cast<TIntervalFilterCondition &>(*condition).Intervals().Add(index);
  filter.Add(condition);
}

// The spaces around each line make Trim and Prefix visible, and "A3" checks that the match ignores
// case.
const QStringList kLines{" a1 ", " b2 ", " A3 ", " c4 ", " a5 "};

} // namespace

class TestFilterSort : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Each row gives the window command, the answers to its questions, the matching CLI arguments,
  // and the lines expected from both.
  void activeFilterNarrowsPerLineCommands_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QStringList>("cliStep");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("trim") << "Trim" << QVariantList{} << QStringList{"trim"}
                          << QStringList{"a1", " b2 ", "A3", " c4 ", " a5 "};
    QTest::newRow("prefix") << "Prefix" << QVariantList{">"} << QStringList{"prefix", "--text", ">"}
                            << QStringList{"> a1 ", " b2 ", "> A3 ", " c4 ", " a5 "};
    // Only " a1 " and " A3 " pass the filter, so they get 0 and 1; " a5 " holds "a" but lies
    // outside the interval.
    QTest::newRow("numbering counts passing lines only")
        << "Number" << QVariantList{QVariant::fromValue(TNumberLinesAnswer{})}
        << QStringList{"number", "--start", "0"}
        << QStringList{"0 a1 ", " b2 ", "1 A3 ", " c4 ", " a5 "};
  }

  // Filter: lines 0 to 3 that hold "a" (any case), marks on lines 0 to 3. The CLI with the same
  // filter and range gives the same lines.
  void activeFilterNarrowsPerLineCommands() {
    QFETCH(QString, id);
    QFETCH(QVariantList, answers);
    QFETCH(QStringList, cliStep);
    QFETCH(QStringList, expected);
    TWindowFixture f;
    f.Load(kLines);
    TSelectionFilter &filter = TWindowFilter::Of(f.Window).Filter();
    AddMatch(filter, "a");
    AddIndices(filter, {0, 1, 2, 3});
    // With AND, a line must pass both conditions, which is why " a5 " stays unchanged in every
    // row.
    filter.SetCriteriaOperator(coAND);
    f.Window.Execute(QStringLiteral("FilterActive"));
    f.Mark({0, 3});
    f.RunAndCheck(id, answers, QString(), {expected, true, true, {}});
    QCOMPARE(CliResult(QStringList{"-r", "1:4", "--filter-match", "a", "--filter-interval",
                                   "0,1,2,3", "--filter-and"} +
                           cliStep,
                       kLines),
             expected);
  }

  void filterIsKeptAndShownInTheStatusBar() {
    TWindowFixture f;
    f.Load(kLines);
    AddMatch(TWindowFilter::Of(f.Window).Filter(), "b");
    auto *status = f.Window.statusBar()->findChild<QLabel *>(QStringLiteral("FilterStatus"));
    QVERIFY(status != nullptr);
    // A filter that holds a condition but is not active leaves the label hidden.
    QVERIFY(!status->isVisible());
    // The editor shows the window's filter; OK keeps what it holds.
    f.Questions.Answer(true);
    f.Window.Execute(QStringLiteral("EditFilter"));
    QCOMPARE(f.Questions.Last().text, QStringLiteral("MATCH: Location=Anywhere, AnyCase, Text=b"));
    QCOMPARE(TWindowFilter::Of(f.Window).Filter().Count(), 1);

    f.Window.Execute(QStringLiteral("FilterActive"));
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QStringLiteral("Filter active"));
    // Only " b2 " passes the filter, so it is the one line upper-cased.
    f.Window.Execute(QStringLiteral("UpperCase"));
    QCOMPARE(f.Window.Lines(), (QStringList{" a1 ", " B2 ", " A3 ", " c4 ", " a5 "}));

    // Running FilterActive a second time turns the filter off, so the next Upper Case reaches
    // every line.
    f.Window.Execute(QStringLiteral("FilterActive"));
    QVERIFY(!status->isVisible());
    f.Window.Execute(QStringLiteral("UpperCase"));
    QCOMPARE(f.Window.Lines(), (QStringList{" A1 ", " B2 ", " A3 ", " C4 ", " A5 "}));
  }

  // Rows whose command asks a question first carry a true answer, so the refusal comes after the
  // question is met.
  void otherCommandsRefuse_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariantList>("answers");
    QTest::newRow("sort button") << "Sort" << QVariantList{};
    QTest::newRow("sort dialog") << "SortOptions" << QVariantList{true};
    QTest::newRow("delete") << "Delete" << QVariantList{};
    QTest::newRow("justify") << "Justify" << QVariantList{true};
    QTest::newRow("cut") << "Cut" << QVariantList{};
  }

  // A refused command names the filter, changes nothing and records nothing.
  void otherCommandsRefuse() {
    QFETCH(QString, id);
    QFETCH(QVariantList, answers);
    TWindowFixture f;
    f.Load(kLines);
    AddMatch(TWindowFilter::Of(f.Window).Filter(), "a");
    f.Window.Execute(QStringLiteral("FilterActive"));
    // The frame count taken here shows whether the refused command added anything to the history.
    const qint32 frames = f.Frames();
    for (const QVariant &answer : answers)
      f.Questions.Answer(answer);
    f.Window.Execute(id);
    QCOMPARE(f.Window.Lines(), kLines);
    QCOMPARE(f.Frames(), frames);
    QCOMPARE(f.Questions.Messages().size(), 1);
    QVERIFY2(f.Questions.Messages().constFirst().contains(TWindowFilter::kName),
             qPrintable(f.Questions.Messages().constFirst()));
  }

  void sortDialog_data() {
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    TSortAnswer numeric;
    numeric.options.key = TSortKey::Numeric;
    numeric.options.descending = true;
    // "x" is not a number and ends up after the numeric lines.
    QTest::newRow("numeric descending")
        << QVariant::fromValue(numeric) << QStringList{"2", "-1", "10", "x"}
        << QStringList{"10", "2", "-1", "x"};
    TSortAnswer field;
    field.options.key = TSortKey::Natural;
    field.options.fieldDelimiter = "=";
    field.options.field = 1;
    // The sort uses the text after "=", so v9 comes before v10; "c" has no such field and comes
    // first.
    QTest::newRow("natural by field")
        << QVariant::fromValue(field) << QStringList{"a=v10", "b=v9", "c"}
        << QStringList{"c", "b=v9", "a=v10"};
    TSortAnswer shuffle;
    shuffle.shuffle = true;
    shuffle.seed = 1;
    // A fixed seed gives the same order on every run, which makes the shuffled result checkable.
    QTest::newRow("shuffle by its seed")
        << QVariant::fromValue(shuffle) << QStringList{"a", "b", "c", "d", "e"}
        << QStringList{"a", "b", "e", "d", "c"};
    // As the Sort button: lines that compare equal (case ignored) keep their order.
    QTest::newRow("defaults: the locale's order")
        << QVariant(true) << QStringList{"b", "C", "a", "B"} << QStringList{"a", "b", "B", "C"};
    // An invalid answer cancels the dialog, and the lines stay as loaded.
    QTest::newRow("cancel") << QVariant() << QStringList{"b", "a"} << QStringList{"b", "a"};
  }

  void sortDialog() {
    QFETCH(QVariant, answer);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    TWindowFixture f;
    f.Load(lines);
    // Cancel passes false for both run flags, and every other row passes true.
    const bool runs = answer.isValid();
    f.RunAndCheck(QStringLiteral("SortOptions"), {answer}, QString(), {expected, runs, runs, {}});
    QCOMPARE(f.Questions.Last().kind, QStringLiteral("sort"));
    QCOMPARE(f.Questions.Last().title, QStringLiteral("Sort"));
  }

  // A field without a delimiter is refused on OK: the dialog stays open, nothing runs.
  void sortDialogNeedsADelimiterForAField() {
    TfrmSort dialog;
    QStringList shown;
    // Dialog messages are captured in shown instead of being displayed; the previous handler is
    // put back before the checks run.
    const TDialogMessageProc previous =
        SetDialogMessageProc([&shown](QWidget *, const QString &text) { shown.append(text); });
    dialog.radioNumeric->setChecked(true);
    dialog.chkByField->setChecked(true);
    QVERIFY(dialog.txtDelimiter->isEnabled());
    dialog.OkButton()->click();
    SetDialogMessageProc(previous);
    // OK is refused, so the dialog never accepts and its result stays Rejected.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(shown, QStringList{"Enter the delimiter that separates the fields."});
    // Shuffle turns off the delimiter and stable options and turns on the seed.
    dialog.radioShuffle->setChecked(true);
    QVERIFY(!dialog.txtDelimiter->isEnabled() && !dialog.chkStable->isEnabled());
    QVERIFY(dialog.spinSeed->isEnabled());
  }
};

QTEST_MAIN(TestFilterSort)
#include "tst_filtersort.moc"
