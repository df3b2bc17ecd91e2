// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QAction;
class QActionGroup;
class QListWidget;
class QMenu;
class QToolBar;
class TfraHexView;

/// The window of the hex and binary view: a toolbar with "Select View" (radix and row size),
/// "Summary" and "Close" above the view component. It opens in hexadecimal with 8 bytes per row.
///
/// The caller sets fraHexView1->setData() and shows the window modally.
class TfrmBinaryView : public QDialog {
  Q_OBJECT

public:
  explicit TfrmBinaryView(QWidget *parent = nullptr);

  /// The two lines of the summary: "Data Size : <size>" and "Rows: <size div row width>".
  QStringList SummaryLines() const;
  /// The summary window, not yet shown ("Information", a list of SummaryLines and "&Ok").
  QDialog *CreateSummary(QWidget *parent) const;
  /// The menu item of a radix ("Binary", "Decimal", "Hexadecimal") or a row size ("4" .. "32").
  QAction *ViewItem(const QString &caption) const;

  TfraHexView *fraHexView1;
  QToolBar *ToolBar1;
  QMenu *mnuSelectView;
  QAction *tbSelectView;
  QAction *tbSummary;
  QAction *tbClose;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void BuildMenu();
};
