// SPDX-License-Identifier: MIT
#pragma once

#include "filters/filtersunit.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class TfrmCondition;

/// Builds a selection filter by hand: lists its conditions one line each, adds ("&New"),
/// replaces ("&Edit") and removes ("&Delete") them. "&Ok" stores the operator and the negation
/// in the filter.
class TfrmFilter : public QDialog {
  Q_OBJECT
public:
  /// Shows a condition editor modally; true when it closed with OK.
  using TConditionRunner = std::function<bool(TfrmCondition &)>;

  explicit TfrmFilter(QWidget *aParent = nullptr);

  /// The dialog's own filter.
  TSelectionFilter &Filter() { return fFilter; }
  /// Empties the filter, then takes the conditions (the same objects), the operator and the
  /// negation of aFilter and shows them.
  void AssignFilter(const TSelectionFilter &aFilter);
  /// Replaces how the condition editor is shown (tests answer it without a modal loop).
  void SetConditionRunner(TConditionRunner aRunner) { fRunCondition = std::move(aRunner); }

  /// Asks for a new condition and appends it when the editor closes with OK.
  void CmdNewClick();
  /// Asks for the selected condition anew, starting from its values; OK replaces it.
  void CmdEditClick();
  /// Drops the selected condition.
  void CmdDeleteClick();
  /// Fills lstConditions with the AsText of every condition, in order.
  void ShowConditions();

  QListWidget *lstConditions;
  QPushButton *cmdNew;
  QPushButton *cmdEdit;
  QPushButton *cmdDelete;
  QRadioButton *radioConditionOperatorOR;
  QRadioButton *radioConditionOperatorAND;
  QCheckBox *chkNegateSelection;
  QPushButton *cmdOk;
  QPushButton *cmdCancel;

private:
  TSelectionFilter fFilter;
  TConditionRunner fRunCondition;
};
