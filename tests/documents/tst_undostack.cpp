// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "documents/tabstatesunit.h"

#include <QtTest>

namespace {

QStringList Frames(const IUndoStack &stack) {
  QStringList firstLines;
  for (qint32 i = 0; i < stack.FrameCount(); ++i) {
    const QStringList frame = stack.Frame(i);
    firstLines.append(frame.isEmpty() ? QStringLiteral("<empty>") : frame.join(u'|'));
  }
  return firstLines;
}

// A stack holding (F0, F1, F2, F3) with the pointer at aPointer.
IUndoStackPtr FourFrames(qint32 aPointer) {
  IUndoStackPtr stack = TUndoStack::Create();
  stack->Reset();
  stack->Add({"F0"});
  stack->TruncateUndoStack(); // F0 becomes frame 0
  stack->Add({"F1"});
  stack->Add({"F2"});
  stack->Add({"F3"});
  while (stack->CurrentFrameIndex() > aPointer)
    stack->Undo();
  return stack;
}

} // namespace

class TestUndoStack : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void newStackHoldsOneEmptyFrame() {
    IUndoStackPtr stack = TUndoStack::Create();
    for (int step = 0; step < 3; ++step) {
      QCOMPARE(stack->FrameCount(), 1);
      QCOMPARE(stack->CurrentFrameIndex(), 0);
      QVERIFY(stack->CurrentFrame().isEmpty());
      step % 2 ? stack->Redo() : stack->Undo();
    }
  }

  void addDiscardsRedoPart() {
    IUndoStackPtr stack = TUndoStack::Create();
    stack->Add({"A"});
    stack->Add({"B"});
    stack->Add({"C"});
    QCOMPARE(Frames(*stack), QStringList({"<empty>", "A", "B", "C"}));
    QCOMPARE(stack->CurrentFrameIndex(), 3);
    stack->Undo();
    stack->Undo();
    QCOMPARE(stack->CurrentFrameIndex(), 1);
    QCOMPARE(stack->CurrentFrame(), QStringList({"A"}));
    stack->Add({"D"});
    QCOMPARE(Frames(*stack), QStringList({"<empty>", "A", "D"}));
    QCOMPARE(stack->CurrentFrameIndex(), 2);
  }

  void undoRedoStopAtTheEnds() {
    IUndoStackPtr stack = FourFrames(3);
    stack->Redo();
    QCOMPARE(stack->CurrentFrameIndex(), 3);
    for (int i = 0; i < 5; ++i)
      stack->Undo();
    QCOMPARE(stack->CurrentFrameIndex(), 0);
    QCOMPARE(stack->CurrentFrame(), QStringList({"F0"}));
    QCOMPARE(stack->FrameCount(), 4);
  }

  void truncateUndoStack() {
    IUndoStackPtr stack = FourFrames(2);
    stack->TruncateUndoStack();
    QCOMPARE(Frames(*stack), QStringList({"F2", "F3"}));
    QCOMPARE(stack->CurrentFrameIndex(), 0);
    stack->Undo();
    QCOMPARE(stack->CurrentFrame(), QStringList({"F2"}));
    stack->Redo();
    QCOMPARE(stack->CurrentFrame(), QStringList({"F3"}));

    IUndoStackPtr atStart = FourFrames(0);
    atStart->TruncateUndoStack();
    QCOMPARE(Frames(*atStart), QStringList({"F0", "F1", "F2", "F3"}));
  }

  void truncateRedoStack() {
    IUndoStackPtr stack = FourFrames(2);
    stack->TruncateRedoStack();
    QCOMPARE(Frames(*stack), QStringList({"F0", "F1", "F2"}));
    QCOMPARE(stack->CurrentFrameIndex(), 2);
    stack->TruncateRedoStack(); // nothing left to drop
    QCOMPARE(stack->FrameCount(), 3);
  }

  void resetLeavesOneEmptyFrame() {
    IUndoStackPtr stack = FourFrames(1);
    stack->Reset();
    QCOMPARE(stack->FrameCount(), 1);
    QCOMPARE(stack->CurrentFrameIndex(), 0);
    QVERIFY(stack->CurrentFrame().isEmpty());
  }

  void frameIndexOutOfBounds_data() {
    QTest::addColumn<qint32>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("count") << 4;
    QTest::newRow("min") << std::numeric_limits<qint32>::min();
  }
  void frameIndexOutOfBounds() {
    QFETCH(qint32, index);
    IUndoStackPtr stack = FourFrames(1);
    try {
      stack->Frame(index);
      QFAIL("no error");
    } catch (const TError &e) {
      QCOMPARE(e.Message(), QStringLiteral("List index out of bounds (%1)").arg(index));
    }
  }

  void cloneIsIndependent() {
    IUndoStackPtr source = FourFrames(1);
    IUndoStackPtr clone = source->Clone();
    QCOMPARE(Frames(*clone), Frames(*source));
    QCOMPARE(clone->CurrentFrameIndex(), 1);
    clone->Redo();
    clone->Redo();
    clone->Add({"G"});
    QCOMPARE(source->FrameCount(), 4);
    QCOMPARE(source->CurrentFrameIndex(), 1);
    QCOMPARE(clone->FrameCount(), 5);
    source->Add({"H"}); // drops the source's redo part only
    QCOMPARE(Frames(*clone), QStringList({"F0", "F1", "F2", "F3", "G"}));
  }

  void framesAreNotChangedByTheRecordedList() {
    IUndoStackPtr stack = TUndoStack::Create();
    QStringList lines{"a", "b"};
    stack->Add(lines);
    lines[0] = "changed";
    lines.append("c");
    QCOMPARE(stack->CurrentFrame(), QStringList({"a", "b"}));
    QStringList handedOut = stack->CurrentFrame();
    handedOut.clear();
    QCOMPARE(stack->CurrentFrame(), QStringList({"a", "b"}));
  }

  void stackLivesWhileReferenced() {
    std::weak_ptr<IUndoStack> watch;
    {
      IUndoStackPtr held;
      {
        IUndoStackPtr stack = TUndoStack::Create();
        watch = stack;
        held = stack;
      }
      QVERIFY(!watch.expired());
    }
    QVERIFY(watch.expired());
  }

  // Recording a frame copies no line text: an unchanged line has the same data in every frame.
  void framesShareLineTexts() {
    const int lineCount = 100000;
    QStringList document;
    document.reserve(lineCount);
    for (int i = 0; i < lineCount; ++i)
      document.append(QStringLiteral("line number %1 with some text").arg(i));

    IUndoStackPtr stack = TUndoStack::Create();
    const int frameCount = 100;
    for (int f = 0; f < frameCount; ++f) {
      document[f] = QStringLiteral("edit %1").arg(f); // a command changes one line
      stack->Add(document);
    }
    QCOMPARE(stack->FrameCount(), frameCount + 1);

    const QStringList last = stack->Frame(frameCount);
    for (int f = 1; f <= frameCount; ++f) {
      const QStringList frame = stack->Frame(f);
      QCOMPARE(frame.size(), lineCount);
      QCOMPARE(frame[f - 1], QStringLiteral("edit %1").arg(f - 1));
      // Lines that no command touched share their text with every other frame.
      for (int line : {frameCount, lineCount / 2, lineCount - 1})
        QCOMPARE(frame[line].constData(), last[line].constData());
      QCOMPARE(frame[lineCount - 1].constData(), document[lineCount - 1].constData());
    }
    // A clone shares the texts too.
    IUndoStackPtr clone = stack->Clone();
    QCOMPARE(clone->Frame(7)[lineCount - 1].constData(), last[lineCount - 1].constData());
  }

  // Each frame keeps the file in force when it was recorded; Undo and Redo bring it back.
  void framesKeepTheirFile() {
    const TFrameFile a{QStringLiteral("a.txt"), TTextEncoding::Utf16LE, QStringLiteral("\r\n")};
    const TFrameFile b{QStringLiteral("b.txt"), TTextEncoding::Utf8, QStringLiteral("\n")};
    IUndoStackPtr stack = TUndoStack::Create();
    QCOMPARE(stack->CurrentFile(), TFrameFile());
    stack->Add({"a"});
    stack->SetCurrentFile(a);
    stack->Add({"A"}); // recorded while a.txt is in force
    QCOMPARE(stack->CurrentFile(), a);
    stack->Add({"b"});
    stack->SetCurrentFile(b);
    stack->Undo();
    QCOMPARE(stack->CurrentFile(), a);
    stack->Redo();
    QCOMPARE(stack->CurrentFile(), b);
    IUndoStackPtr clone = stack->Clone();
    clone->Undo();
    QCOMPARE(clone->CurrentFile(), a);
    clone->ForgetFiles();
    QCOMPARE(clone->CurrentFile(), TFrameFile());
    QCOMPARE(stack->CurrentFile(), b);
    stack->TruncateUndoStack();
    QCOMPARE(stack->CurrentFile(), b);
    stack->Reset();
    QCOMPARE(stack->CurrentFile(), TFrameFile());
  }

  // The saved mark follows one frame: moving back to it unmodifies, and once it is dropped no
  // frame is the saved one.
  void savedMarkFollowsItsFrame() {
    IUndoStackPtr stack = TUndoStack::Create();
    QVERIFY(stack->CurrentIsSaved()); // a new, empty document
    stack->Add({"x"});
    QVERIFY(!stack->CurrentIsSaved());
    stack->MarkCurrentSaved();
    stack->Add({"y"});
    QVERIFY(!stack->CurrentIsSaved());
    QVERIFY(stack->Clone()->CurrentIsSaved() == stack->CurrentIsSaved());
    stack->Undo();
    QVERIFY(stack->CurrentIsSaved());
    QVERIFY(stack->Clone()->CurrentIsSaved());
    stack->TruncateUndoStack(); // frames move; the mark stays with its frame
    QVERIFY(stack->CurrentIsSaved());
    stack->Redo();
    QVERIFY(!stack->CurrentIsSaved());
    stack->Undo();
    stack->Undo();
    stack->Add({"z"}); // drops the redo part; the saved frame stays below
    stack->Undo();
    QVERIFY(stack->CurrentIsSaved());
    stack->Redo();
    stack->TruncateUndoStack(); // the saved frame is gone
    stack->Undo();
    QVERIFY(!stack->CurrentIsSaved());
    stack->Reset();
    QVERIFY(stack->CurrentIsSaved());
  }

  // A frame that gives up its file name keeps its encoding and line break, the other frames keep
  // their files, and the document is modified when that frame was the saved one.
  void forgettingTheCurrentFileName() {
    const TFrameFile a{QStringLiteral("a.txt"), TTextEncoding::Utf16LE, QStringLiteral("\r\n")};
    IUndoStackPtr stack = TUndoStack::Create();
    stack->Add({"a"});
    stack->SetCurrentFile(a);
    stack->MarkCurrentSaved();
    stack->Add({"A"});
    stack->ForgetCurrentFileName(); // not the saved frame: the mark stays
    QCOMPARE(stack->CurrentFile(), (TFrameFile{QString(), a.encoding, a.lineBreak}));
    QCOMPARE(stack->SavedFrameIndex(), 1);
    stack->Undo();
    QCOMPARE(stack->CurrentFile(), a);
    QVERIFY(stack->CurrentIsSaved());
    stack->ForgetCurrentFileName();
    QCOMPARE(stack->CurrentFile().fileName, QString());
    QVERIFY(!stack->CurrentIsSaved());
    QCOMPARE(stack->SavedFrameIndex(), -1);
  }
};

QTEST_GUILESS_MAIN(TestUndoStack)
#include "tst_undostack.moc"
