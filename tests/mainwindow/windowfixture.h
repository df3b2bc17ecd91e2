// SPDX-License-Identifier: MIT
#pragma once

#include "documents/tabstatesunit.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/questions.h"
#include "mainwindow/tabcontroller.h"
#include "view/stringselectlistunit.h"

#include <QTabBar>
#include <QTest>

/// A window with scripted questions, shown offscreen.
struct TWindowFixture {
  TScriptedQuestions Questions;
  Tfrmmain Window{&Questions};

  TWindowFixture() { Window.show(); }

  /// Puts lines into the current tab as a recorded frame, as a command would.
  void Load(const QStringList &lines) {
    Window.Lines() = lines;
    Window.RecordUndo(QStringLiteral("Load"));
    Window.RefreshView();
  }
  void Mark(const QList<qint32> &lines) {
    for (qint32 line : lines)
      Window.ListBox().SetSelected(line, true);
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
