// SPDX-License-Identifier: MIT
#include "mainwindow/viewsyncunit.h"

#include "view/stringselectlistunit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

namespace {

// One wheel notch in angleDelta units; ApplyWheelDelta turns each whole 120 of accumulated delta
// into one step.
constexpr qint64 kNotch = 120;

// Saturates instead of wrapping, so a count above the qint32 range becomes the qint32 maximum
// rather than a negative number.
qint32 ClampToInt32(qint64 aValue) {
  return qint32(std::clamp<qint64>(aValue, std::numeric_limits<qint32>::min(),
                                   std::numeric_limits<qint32>::max()));
}

} // namespace

// The size minus one is taken in qint64 so that an empty list or empty lines give -1 and are
// lifted to 0. For example, the lines "ab" and "cdef" give a vertical maximum of 1 and a
// horizontal maximum of 3.
TScrollMaxima ComputeScrollMaxima(const QStringList &aLines) {
  qsizetype longest = 0;
  for (const QString &line : aLines) {
    longest = std::max(longest, line.size());
  }
  return {ClampToInt32(std::max<qint64>(aLines.size() - 1, 0)),
          ClampToInt32(std::max<qint64>(longest - 1, 0))};
}

// ShowScrollStatus writes item i into panel i, so this order decides which panel shows which
// figure.
QStringList ScrollStatusTexts(qint32 aVMax, qint32 aVPos, qint32 aHMax, qint32 aHPos) {
  return {QStringLiteral("vscroll.max: ") + QString::number(aVMax),
          QStringLiteral("vscroll.pos: ") + QString::number(aVPos),
          QStringLiteral("hscroll.max: ") + QString::number(aHMax),
          QStringLiteral("hscroll.pos: ") + QString::number(aHPos)};
}

// Worked example: a stored 100 plus a delta of 60 makes 160, which is one step up with a remainder
// of 40. A stored 0 plus -250 makes two steps down with a remainder of -10, because C++ division
// and % truncate toward zero.
bool ApplyWheelDelta(qint32 &aCumulative, qint32 aDelta, bool aShift, bool aCtrl,
                     TWheelView &aView) {
  const qint64 sum = qint64(aCumulative) + aDelta;
  // Less than a notch either way only stores the sum and reports that nothing moved.
  if (sum > -kNotch && sum < kNotch) {
    aCumulative = qint32(sum);
    return false;
  }
  const qint64 steps = sum / kNotch; // truncated toward zero
  aCumulative = qint32(sum % kNotch);
  qint64 n = steps < 0 ? -steps : steps;
  if (aShift) {
    if (aCtrl) {
      // A negative visible count counts as 0, so Ctrl then moves nothing.
      n *= std::max(aView.ColsVisible, 0);
    }
    // Positive steps move left, stopping at column 0. Negative steps move right, stopping at HMax.
    const qint64 col = steps > 0 ? std::max<qint64>(aView.ColIndex - n, 0)
                                 : std::min<qint64>(aView.ColIndex + n, aView.HMax);
    aView.ColIndex = ClampToInt32(std::max<qint64>(col, 0));
  } else {
    if (aCtrl) {
      n *= std::max(aView.RowsVisible, 0);
    }
    // Moving down stops at the last line. Moving up, or a LineCount of 0 (which gives -1), is
    // caught by the max with 0 below.
    const qint64 row = steps > 0
                           ? aView.RowIndex - n
                           : std::min<qint64>(aView.RowIndex + n, qint64(aView.LineCount) - 1);
    aView.RowIndex = ClampToInt32(std::max<qint64>(row, 0));
  }
  return true;
}

// The labels are parented to the status bar. fPanels holds them through QPointer, so a label
// destroyed with the bar reads as null instead of dangling.
TStatusPanels::TStatusPanels(QStatusBar *aStatusBar, int aCount) {
  for (int i = 0; i < aCount; ++i) {
    auto *panel = new QLabel(aStatusBar);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setFixedWidth(5);
    aStatusBar->addWidget(panel);
    fPanels.append(panel);
  }
}

// Panel gives null both for an index outside the panels and for a destroyed label, so both cases
// are ignored.
void TStatusPanels::SetStatusText(int aIndex, const QString &aText) {
  QLabel *panel = Panel(aIndex);
  if (panel == nullptr) {
    return;
  }
  // The width is the text's advance in the label's own font plus the same 5 pixels an empty panel
  // has.
  panel->setFixedWidth(QFontMetrics(panel->font()).horizontalAdvance(aText) + 5);
  panel->setText(aText);
}

QString TStatusPanels::Text(int aIndex) const {
  const QLabel *panel = Panel(aIndex);
  return panel != nullptr ? panel->text() : QString();
}

QLabel *TStatusPanels::Panel(int aIndex) const {
  return aIndex >= 0 && aIndex < fPanels.size() ? fPanels.at(aIndex).data() : nullptr;
}

// The page steps stay 0 until UpdateScrollBars sets them from the view's visible rows and columns.
TViewSync::TViewSync(TStringSelectList *aView, QScrollBar *aVScroll, QScrollBar *aHScroll,
                     TStatusPanels *aStatus, QObject *aParent)
    : QObject(aParent), fView(aView), fVScroll(aVScroll), fHScroll(aHScroll), fStatus(aStatus) {
  for (QScrollBar *bar : {aVScroll, aHScroll}) {
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->setPageStep(0);
  }
  // A position change from a drag, from setValue, or from clamping by setMaximum all come through
  // here and move the view.
  connect(aVScroll, &QScrollBar::valueChanged, this, [this](int aPosition) {
    fView->SetRowIndex(aPosition);
    fView->update();
    ShowScrollStatus();
  });
  connect(aHScroll, &QScrollBar::valueChanged, this, [this](int aPosition) {
    fView->SetColIndex(aPosition);
    fView->update();
    ShowScrollStatus();
  });
}

// The maxima are set before the figures are shown. If a maximum shrinks, the bar clamps its value
// and valueChanged moves the view first, so the figures shown are the clamped ones.
void TViewSync::UpdateScrollBars() {
  if (!fView || !fVScroll || !fHScroll) {
    return;
  }
  const TScrollMaxima maxima = ComputeScrollMaxima(fView->Strings());
  // A smaller maximum pulls the position down; valueChanged then moves the view.
  fVScroll->setMaximum(maxima.Vertical);
  fHScroll->setMaximum(maxima.Horizontal);
  // A negative visible count is turned into a page step of 0.
  fVScroll->setPageStep(std::max(fView->RowsVisible(), 0));
  fHScroll->setPageStep(std::max(fView->ColsVisible(), 0));
  ShowScrollStatus();
  fView->update();
}

void TViewSync::ShowScrollStatus() {
  if (fStatus == nullptr || !fVScroll || !fHScroll) {
    return;
  }
  // The figures come from the bars themselves, not from the view.
  const QStringList texts = ScrollStatusTexts(fVScroll->maximum(), fVScroll->value(),
                                              fHScroll->maximum(), fHScroll->value());
  // SetStatusText ignores indexes past the last panel, so with fewer than four panels the later
  // figures are dropped.
  for (int i = 0; i < texts.size(); ++i) {
    fStatus->SetStatusText(i, texts.at(i));
  }
}

void TViewSync::WheelScroll(qint32 aDelta, Qt::KeyboardModifiers aModifiers) {
  if (!fView || !fVScroll || !fHScroll) {
    return;
  }
  // HMax is the bar's maximum from before this step, because UpdateScrollBars only runs after the
  // move. The line count is capped at the qint32 maximum.
  TWheelView view{
      fView->RowIndex(),
      fView->ColIndex(),
      qint32(std::min<qsizetype>(fView->Strings().size(), std::numeric_limits<qint32>::max())),
      fHScroll->maximum(),
      fView->RowsVisible(),
      fView->ColsVisible()};
  // Without a whole notch only the accumulator changes; the view, the bars and the figures stay as
  // they are.
  if (!ApplyWheelDelta(fCumulativeWheelDelta, aDelta, aModifiers.testFlag(Qt::ShiftModifier),
                       aModifiers.testFlag(Qt::ControlModifier), view)) {
    return;
  }
  fView->SetRowIndex(view.RowIndex);
  fView->SetColIndex(view.ColIndex);
  // The maxima are recomputed first so that the bars can take the new positions. The horizontal
  // value is also capped against the maximum explicitly.
  UpdateScrollBars();
  fVScroll->setValue(fView->RowIndex());
  fHScroll->setValue(std::min(fView->ColIndex(), fHScroll->maximum()));
}

// The filter is installed on the application once, when the first root is set, so widgets created
// later under the root are covered too. Later calls only replace the root.
void TViewSync::WatchWheel(QWidget *aWidget) {
  if (!fWheelRoot) {
    qApp->installEventFilter(this);
  }
  fWheelRoot = aWidget;
}

bool TViewSync::eventFilter(QObject *aWatched, QEvent *aEvent) {
  // Only wheel events aimed at the root or one of its descendants are taken; every other event
  // goes on unchanged.
  if (aEvent->type() != QEvent::Wheel || !fWheelRoot || !aWatched->isWidgetType()) {
    return QObject::eventFilter(aWatched, aEvent);
  }
  auto *target = static_cast<QWidget *>(aWatched);
  if (target != fWheelRoot && !fWheelRoot->isAncestorOf(target)) {
    return QObject::eventFilter(aWatched, aEvent);
  }
  auto *wheel = static_cast<QWheelEvent *>(aEvent);
  const QPoint angle = wheel->angleDelta();
  // Vertical movement wins when both axes are non-zero. An event with no movement on either axis
  // still ends up consumed below.
  if (angle.y() != 0) {
    WheelScroll(angle.y(), wheel->modifiers());
  } else if (angle.x() != 0) {
    // A tilt wheel or a sideways swipe scrolls columns, as Shift with the wheel does.
    WheelScroll(angle.x(), wheel->modifiers() | Qt::ShiftModifier);
  }
  // Returning true stops the wheel event here, so the widget under the cursor never scrolls or
  // changes by itself.
  wheel->accept();
  return true;
}
