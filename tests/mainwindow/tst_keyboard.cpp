// SPDX-License-Identifier: MIT
// The window driven as a user drives it: keys typed into whatever has the focus in each dialog,
// the mouse on the line view, the colour picker and the hex view.
#include "dialogs/promptdialog.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/frmmainunit.h"
#include "tools/frahexviewunit.h"
#include "tools/frmbinaryviewunit.h"
#include "view/frmcolorpickerunit.h"
#include "view/stringselectlistunit.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

/// Keys as a user types them, each sent to the widget that has the focus at that moment:
/// '\t' is Tab, '\n' is Enter, '\x01' is Ctrl+A, '\x03' is the Down arrow, every other character
/// is typed as it is.
void TypeKeys(const QString &keys) {
  // Each character goes to the widget focused at that moment, so a Tab changes where the
  // characters after it land.
  for (const QChar key : keys) {
    QWidget *focus = QApplication::focusWidget();
    // QVERIFY2 returns from this function on failure, so no further keys are typed once the focus
    // is lost.
    QVERIFY2(focus != nullptr, "nothing has the keyboard focus");
    switch (key.unicode()) {
    case u'\t':
      QTest::keyClick(focus, Qt::Key_Tab);
      break;
    case u'\n':
      QTest::keyClick(focus, Qt::Key_Return);
      break;
    // Control codes stand for keys that have no printable character.
    case 0x01:
      QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
      break;
    case 0x03:
      QTest::keyClick(focus, Qt::Key_Down);
      break;
    default:
      // Every other character is typed as text through keyClicks.
      QTest::keyClicks(focus, QString(key));
    }
  }
}

/// The object name of the focus widget, or of the nearest named widget holding it (the field
/// inside a spin box answers with the spin box's name).
QString FocusName() {
  // Walks up the parent chain from the focus widget, skipping empty names and names starting with
  // "qt_", which Qt gives to its own inner widgets.
  for (QWidget *widget = QApplication::focusWidget(); widget != nullptr;
       widget = widget->parentWidget()) {
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"))
      return widget->objectName();
  }
  // Returned when nothing has the focus or no widget in the chain has a usable name.
  return QStringLiteral("<none>");
}

/// Runs aAction once the next modal dialog is up and holds the focus, then closes any dialog
/// the action left open, so a failing test never hangs.
void WhenDialogShown(std::function<void()> aAction) {
  // Execute blocks inside the dialog's modal loop, so the action cannot run after Execute; a heap
  // timer that is polled from that nested loop runs it instead, and it deletes itself once done.
  auto *timer = new QTimer;
  timer->setInterval(10);
  // Shared so each copy of the lambda counts the same tries; 500 tries at 10 ms give up after
  // about five seconds.
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, aAction] {
    QWidget *dialog = QApplication::activeModalWidget();
    const QWidget *focus = QApplication::focusWidget();
    // Keeps waiting while there is no modal dialog, no focus, or the focus is in another window,
    // until the tries run out.
    if ((dialog == nullptr || focus == nullptr || focus->window() != dialog) && ++*tries < 500)
      return;
    timer->stop();
    timer->deleteLater();
    // Time ran out with no dialog up, so there is nothing to type into.
    if (dialog == nullptr)
      return;
    aAction();
    // If the action left the same dialog open, for example one that refused its input, it is
    // closed here so Execute returns.
    if (QApplication::activeModalWidget() == dialog)
      dialog->close();
  });
  timer->start();
}

/// A window with its real dialogs, shown offscreen, whose clipboard is a plain string.
struct TRealWindow {
  TfrmMain Window;
  QString Clipboard;
  QStringList Messages;
  TDialogMessageProc PreviousProc;

  TRealWindow() {
    // Copy and paste use the Clipboard field instead of the system clipboard.
    TWindowFiles::Of(Window).SetClipboard([this] { return Clipboard; },
                                          [this](const QString &text) { Clipboard = text; });
    // The break dialog's missing files are reported, not shown in a box that would wait.
    PreviousProc =
        SetDialogMessageProc([this](QWidget *, const QString &text) { Messages.append(text); });
    // The window is shown so dialogs opened from it get the keyboard focus.
    Window.show();
  }
  ~TRealWindow() { SetDialogMessageProc(PreviousProc); }

  // Sets the lines, records a "Load" frame and redraws the view, the same start every test uses.
  void Load(const QStringList &lines) {
    Window.SetLines(lines);
    Window.RecordUndo(QStringLiteral("Load"));
    Window.RefreshView();
  }
};

} // namespace

class TestKeyboard : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void dialogsTakeWhatIsTyped_data();
  void dialogsTakeWhatIsTyped();
  void navigationDialogsTakeWhatIsTyped_data();
  void navigationDialogsTakeWhatIsTyped();
  void firstControlHasTheFocus_data();
  void firstControlHasTheFocus();
  void filterEditorOpensWithOr();
  void rightClickLeavesTheMarks();
  void horizontalWheelScrollsSideways();
  void pickerChannelsByKeyboard();
  void hexViewWheelRowsAndSummary();
};

void TestKeyboard::dialogsTakeWhatIsTyped_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QStringList>("expected");

  const QStringList abc{"a", "b", "c"};
  // The typed ";" joins the three lines into one.
  QTest::newRow("text prompt") << "Unparse" << abc << ";\n" << QStringList{"a;b;c"};
  QTest::newRow("number prompt") << "Duplicate" << QStringList{"a", "b"} << "2\n"
                                 << QStringList{"a", "a", "b", "b"};
  // Ctrl+A selects the list field's contents so the typed pattern replaces them; the pattern
  // [1][1] turns each line into itself followed by an empty line.
  QTest::newRow("list prompt, Tab leaves the field")
      << "InflatePattern" << QStringList{"a", "b"} << "\x01[1][1]\t\n"
      << QStringList{"a", "", "b", ""};
  QTest::newRow("parse") << "Parse" << QStringList{"a,b"} << ",\n" << QStringList{"a", "b"};
  // Two Tabs reach the second pattern field, Ctrl+A replaces its text with "[;][1]", and one more
  // Tab moves on before Enter.
  QTest::newRow("advanced unparse, Tab through both patterns")
      << "UnparseAdvanced" << abc << "\t\t\x01[;][1]\t\n"
      << QStringList{"a;b;c"};
  // Space sets the first control, the Contains choice; four Tabs reach the field where "b" is
  // typed, and both lines containing "b" come out empty while "c" stays.
  QTest::newRow("delete lines, Tab into and out of a field")
      << "DeleteLines" << QStringList{"ab", "c", "b"} << " \t\t\t\tb\t\n"
      << QStringList{"", "c", ""};
  // Down moves the radio choice from Insert, the first one, to the choice that isolates; then
  // token number 1 and delimiter "," leave "b" and "d".
  QTest::newRow("token") << "Token" << QStringList{"a,b", "c,d"} << "\x03\t1\t,\n"
                         << QStringList{"b", "d"};
  // Two Downs from Copy reach the isolate choice; characters 2 to 3 of "abcd" are "bc".
  QTest::newRow("substring") << "SubString" << QStringList{"abcd"} << "\x03\x03\t2\t3\n"
                             << QStringList{"bc"};
  // Numbering starts at the typed 5, so the lines become "5a" and "6b".
  QTest::newRow("number lines") << "Number" << QStringList{"a", "b"} << "5\n"
                                << QStringList{"5a", "6b"};
  // The shorter line is padded with '*' to the width of the longest, 3, giving "a**".
  QTest::newRow("justify") << "Justify" << QStringList{"a", "bbb"} << "*\n"
                           << QStringList{"a**", "bbb"};
  QTest::newRow("replace") << "Replace" << QStringList{"axa"} << "a\tb\n" << QStringList{"bxb"};
  // Down moves from the locale choice to Numeric: 9 sorts before 10 and "x" comes first.
  QTest::newRow("sort, Down to Numeric") << "SortOptions" << QStringList{"10", "9", "x"} << "\x03\n"
                                         << QStringList{"x", "9", "10"};
  // Down three times reaches Shuffle; Tab goes to the seed field, Ctrl+A replaces its value.
  QTest::newRow("sort, shuffle by a typed seed")
      << "SortOptions" << QStringList{"a", "b", "c", "d", "e"}
      << "\x03\x03\x03\t\x01"
         "1\n"
      << QStringList{"a", "b", "e", "d", "c"};
}

void TestKeyboard::dialogsTakeWhatIsTyped() {
  QFETCH(QString, id);
  QFETCH(QStringList, lines);
  QFETCH(QString, keys);
  QFETCH(QStringList, expected);
  TRealWindow f;
  f.Load(lines);
  // The action is set up before Execute because Execute does not return until the dialog is
  // closed.
  WhenDialogShown([keys] { TypeKeys(keys); });
  f.Window.Execute(id);
  QCOMPARE(f.Window.Lines(), expected);
}

void TestKeyboard::navigationDialogsTakeWhatIsTyped_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<qint32>("top");
  QTest::addColumn<QStringList>("messages");
  QTest::newRow("go to line") << "GoToLine"
                              << "\x01"
                                 "150\n"
                              << 149 << QStringList();
  // Without case matching "needle" finds "NEEDLE" at row 40 first.
  QTest::newRow("find a text, case ignored") << "Find"
                                             << "needle\n"
                                             << 40 << QStringList();
  // The typed text is a regular expression once Space ticks the option; it matches only "a needle"
  // at row 120.
  QTest::newRow("find, Tab to the expression box, Space, Enter") << "Find"
                                                                 << "^a ne+dle$\t \n"
                                                                 << 120 << QStringList();
  // With case matching on, row 40's "NEEDLE" is skipped and the search stops at row 120.
  QTest::newRow("find with case, Tab twice") << "Find"
                                             << "needle\t\t \n"
                                             << 120 << QStringList();
  // "(" is not a valid expression: the message goes to Messages, the view stays at row 0, and the
  // still-open dialog is closed by WhenDialogShown.
  QTest::newRow("a faulty expression keeps the dialog open")
      << "Find"
      << "(\t \n"
      << 0
      << QStringList{"The regular expression is not valid: missing closing parenthesis (pos 2)"};
}

void TestKeyboard::navigationDialogsTakeWhatIsTyped() {
  QFETCH(QString, id);
  QFETCH(QString, keys);
  QFETCH(qint32, top);
  QFETCH(QStringList, messages);
  TRealWindow f;
  QStringList lines;
  for (int i = 0; i < 200; ++i)
    lines << QStringLiteral("line %1").arg(i);
  lines[40] = QStringLiteral("NEEDLE");
  lines[120] = QStringLiteral("a needle");
  f.Load(lines);
  WhenDialogShown([keys] { TypeKeys(keys); });
  f.Window.Execute(id);
  QCOMPARE(f.Window.ListBox().RowIndex(), top);
  QCOMPARE(f.Messages, messages);
}

void TestKeyboard::firstControlHasTheFocus_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QString>("first");

  QTest::newRow("text prompt") << "Unparse"
                               << "txtValue";
  QTest::newRow("number prompt") << "Duplicate"
                                 << "spinValue";
  QTest::newRow("list prompt") << "InflatePattern"
                               << "memoItems";
  QTest::newRow("delimiter prompt") << "Align"
                                    << "txtValue";
  QTest::newRow("parse") << "Parse"
                         << "txtdelimiter";
  QTest::newRow("advanced unparse") << "UnparseAdvanced"
                                    << "chkunparseblock";
  QTest::newRow("delete lines") << "DeleteLines"
                                << "radioMethodContains";
  QTest::newRow("token") << "Token"
                         << "radioTokenActionInsert";
  QTest::newRow("substring") << "SubString"
                             << "radioCopy";
  QTest::newRow("number lines") << "Number"
                                << "spinstartingnumber";
  QTest::newRow("justify") << "Justify"
                           << "txtpadchar";
  QTest::newRow("add breaks") << "AddBreaks"
                              << "txtstarttoken";
  QTest::newRow("replace") << "Replace"
                           << "txtsearchfor";
  QTest::newRow("fix symbols") << "FixSymbols"
                               << "optClipboard";
  QTest::newRow("merge") << "Merge"
                         << "spinskiplines";
  QTest::newRow("sort") << "SortOptions"
                        << "radioLocale";
  QTest::newRow("go to line") << "GoToLine"
                              << "spinValue";
  QTest::newRow("find") << "Find"
                        << "txtText";
}

void TestKeyboard::firstControlHasTheFocus() {
  QFETCH(QString, id);
  QFETCH(QString, first);
  TRealWindow f;
  f.Load({"a,b", "c"});
  QString focus;
  QStringList stops;
  // The locals are captured by reference; the lambda runs inside Execute's modal loop, before they
  // go out of scope.
  WhenDialogShown([&focus, &stops] {
    focus = FocusName();
    // Tab walks every control once and comes back: Ok and Cancel are on the way.
    for (int i = 0; i < 40 && (i == 0 || FocusName() != focus); ++i) {
      stops.append(FocusName());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  });
  f.Window.Execute(id);
  QCOMPARE(focus, first);
  // Reaching 40 stops means Tab never came back to the first control; the stops are printed on
  // failure.
  QVERIFY2(stops.size() < 40, qPrintable(stops.join(u' ')));
  for (const char *button : {"cmdOk", "cmdCancel"}) {
    // Button names are compared ignoring case.
    QVERIFY2(stops.contains(QString::fromLatin1(button), Qt::CaseInsensitive),
             qPrintable(stops.join(u' ')));
  }
  // The document is as it was: nothing ran with the defaults.
  QCOMPARE(f.Window.Lines(), (QStringList{"a,b", "c"}));
}

void TestKeyboard::filterEditorOpensWithOr() {
  TRealWindow f;
  bool orChecked = false;
  // Both flags start opposite to what is expected, so an action that never ran fails both checks.
  bool andChecked = true;
  WhenDialogShown([&orChecked, &andChecked] {
    QWidget *dialog = QApplication::activeModalWidget();
    orChecked = dialog->findChild<QRadioButton *>("radioConditionOperatorOR")->isChecked();
    andChecked = dialog->findChild<QRadioButton *>("radioConditionOperatorAND")->isChecked();
  });
  f.Window.Execute(QStringLiteral("EditFilter"));
  QVERIFY(orChecked);
  QVERIFY(!andChecked);
}

void TestKeyboard::rightClickLeavesTheMarks() {
  TRealWindow f;
  f.Load({"a", "b", "c", "d", "e", "f"});
  TStringSelectList &view = f.Window.ListBox();
  QVERIFY(QTest::qWaitForWindowExposed(&f.Window));
  // One pixel below the top edge of row 5, with rows counted from 0 and each RowHeight pixels
  // high.
  const QPoint line5(5, 5 * view.RowHeight() + 1);
  QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier, line5);
  // A right click opens the context menu without changing the selection.
  QCOMPARE(view.SelectedCount(), 0);
  // The command picked from the context menu then runs on the whole document.
  QAction *upper = f.Window.MenuAction(QStringLiteral("Context/Actions/Case/Upper Case"));
  QVERIFY(upper != nullptr);
  upper->trigger();
  QCOMPARE(f.Window.Lines(), (QStringList{"A", "B", "C", "D", "E", "F"}));
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, line5);
  QVERIFY(view.GetSelected(5));
}

void TestKeyboard::horizontalWheelScrollsSideways() {
  TRealWindow f;
  // One 200-character line leaves room to scroll sideways.
  f.Load({QString(200, u'x'), "b", "c"});
  TStringSelectList &view = f.Window.ListBox();
  auto wheel = [&view](QPoint angle) {
    const QPointF pos(10, 10);
    QWheelEvent event(pos, view.mapToGlobal(pos), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &event);
  };
  // A horizontal angle of -120 is one wheel notch; the view moves one column and the horizontal
  // scroll bar follows.
  wheel(QPoint(-120, 0)); // tilt right
  QCOMPARE(view.ColIndex(), 1);
  QCOMPARE(view.RowIndex(), 0);
  QCOMPARE(f.Window.HScroll()->value(), 1);
  wheel(QPoint(120, 0));
  QCOMPARE(view.ColIndex(), 0);
  // A vertical notch moves one row and leaves the column at 0.
  wheel(QPoint(0, -120)); // the ordinary wheel still scrolls lines
  QCOMPARE(view.RowIndex(), 1);
  QCOMPARE(view.ColIndex(), 0);
}

void TestKeyboard::pickerChannelsByKeyboard() {
  // Both styles are checked because scroll bar geometry and key handling differ between them.
  for (const char *style : {"Fusion", "Windows"}) {
    // The picker is declared after the style, so it is destroyed first and never uses a deleted
    // style.
    const std::unique_ptr<QStyle> look(QStyleFactory::create(QString::fromLatin1(style)));
    TfrmColorPicker picker;
    picker.setStyle(look.get());
    picker.show();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    // Tab reaches the red bar; the arrow keys and Page Down move it over the whole range.
    picker.scrollred->setFocus(Qt::TabFocusReason);
    QVERIFY(picker.scrollred->focusPolicy() & Qt::TabFocus);
    // End moves the bar to its maximum, 255.
    QTest::keyClick(picker.scrollred, Qt::Key_End);
    QCOMPARE(picker.Red(), quint8(255));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("spnred"));
    // Ctrl+A selects the spin box text so "128" replaces it; the red bar follows the spin box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("128"));
    QCOMPARE(picker.Red(), quint8(128));
    QCOMPARE(picker.scrollred->value(), 128);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("scrollgreen"));
    // Page Down from 0 gives 16, so the green bar's page step is 16.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QCOMPARE(picker.Green(), quint8(16));
    // Blue is still 0 at this point.
    QCOMPARE(picker.Color(), TfrmColorPicker::ToTColor(128, 16, 0));
    // The handle travels: a drag from the handle to the right end of the bar sets 255.
    QScrollBar *bar = picker.scrollblue;
    // The style option is filled in by hand so the style can report where the handle and the
    // groove lie.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->value();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarSlider, bar);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarGroove, bar);
    // At least 100 pixels of travel are required, so a drag that moved nothing would show.
    QVERIFY2(groove.width() - handle.width() >= 100, style);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, handle.center());
    // The move ends 20 pixels past the groove, so the value clamps to the maximum.
    QTest::mouseMove(bar, QPoint(groove.right() + 20, handle.center().y()));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier,
                        QPoint(groove.right() + 20, handle.center().y()));
    QCOMPARE(picker.Blue(), quint8(255));
  }
}

void TestKeyboard::hexViewWheelRowsAndSummary() {
  QWidget owner;
  owner.resize(800, 600);
  owner.show();
  TfrmBinaryView window(&owner);
  // 1600 bytes make 200 rows of 8 bytes, more than fit in the window.
  const QByteArray bytes(8 * 200, 'x');
  window.fraHexView1->SetData(
      TBuffer{reinterpret_cast<const quint8 *>(bytes.constData()), qint32(bytes.size())});
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Resizing after show makes the grids re-layout; QTRY_VERIFY waits until the ASCII grid's
  // viewport is taller than 500 pixels.
  window.resize(640, 700);
  QTRY_VERIFY(window.fraHexView1->gridascii->viewport()->height() > 500);
  // Handles pending events so the row count matches the new height before it is checked.
  QCoreApplication::processEvents();
  // Rows fill the height: one more row would not fit, and every row shown fits.
  for (QTableWidget *grid : {window.fraHexView1->gridbinary, window.fraHexView1->gridascii}) {
    const int rowHeight = grid->rowHeight(0);
    // For example a 560-pixel viewport with 20-pixel rows fits 28 rows, and the grid must have
    // exactly 28.
    const int fits = grid->viewport()->height() / rowHeight;
    QCOMPARE(grid->rowCount(), fits);
  }
  // The wheel over either grid scrolls the rows.
  QWidget *viewport = window.fraHexView1->gridascii->viewport();
  const QPointF pos(10, 10);
  QWheelEvent down(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &down);
  // One notch scrolls QApplication::wheelScrollLines() rows.
  QCOMPARE(window.fraHexView1->RowIndex(), QApplication::wheelScrollLines());
  // The first cell of the binary grid shows the row's offset: 8 bytes per row times the rows
  // scrolled, in hex padded to 8 digits; 3 rows give "00000018".
  QCOMPARE(window.fraHexView1->gridbinary->item(0, 0)->text(),
           QStringLiteral("%1").arg(8 * QApplication::wheelScrollLines(), 8, 16, QLatin1Char('0')));
  // The summary belongs to the hex window, which the main window cannot cover.
  QWidget *summaryOwner = nullptr;
  // The zero-delay timer fires inside the summary dialog's modal loop; it records the dialog's
  // parent and rejects it so trigger returns.
  QTimer::singleShot(0, [&summaryOwner] {
    if (auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
      summaryOwner = shown->parentWidget();
      shown->reject();
    }
  });
  window.tbSummary->trigger();
  QCOMPARE(summaryOwner, &window);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
