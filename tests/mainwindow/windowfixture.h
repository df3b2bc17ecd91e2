// SPDX-License-Identifier: MIT
#pragma once

#include "documents/tabstatesunit.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/tabcontroller.h"
#include "support/scriptedquestions.h"
#include "view/stringselectlistunit.h"

#include <QTabBar>
#include <QTest>

/// A window with scripted questions, shown offscreen.
struct TWindowFixture {
  TScriptedQuestions Questions;
  TfrmMain Window{&Questions};

  TWindowFixture() { Window.show(); }

  /// Puts lines into the current tab as a recorded frame, as a command would, and makes it
  /// the saved frame, as if the lines had been opened from a file (the document is unmodified).
  void Load(const QStringList &lines) {
    Window.SetLines(lines);
    Window.RecordUndo(QStringLiteral("Load"));
    Window.MarkUnmodified();
  }
  void Mark(const QList<qint32> &lines) {
    for (qint32 line : lines)
      Window.ListBox().SetSelected(line, true);
  }
  /// What a command case expects once its command has run.
  struct TOutcome {
    QStringList lines;
    bool recorded = false; ///< one frame was added to the history
    bool stored = false;   ///< the command is now the one Repeat Last Action runs
    QStringList messages;
  };

  /// Queues the answers, runs the command with aStoredBefore as the command Repeat would run,
  /// and checks what every command case checks: the lines shown and in the current frame, the
  /// frame count, the command Repeat now runs, the messages shown and that no question was left
  /// unanswered. Callers return when QTest::currentTestFailed().
  void RunAndCheck(const QString &aId, const QVariantList &aAnswers, const QString &aStoredBefore,
                   const TOutcome &aExpected) {
    Window.StoreLastAction(aStoredBefore);
    const qint32 frames = Frames();
    for (const QVariant &answer : aAnswers)
      Questions.Answer(answer);
    Window.Execute(aId);
    QCOMPARE(Window.Lines(), aExpected.lines);
    QCOMPARE(Current().Lines(), aExpected.lines);
    QCOMPARE(Frames(), frames + (aExpected.recorded ? 1 : 0));
    QCOMPARE(Window.LastAction(), aExpected.stored ? aId : aStoredBefore);
    QCOMPARE(Questions.Messages(), aExpected.messages);
    QCOMPARE(Questions.Unanswered(), 0);
  }

  TTabState &Current() const { return *Window.TabStates().Current(); }
  qint32 Frames() const { return Current().UndoStack().FrameCount(); }
  qint32 FrameIndex() const { return Current().UndoStack().CurrentFrameIndex(); }
  QList<qint32> Marks() const {
    QList<qint32> marks;
    for (qint32 i = 0; i < Window.ListBox().Strings().size() + 10; ++i) {
      if (Window.ListBox().GetSelected(i))
        marks.append(i);
    }
    return marks;
  }
  /// Tab names in tab-bar order.
  QStringList TabTexts() const {
    QStringList texts;
    for (int i = 0; i < Window.TabSetMain()->count(); ++i)
      texts.append(Window.Tabs().TabText(i));
    return texts;
  }
  /// The invariants between tab commands: one state per tab position, each tab showing its
  /// state's name, the current state on the selected tab, and the view showing its lines.
  bool TabsConsistent() const {
    const TTabStates &states = Window.TabStates();
    const QTabBar *bar = Window.TabSetMain();
    if (states.Count() != bar->count())
      return false;
    for (int p = 0; p < bar->count(); ++p) {
      const TTabState *state = states.ByTabIndex(p);
      if (state == nullptr || Window.Tabs().TabText(p) != state->TabName())
        return false;
    }
    return states.Current()->TabIndex() == bar->currentIndex() &&
           Window.ListBox().Strings() == states.Current()->Lines();
  }
};
