// SPDX-License-Identifier: MIT
#include "documents/historybudget.h"
#include "documents/tabstatesunit.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest>
#include <memory>
#include <thread>

namespace {

/// aCount lines of heap text, each naming aTag, so that every call makes new texts.
QStringList Lines(const QString &aTag, int aCount = 200) {
  // Each call builds new QString data through arg(), so two calls with the same tag give lists
  // that are equal but share no text storage; the sharing and charging tests depend on this.
  QStringList lines;
  for (int i = 0; i < aCount; ++i)
    lines.append(QStringLiteral("%1 line %2 of a document").arg(aTag).arg(i));
  return lines;
}

/// The first line of every frame, "<empty>" for an empty frame.
QStringList FirstLines(const IUndoStack &aStack) {
  QStringList first;
  for (qint32 i = 0; i < aStack.FrameCount(); ++i) {
    const QStringList frame = aStack.Frame(i);
    first.append(frame.isEmpty() ? QStringLiteral("<empty>") : frame.first());
  }
  return first;
}

// Sums the charge of every frame from index 0 upward, including the empty first frame, so
// HistoryBytes() can be checked against the per-frame figures.
qint64 SumOfFrames(const IUndoStack &aStack) {
  qint64 sum = 0;
  for (qint32 i = 0; i < aStack.FrameCount(); ++i)
    sum += aStack.FrameBytes(i);
  return sum;
}

/// The heap of the texts of aLines, as a whole copy would take it (at least their UTF-16).
qint64 TextPayload(const QStringList &aLines) {
  qint64 bytes = 0;
  for (const QString &line : aLines)
    bytes += line.size() * qint64(sizeof(char16_t));
  return bytes;
}

} // namespace

class TestHistoryBudget : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Switches QStandardPaths to its test locations before any test case runs.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // What a frame is charged with.

  void frameChargesWhatItAdds_data() {
    // Names the edit made to the 200-line document between the two Add calls; only a complete
    // rewrite is expected to cost as much as a full copy of the texts.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("chargesTexts"); // a whole copy of the texts
    QTest::newRow("unchanged") << "none" << false;
    QTest::newRow("one line changed") << "one" << false;
    QTest::newRow("first line deleted") << "deleteFirst" << false;
    QTest::newRow("line inserted in the middle") << "insert" << false;
    QTest::newRow("every line rewritten") << "every" << true;
  }
  void frameChargesWhatItAdds() {
    QFETCH(QString, change);
    QFETCH(bool, chargesTexts);
    IUndoStackPtr stack = TUndoStack::Create();
    QStringList lines = Lines("a");
    stack->Add(lines);
    // Index 1 is the first recorded frame, because frame 0 is the empty frame every new stack
    // starts with; that frame brings in all 200 texts, so its charge is above their raw payload.
    const qint64 first = stack->FrameBytes(1);
    QVERIFY(first > TextPayload(lines));
    // Only "every" replaces every text with new strings; the other edits keep most of the existing
    // strings in the list.
    if (change == "one")
      lines[7] = QStringLiteral("changed");
    else if (change == "deleteFirst")
      lines.removeFirst();
    else if (change == "insert")
      lines.insert(100, QStringLiteral("inserted"));
    else if (change == "every")
      lines = Lines("b");
    // The second frame is compared against the first to see how much of the earlier frame's texts
    // it reuses.
    stack->Add(lines);
    const qint64 second = stack->FrameBytes(2);
    // Texts that are shared with the previous frame must cost nothing here, so a small edit may be
    // charged for its list array and one new text, with 100 bytes of slack.
    if (chargesTexts) {
      QVERIFY2(second > TextPayload(lines), qPrintable(QString::number(second)));
    } else {
      // The array at most, and the one new text.
      QVERIFY2(second <= first - TextPayload(lines) + 100, qPrintable(QString::number(second)));
    }
    // An identical list is charged zero bytes.
    if (change == "none")
      QCOMPARE(second, 0);
    // The stack's running total must equal the sum of its frames after each Add.
    QCOMPARE(stack->HistoryBytes(), SumOfFrames(*stack));
  }

  void roundTripSharesTheEarlierTexts() {
    IUndoStackPtr stack = TUndoStack::Create();
    const QStringList lower = Lines("a");
    // Frame 1 holds lower, frame 2 holds the upper-case texts, and frame 3 holds again.
    stack->Add(lower);
    QStringList upper;
    for (const QString &line : lower)
      upper.append(line.toUpper());
    stack->Add(upper);
    QStringList again; // equal to lower, but new texts
    for (const QString &line : upper)
      again.append(line.toLower());
    stack->Add(again);
    // Index 3 is the third Add because frame 0 is the empty starting frame.
    const QStringList recorded = stack->Frame(3);
    QCOMPARE(recorded, lower);
    // The stored strings point at lower's character data, not at the new strings in again, so a
    // text equal in content to one in an earlier frame is reused.
    for (qsizetype i = 0; i < lower.size(); ++i)
      QVERIFY(recorded.at(i).constData() == lower.at(i).constData());
    // Because frame 3 reuses every text, it costs less than a quarter of frame 2, which paid for
    // 200 new upper-case texts.
    QVERIFY(stack->FrameBytes(3) < stack->FrameBytes(2) / 4);
    // A line of the same length but other content keeps its own text.
    QStringList other = lower;
    // A string of the same length with different characters shows that texts are matched by
    // content, not by length.
    other[0] = QString(lower.at(0).size(), u'x');
    stack->Add(other);
    QCOMPARE(stack->CurrentFrame().at(0), other.at(0));
    QVERIFY(stack->CurrentFrame().at(0).constData() != lower.at(0).constData());
  }

  // The charge stays true through every operation, and the budget holds the sum of all stacks.
  void chargeStaysExactThroughAnySequence() {
    // With the maximum limit nothing is ever dropped, so each charge can be checked exactly while
    // both stacks share one budget.
    auto budget = std::make_shared<THistoryBudget>(std::numeric_limits<qint64>::max());
    std::vector<IUndoStackPtr> stacks = {TUndoStack::Create(budget), TUndoStack::Create(budget)};
    // The fixed seed replays the same 400 steps on every run.
    QRandomGenerator random(15);
    QStringList lines = Lines("start", 50);
    for (int step = 0; step < 400; ++step) {
      IUndoStackPtr &stack = stacks[random.bounded(int(stacks.size()))];
      // Nine choices: cases 7 and 8 record a frame, and Reset happens only once in four picks of
      // case 4, so the history keeps growing overall.
      switch (random.bounded(9)) {
      case 0:
        stack->Undo();
        break;
      case 1:
        stack->Redo();
        break;
      case 2:
        stack->TruncateUndoStack();
        break;
      case 3:
        stack->TruncateRedoStack();
        break;
      case 4:
        if (random.bounded(4) == 0)
          stack->Reset();
        break;
      case 5:
        // A clone joins the same budget, which the total below must include.
        stacks.push_back(stack->Clone());
        break;
      case 6:
        if (stacks.size() > 1)
          stacks.erase(stacks.begin() + random.bounded(int(stacks.size())));
        break;
      case 7:
        // Removes one line and then inserts one, so the document always has 50 lines.
        lines.removeAt(random.bounded(int(lines.size())));
        lines.insert(random.bounded(int(lines.size())), QStringLiteral("new %1").arg(step));
        stack->Add(lines);
        break;
      default:
        lines[random.bounded(int(lines.size()))] = QStringLiteral("changed %1").arg(step);
        stack->Add(lines);
      }
      // Checked after every step: each stack matches its own frames, and the budget matches the
      // sum over the stacks still alive.
      qint64 total = 0;
      for (const IUndoStackPtr &each : stacks) {
        QCOMPARE(each->HistoryBytes(), SumOfFrames(*each));
        total += each->HistoryBytes();
      }
      QCOMPARE(budget->Used(), total);
    }
    // Destroying every stack must give back all the bytes it was charged, leaving Used at zero.
    stacks.clear();
    QCOMPARE(budget->Used(), 0);
  }

  // Dropping frames.

  void oldestUndoFramesGoFirst() {
    auto budget = std::make_shared<THistoryBudget>(std::numeric_limits<qint64>::max());
    IUndoStackPtr stack = TUndoStack::Create(budget);
    // The stack now holds six frames: the empty one, then A through E.
    for (const char *tag : {"A", "B", "C", "D", "E"})
      stack->Add(Lines(tag));
    stack->Undo(); // D current, E redo
    // The empty first frame frees nothing, so A goes with it.
    budget->SetLimit(budget->Used() - 1);
    // TakeDropped reports the frames dropped since the previous call, here the empty frame and A.
    QCOMPARE(budget->TakeDropped(), 2);
    QCOMPARE(FirstLines(*stack), QStringList({"B line 0 of a document", "C line 0 of a document",
                                              "D line 0 of a document", "E line 0 of a document"}));
    // The current frame D moves from index 4 to 2 because two frames below it were removed.
    QCOMPARE(stack->CurrentFrameIndex(), 2);
    // Being one byte short again drops only the oldest frame that is left, B.
    budget->SetLimit(budget->Used() - 1);
    QCOMPARE(FirstLines(*stack).first(), QStringLiteral("C line 0 of a document"));
    QCOMPARE(stack->CurrentFrame(), Lines("D"));
    // Down to nothing: the undo part goes, then the redo part, never the current frame.
    budget->SetLimit(0);
    QCOMPARE(FirstLines(*stack), QStringList({"D line 0 of a document"}));
    QCOMPARE(stack->CurrentFrameIndex(), 0);
    QCOMPARE(stack->CurrentFrame(), Lines("D"));
    // The current frame alone is over a limit of 0, yet it is kept, so the budget reports that it
    // does not fit.
    QVERIFY(!budget->Fits());
    QCOMPARE(stack->HistoryBytes(), SumOfFrames(*stack));
    QCOMPARE(stack->HistoryBytes(), budget->Used());
    // Three frames since the last count: B, then C and E.
    QCOMPARE(budget->TakeDropped(), 3);
  }

  void undoAndRedoMoveThroughWhatIsLeft() {
    // A stack with no budget measures one 200-line frame; every tag here is one character long, so
    // each frame A to F costs about the same.
    IUndoStackPtr probe = TUndoStack::Create();
    probe->Add(Lines("A"));
    const qint64 frame = probe->FrameBytes(1);
    // Room for three frames like these.
    auto budget = std::make_shared<THistoryBudget>(frame * 3 + frame / 2);
    IUndoStackPtr stack = TUndoStack::Create(budget);
    for (const char *tag : {"A", "B", "C", "D", "E", "F"}) {
      stack->Add(Lines(tag));
      QCOMPARE(stack->CurrentFrame(), Lines(tag));
      QVERIFY(budget->Fits());
    }
    // Only D, E and F are left.
    QCOMPARE(stack->FrameCount(), 3);
    // Two Undo calls reach D; the third stops there because no older frame is left.
    stack->Undo();
    stack->Undo();
    stack->Undo();
    QCOMPARE(stack->CurrentFrame(), Lines("D"));
    stack->Redo();
    stack->Redo();
    stack->Redo();
    QCOMPARE(stack->CurrentFrame(), Lines("F"));
    QCOMPARE(budget->TakeDropped(), 4); // the empty frame, A, B and C
  }

  void largestHistoryLosesFirst() {
    auto budget = std::make_shared<THistoryBudget>(std::numeric_limits<qint64>::max());
    IUndoStackPtr small = TUndoStack::Create(budget);
    IUndoStackPtr large = TUndoStack::Create(budget);
    // The small history has two 100-line frames, and the large one has three 400-line frames.
    small->Add(Lines("s1", 100));
    small->Add(Lines("s2", 100));
    for (const char *tag : {"l1", "l2", "l3"})
      large->Add(Lines(tag, 400));
    const qint64 smallBefore = small->HistoryBytes();
    // Being one byte short is settled by the larger history alone: its empty frame and l1 go, and
    // the small stack keeps every byte.
    budget->SetLimit(budget->Used() - 1);
    QCOMPARE(small->HistoryBytes(), smallBefore);
    QCOMPARE(FirstLines(*large),
             QStringList({"l2 line 0 of a document", "l3 line 0 of a document"}));
    // At a limit of zero, both histories shrink to their current frame.
    budget->SetLimit(0);
    QCOMPARE(FirstLines(*large), QStringList({"l3 line 0 of a document"}));
    QCOMPARE(FirstLines(*small), QStringList({"s2 line 0 of a document"}));
  }

  void documentLargerThanTheBudgetKeepsItsCurrentFrame() {
    // 1000 bytes is less than one 200-line frame, whose text alone is over 8800 bytes.
    auto budget = std::make_shared<THistoryBudget>(1000);
    TTabStates states(QStringLiteral("Tab 1"), budget);
    TTabState &state = *states.Current();
    state.AddUndo(Lines("A"));
    state.AddUndo(Lines("B"));
    // Adding B drops every frame but B itself.
    QCOMPARE(state.UndoStack().FrameCount(), 1);
    QCOMPARE(state.Lines(), Lines("B"));
    QVERIFY(!budget->Fits());
    // Undo has no older frame to move to, so B stays.
    state.Undo();
    QCOMPARE(state.Lines(), Lines("B"));
    // A second tab shares the budget; the first keeps its current frame.
    states.Add(QStringLiteral("Tab 2"))->AddUndo(Lines("C"));
    QCOMPARE(state.Lines(), Lines("B"));
    // Used is the sum of both tabs' histories, each reduced to its current frame.
    QCOMPARE(budget->Used(), states.Items(0)->UndoStack().HistoryBytes() +
                                 states.Items(1)->UndoStack().HistoryBytes());
  }

  void cloneJoinsTheBudget() {
    auto budget = std::make_shared<THistoryBudget>(std::numeric_limits<qint64>::max());
    TTabStates states(QStringLiteral("Tab 1"), budget);
    states.Current()->AddUndo(Lines("A"));
    states.Current()->AddUndo(Lines("B"));
    const qint64 one = budget->Used();
    std::unique_ptr<TTabState> clone = states.Current()->Clone(QStringLiteral("copy"));
    // The clone is charged its full history again, so Used doubles.
    QCOMPARE(budget->Used(), 2 * one);
    // With room for one history, each loses its undo part; a third copy does not fit, but
    // every document keeps its current frame.
    budget->SetLimit(one);
    // Each history keeps only B, and two B frames cost about the same as one A-plus-B history, so
    // they fit.
    QVERIFY(budget->Fits());
    std::unique_ptr<TTabState> another = states.Current()->Clone(QStringLiteral("copy 2"));
    QVERIFY(!budget->Fits());
    for (const TTabState *state : {states.Current(), clone.get(), another.get()}) {
      QCOMPARE(state->Lines(), Lines("B"));
      QCOMPARE(state->UndoStack().FrameCount(), 1);
    }
    // Freeing the copies returns their charges, leaving only the first tab in Used.
    clone.reset();
    another.reset();
    QCOMPARE(budget->Used(), states.Current()->UndoStack().HistoryBytes());
  }

  void historyFreedOnAnotherThread() {
    auto budget = std::make_shared<THistoryBudget>(std::numeric_limits<qint64>::max());
    IUndoStackPtr kept = TUndoStack::Create(budget);
    kept->Add(Lines("kept"));
    IUndoStackPtr closed = TUndoStack::Create(budget);
    closed->Add(Lines("closed"));
    // The last reference is released on another thread, and its charge must still leave the shared
    // budget.
    std::thread([stack = std::move(closed)]() mutable { stack.reset(); }).join();
    QCOMPARE(budget->Used(), kept->HistoryBytes());
  }

  // The limit in force.

  void parsesMegabytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("bytes"); // -1: refused
    // Accepts only a whole non-negative decimal number, with blanks around it allowed, and
    // multiplies it by kMegabyte.
    QTest::newRow("plain") << "500" << 500 * THistoryBudget::kMegabyte;
    QTest::newRow("blanks") << " 64 " << 64 * THistoryBudget::kMegabyte;
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("negative") << "-5" << qint64(-1);
    QTest::newRow("plus sign") << "+5" << qint64(-1);
    QTest::newRow("fraction") << "1.5" << qint64(-1);
    QTest::newRow("unit") << "500MB" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    // This many megabytes would overflow qint64 once multiplied, so it is refused.
    QTest::newRow("overflow") << "9223372036854775807" << qint64(-1);
  }
  void parsesMegabytes() {
    QFETCH(QString, text);
    QFETCH(qint64, bytes);
    // value_or(-1) turns a refused text into the -1 marker used in the table.
    QCOMPARE(HistoryLimit::ParseMegabytes(text).value_or(-1), bytes);
  }

  void environmentOverridesSettingsOverrideDefault() {
    // Both sources are cleared first, so the default applies: half of physical memory.
    qunsetenv(HistoryLimit::kEnvironmentVariable);
    QSettings(QStringLiteral("Strandmill"), QStringLiteral("Strandmill")).clear();
    THistoryLimit limit = HistoryLimit::Resolve();
    QCOMPARE(limit.Source, THistoryLimitSource::Default);
    QCOMPARE(limit.Bytes, HistoryLimit::PhysicalMemory() / 2);

    // A saved setting takes the place of the default.
    HistoryLimit::SaveMegabytes(300);
    QCOMPARE(HistoryLimit::SavedMegabytes().value_or(-1), 300);
    limit = HistoryLimit::Resolve();
    QCOMPARE(limit.Source, THistoryLimitSource::Settings);
    QCOMPARE(limit.Bytes, 300 * THistoryBudget::kMegabyte);

    // The environment variable takes precedence over the saved setting.
    qputenv(HistoryLimit::kEnvironmentVariable, "2");
    limit = HistoryLimit::Resolve();
    QCOMPARE(limit.Source, THistoryLimitSource::Environment);
    QCOMPARE(limit.Bytes, 2 * THistoryBudget::kMegabyte);

    // An environment value that cannot be parsed falls back to the setting, and the ignored text
    // is reported.
    qputenv(HistoryLimit::kEnvironmentVariable, "lots");
    limit = HistoryLimit::Resolve();
    QCOMPARE(limit.Source, THistoryLimitSource::Settings);
    QCOMPARE(limit.IgnoredEnvironment.value_or(QString()), QStringLiteral("lots"));
    // Removes both sources again so they do not affect later runs.
    qunsetenv(HistoryLimit::kEnvironmentVariable);
    QSettings(QStringLiteral("Strandmill"), QStringLiteral("Strandmill")).clear();
  }
};

QTEST_GUILESS_MAIN(TestHistoryBudget)
#include "tst_historybudget.moc"
