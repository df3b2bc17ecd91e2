// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "documents/tabstatesunit.h"

#include <QtTest>

namespace {

// Returns the TError message thrown by aCall, or "<no error>" if it returns normally; exceptions
// of any other type propagate.
QString ErrorOf(const std::function<void()> &aCall) {
  try {
    aCall();
  } catch (const TError &e) {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

// Expected out-of-range message: aUpper is Count() - 1 (2 for three tabs, -1 for none), and aWhere
// names the method shown in the text, which differs from the public call.
QString ListError(qint32 aIndex, qint32 aUpper, const char *aWhere) {
  return QStringLiteral("Index (%1) must be between (0) and (%2) in TTabState.%3().")
      .arg(aIndex)
      .arg(aUpper)
      .arg(QLatin1String(aWhere));
}

// Tab names in list order.
QStringList Names(const TTabStates &states) {
  QStringList names;
  for (qint32 i = 0; i < states.Count(); ++i)
    names.append(states.Items(i)->TabName());
  return names;
}

// States S1, S2, S3 with the pointer at aPointer.
std::unique_ptr<TTabStates> ThreeStates(qint32 aPointer) {
  auto states = std::make_unique<TTabStates>("S1");
  states->Add("S2");
  states->Add("S3");
  // Use moves the pointer; Add alone leaves it at 0.
  states->Use(aPointer);
  return states;
}

} // namespace

class TestTabStates : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void createHoldsOneEmptyDocument() {
    TTabStates states("Tab 1");
    QCOMPARE(states.Count(), 1);
    QCOMPARE(states.CurrentIndex(), 0);
    TTabState *current = states.Current();
    QCOMPARE(current->TabName(), QStringLiteral("Tab 1"));
    QCOMPARE(current->TabIndex(), 0);
    // A new document starts with one empty undo frame.
    QCOMPARE(current->UndoStack().FrameCount(), 1);
    QVERIFY(current->Lines().isEmpty());
  }

  void addKeepsPointerAndNumbersTabs() {
    TTabStates states("a");
    TTabState *b = states.Add("b");
    // Add leaves the pointer where it is and gives each new state its position as TabIndex.
    TTabState *c = states.Add("c");
    QCOMPARE(states.CurrentIndex(), 0);
    QCOMPARE(b->TabIndex(), 1);
    QCOMPARE(c->TabIndex(), 2);
    QCOMPARE(states.IndexOf(c), 2);
    QCOMPARE(states.Use(2), c);
    QCOMPARE(states.Current(), c);
  }

  void removeMovesPointer_data() {
    QTest::addColumn<qint32>("pointer");
    QTest::addColumn<qint32>("index");
    QTest::addColumn<qint32>("newPointer");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("current");
    // Columns: pointer before, index removed, pointer after. For example, with the pointer at 2,
    // removing 0 shifts it to 1, which is still S3.
    QTest::newRow("current removed, next follows")
        << 1 << 1 << 1 << QStringList{"S1", "S3"} << "S3";
    QTest::newRow("last current removed") << 2 << 2 << 1 << QStringList{"S1", "S2"} << "S2";
    QTest::newRow("before the last current") << 2 << 0 << 1 << QStringList{"S2", "S3"} << "S3";
    QTest::newRow("after the current") << 0 << 2 << 0 << QStringList{"S1", "S2"} << "S1";
  }
  void removeMovesPointer() {
    QFETCH(qint32, pointer);
    QFETCH(qint32, index);
    QFETCH(qint32, newPointer);
    QFETCH(QStringList, left);
    QFETCH(QString, current);
    auto states = ThreeStates(pointer);
    // Remove returns the new pointer, which must also be what CurrentIndex() reports.
    QCOMPARE(states->Remove(index), newPointer);
    QCOMPARE(states->CurrentIndex(), newPointer);
    QCOMPARE(Names(*states), left);
    QCOMPARE(states->Current()->TabName(), current);
  }

  void removeDownToEmpty() {
    auto states = ThreeStates(1);
    QCOMPARE(states->Remove(1), 1);
    QCOMPARE(states->Current()->TabName(), QStringLiteral("S3"));
    QCOMPARE(states->Remove(1), 0);
    QCOMPARE(Names(*states), QStringList{"S1"});
    // Removing the last state returns -1, and Current() then throws.
    QCOMPARE(states->Remove(0), -1);
    QCOMPARE(states->Count(), 0);
    QCOMPARE(ErrorOf([&] { states->Current(); }), QStringLiteral("Argument out of range"));
    // On an empty list, the upper bound in the message is -1.
    QCOMPARE(ErrorOf([&] { states->Remove(-1); }), ListError(-1, -1, "DestroyTab"));
    // A state added after the list is emptied gets TabIndex 0.
    QCOMPARE(states->Add("again")->TabIndex(), 0);
  }

  void badIndexesChangeNothing_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<qint32>("index");
    QTest::addColumn<QString>("error");
    // Includes the minimum qint32; Use fails with a generic message, while the other calls name
    // their bounds.
    for (qint32 i : {-1, 3, std::numeric_limits<qint32>::min()}) {
      QTest::addRow("Remove %d", i) << "Remove" << i << ListError(i, 2, "DestroyTab");
      QTest::addRow("Items %d", i) << "Items" << i << ListError(i, 2, "GetItem");
      QTest::addRow("SetItems %d", i) << "SetItems" << i << ListError(i, 2, "SetItem");
      QTest::addRow("Use %d", i) << "Use" << i << "Argument out of range";
    }
  }
  void badIndexesChangeNothing() {
    QFETCH(QString, call);
    QFETCH(qint32, index);
    QFETCH(QString, error);
    auto states = ThreeStates(1);
    const QString message = ErrorOf([&] {
      if (call == "Remove")
        states->Remove(index);
      else if (call == "Items")
        states->Items(index);
      else if (call == "SetItems")
        states->SetItems(index, std::make_unique<TTabState>("X"));
      else
        states->Use(index);
    });
    // A failed call must leave the names and the pointer as they were.
    QCOMPARE(message, error);
    QCOMPARE(Names(*states), QStringList({"S1", "S2", "S3"}));
    QCOMPARE(states->CurrentIndex(), 1);
  }

  void useByStateAndByName() {
    auto states = ThreeStates(0);
    TTabState *s3 = states->Items(2);
    QCOMPARE(states->Use(s3), s3);
    QCOMPARE(states->CurrentIndex(), 2);

    // A state with a matching name that is not in the list, or a null pointer, is refused and
    // leaves the pointer alone.
    TTabState stranger("S1");
    QCOMPARE(ErrorOf([&] { states->Use(&stranger); }), QStringLiteral("State not found."));
    QCOMPARE(ErrorOf([&] { states->Use(static_cast<const TTabState *>(nullptr)); }),
             QStringLiteral("State not found."));
    QCOMPARE(states->CurrentIndex(), 2);
    QCOMPARE(states->IndexOf(&stranger), -1);

    // With duplicate names, ByTabName returns the first match and does not move the pointer.
    TTabState *twin = states->Add("S1");
    QCOMPARE(states->ByTabName("S1"), states->Items(0));
    QVERIFY(states->ByTabName("S1") != twin);
    QCOMPARE(states->CurrentIndex(), 2); // ByTabName does not move the pointer
    QCOMPARE(states->Use(QStringLiteral("S1")), states->Items(0));
    QCOMPARE(states->CurrentIndex(), 0);

    states->Use(2);
    // Name matching is case-sensitive; Use with an unknown name returns nullptr and leaves the
    // pointer at 2.
    QCOMPARE(states->ByTabName("s1"), nullptr);
    QCOMPARE(states->Use(QStringLiteral("s1")), nullptr);
    QCOMPARE(states->CurrentIndex(), 2);
  }

  void byTabIndex() {
    auto states = ThreeStates(0);
    // TabIndex is stored apart from position, and ByTabIndex searches by that stored value,
    // returning nullptr when nothing matches.
    states->Items(0)->SetTabIndex(2);
    states->Items(2)->SetTabIndex(0);
    QCOMPARE(states->ByTabIndex(0), states->Items(2));
    QCOMPARE(states->ByTabIndex(1), states->Items(1));
    QCOMPARE(states->ByTabIndex(3), nullptr);
    QCOMPARE(states->ByTabIndex(-1), nullptr);
    QCOMPARE(states->CurrentIndex(), 0);
  }

  void setItemsHandsBackTheDisplacedState() {
    auto states = ThreeStates(1);
    TTabState *old = states->Items(1);
    auto replacement = std::make_unique<TTabState>("new");
    TTabState *fresh = replacement.get();
    // SetItems hands back ownership of the replaced state; replacing the one at the pointer makes
    // the new state current.
    std::unique_ptr<TTabState> displaced = states->SetItems(1, std::move(replacement));
    QCOMPARE(displaced.get(), old);
    QCOMPARE(states->Current(), fresh);
    // A null replacement is refused, and the list is unchanged.
    QCOMPARE(ErrorOf([&] { states->SetItems(0, nullptr); }),
             QStringLiteral("Argument out of range"));
    QCOMPARE(Names(*states), QStringList({"S1", "new", "S3"}));
  }

  void historyForwarding() {
    TTabState state("doc");
    state.AddUndo({"a"});
    state.AddUndo({"b"});
    // The frames are empty, a and b; Undo moves to a, and Redo moves back to b.
    state.Undo();
    QCOMPARE(state.Lines(), QStringList{"a"});
    state.Redo();
    QCOMPARE(state.Lines(), QStringList{"b"});
    state.Undo();
    // With the pointer at a, TruncateRedoStack drops b, and TruncateUndoStack then drops the empty
    // frame, leaving only a.
    state.TruncateRedoStack();
    QCOMPARE(state.UndoStack().FrameCount(), 2);
    state.TruncateUndoStack();
    QCOMPARE(state.UndoStack().FrameCount(), 1);
    QCOMPARE(state.Lines(), QStringList{"a"});
    state.Reset();
    QVERIFY(state.Lines().isEmpty());
  }

  void cloneAndCopyFromOwnTheirHistory() {
    TTabStates states("src");
    TTabState *source = states.Current();
    source->AddUndo({"one"});
    source->AddUndo({"two"});
    source->Undo();
    source->SetTabIndex(5);

    TTabState *copy = states.Add("placeholder");
    // CopyFrom returns the target, takes the given name, and copies TabIndex and the whole history
    // with its pointer.
    QCOMPARE(&copy->CopyFrom(*source, "src - Copy (2)"), copy);
    QCOMPARE(copy->TabName(), QStringLiteral("src - Copy (2)"));
    QCOMPARE(copy->TabIndex(), 5);
    QCOMPARE(copy->Lines(), QStringList{"one"});
    QCOMPARE(copy->UndoStack().FrameCount(), 3);
    // A new frame in the copy drops the copy's redo part only; the source keeps "two".
    copy->AddUndo({"three"});
    QCOMPARE(source->UndoStack().FrameCount(), 3);
    QCOMPARE(source->UndoStack().Frame(2), QStringList{"two"});

    std::unique_ptr<TTabState> clone = source->Clone("clone");
    // Clone does not carry TabIndex over (it is 0), but it keeps the current frame index.
    QCOMPARE(clone->TabIndex(), 0);
    QCOMPARE(clone->TabName(), QStringLiteral("clone"));
    QCOMPARE(clone->UndoStack().CurrentFrameIndex(), 1);
    clone->Reset();
    QCOMPARE(source->Lines(), QStringList{"one"});

    // Copying from itself keeps the history unchanged.
    source->CopyFrom(*source, "self"); // copying from itself keeps the history
    QCOMPARE(source->UndoStack().FrameCount(), 3);
    QCOMPARE(source->Lines(), QStringList{"one"});
  }

  // A removed document is freed on another thread while its texts stay in use here.
  void removedHistorySharesTextsSafely() {
    TTabStates states("a");
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
      lines << QStringLiteral("line %1").arg(i);
    // Each of the 20 frames changes one more line, giving 21 frames counting the empty one.
    for (int f = 0; f < 20; ++f) {
      lines[f] = QStringLiteral("changed %1").arg(f);
      states.Current()->AddUndo(lines);
    }
    TTabState *other = states.Add("b");
    // other gets a copy of this history whose texts are still in use here.
    other->CopyFrom(*states.Current(), "b");
    TTabState *removed = states.Current();
    // Three rounds of removing the state that shares texts with other, checking that other's
    // frames are intact, and then making a new copy.
    for (int round = 0; round < 3; ++round) {
      states.Remove(states.IndexOf(removed));
      QCOMPARE(states.Count(), 1);
      QCOMPARE(other->UndoStack().FrameCount(), 21);
      for (int f = 1; f < 21; ++f)
        QCOMPARE(other->UndoStack().Frame(f).at(f - 1), QStringLiteral("changed %1").arg(f - 1));
      removed = states.Add("c");
      removed->CopyFrom(*other, "c");
    }
    QCOMPARE(other->Lines(), lines);
  }
};

QTEST_GUILESS_MAIN(TestTabStates)
#include "tst_tabstates.moc"
