// SPDX-License-Identifier: MIT
#include "tools/frmbinaryviewunit.h"

#include "tools/frahexviewunit.h"

#include <QAction>
#include <QActionGroup>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Pairs a radix menu caption with the grid style it selects; the caption is also used as the
// action's object name, which is what ViewItem looks up.
struct TRadixItem {
  const char *caption;
  TGridViewStyle style;
};

// Menu order is Binary, Decimal, Hexadecimal, which differs from the enum's numeric order.
constexpr TRadixItem kRadixItems[] = {
    {"Binary", gvsBinary}, {"Decimal", gvsDecimal}, {"Hexadecimal", gvsHexadecimal}};
// The Row Size entries; 8 starts checked to match the width set in showEvent.
constexpr int kRowSizes[] = {4, 8, 16, 32};
// The width in pixels given to every summary row, wider than the list, so that the horizontal
// scroll bar appears.
constexpr int kSummaryScrollWidth = 3000;

} // namespace

TfrmBinaryView::TfrmBinaryView(QWidget *parent)
    : QDialog(parent), fraHexView1(new TfraHexView(this)), ToolBar1(new QToolBar(this)),
      mnuSelectView(new QMenu(this)) {
  setWindowTitle(QStringLiteral("frmbinaryview"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  fraHexView1->setObjectName(QStringLiteral("fraHexView1"));
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));

  tbSelectView = ToolBar1->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                     tr("Select View"));
  tbSummary =
      ToolBar1->addAction(style()->standardIcon(QStyle::SP_MessageBoxInformation), tr("Summary"));
  tbClose = ToolBar1->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Close"));
  for (QAction *action : {tbSelectView, tbSummary, tbClose})
    action->setToolTip(action->text());
  BuildMenu();
  tbSelectView->setMenu(mnuSelectView);
  // With InstantPopup a click opens the menu at once instead of needing the arrow; if the toolbar
  // has no tool button for the action, the cast yields null and the mode stays as it is.
  if (auto *button = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(tbSelectView)))
    button->setPopupMode(QToolButton::InstantPopup);

  connect(tbSummary, &QAction::triggered, this, [this] {
    // Owned by this window, so the main window never covers it, and centred on the main window.
    std::unique_ptr<QDialog> summary(CreateSummary(this));
    // The anchor is the parent's top-level window, or this window when there is no parent.
    const QWidget *anchor = parentWidget() != nullptr ? parentWidget()->window() : this;
    // The offset puts the two centres on top of each other; for an anchor centred at (500, 300)
    // and a 240 by 120 summary (rect centre (119, 59)), the summary's top-left goes to (381, 241).
    summary->move(anchor->frameGeometry().center() - summary->rect().center());
    // exec blocks until the summary closes; the unique_ptr then deletes it, so repeated clicks do
    // not pile up hidden children of this window.
    summary->exec();
  });
  connect(tbClose, &QAction::triggered, this, &QDialog::close);

  auto *box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  box->addWidget(ToolBar1);
  box->addWidget(fraHexView1, 1);
  resize(619, 359);

  // The view's own default is decimal; the window opens with the radix its menu marks.
  fraHexView1->SetViewStyle(gvsHexadecimal);
}

// Each submenu has its own exclusive QActionGroup, so exactly one radix and one row size stay
// checked.
void TfrmBinaryView::BuildMenu() {
  QMenu *radix = mnuSelectView->addMenu(tr("Radix"));
  auto *radixGroup = new QActionGroup(this);
  for (const TRadixItem &item : kRadixItems) {
    QAction *action = radix->addAction(tr(item.caption));
    action->setObjectName(QString::fromLatin1(item.caption));
    action->setCheckable(true);
    action->setChecked(item.style == gvsHexadecimal);
    radixGroup->addAction(action);
    // The style is captured by value so each action keeps its own radix.
    const TGridViewStyle style = item.style;
    connect(action, &QAction::triggered, this, [this, style] { fraHexView1->SetViewStyle(style); });
  }
  QMenu *rows = mnuSelectView->addMenu(tr("Row Size"));
  auto *rowGroup = new QActionGroup(this);
  for (const int width : kRowSizes) {
    QAction *action = rows->addAction(QString::number(width));
    action->setObjectName(QString::number(width));
    action->setCheckable(true);
    action->setChecked(width == 8);
    rowGroup->addAction(action);
    connect(action, &QAction::triggered, this, [this, width] { fraHexView1->SetRowWidth(width); });
  }
}

// findChild searches recursively, so it reaches actions inside the two submenus by the object
// names BuildMenu gave them; an unknown caption gives null.
QAction *TfrmBinaryView::ViewItem(const QString &caption) const {
  return mnuSelectView->findChild<QAction *>(caption);
}

void TfrmBinaryView::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Lays the grids out for the window's real size; the view opens with 8 bytes per row. A
  // window restored from the task bar keeps the row size its menu marks.
  if (event->spontaneous())
    return;
  // The call with 4 comes first so that the call with 8 is a change from another width, whatever
  // the width was before.
  fraHexView1->SetRowWidth(4);
  fraHexView1->SetRowWidth(8);
}

QStringList TfrmBinaryView::SummaryLines() const {
  // RowWidth is at least 1, so the division is safe; it truncates, and 20 bytes at 8 per row give
  // "Rows: 2".
  const qint32 size = fraHexView1->Data().Size;
  return {QStringLiteral("Data Size : %1").arg(size),
          QStringLiteral("Rows: %1").arg(size / fraHexView1->RowWidth())};
}

// The returned dialog belongs to `parent` as its Qt child, but the caller decides when it is
// deleted.
QDialog *TfrmBinaryView::CreateSummary(QWidget *parent) const {
  auto *summary = new QDialog(parent);
  summary->setWindowTitle(tr("Information"));
  auto *list = new QListWidget(summary);
  list->setObjectName(QStringLiteral("lstInfo"));
  list->addItems(SummaryLines());
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Lets the list scroll sideways up to its designed extent.
  list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
  // Each item keeps its natural row height but is given the fixed wide width.
  for (int row = 0; row < list->count(); ++row)
    list->item(row)->setSizeHint(QSize(kSummaryScrollWidth, list->sizeHintForRow(row)));
  auto *ok = new QPushButton(tr("&Ok"), summary);
  ok->setDefault(true);
  ok->setFixedHeight(25);
  connect(ok, &QPushButton::clicked, summary, &QDialog::accept);
  auto *box = new QVBoxLayout(summary);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  box->addWidget(list, 1);
  box->addWidget(ok);
  summary->resize(240, 120);
  return summary;
}
