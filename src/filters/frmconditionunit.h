// SPDX-License-Identifier: MIT
#pragma once

#include "filters/filtersunit.h"

#include <QDialog>

class QFrame;
class QPushButton;
class QRadioButton;
class TConditionFrame;
class TfraIntervals;
class TfraMatchtext;

/// Creates one filter condition of either kind: "Interval" (line indices) or "Match" (a text
/// match), each edited in its own frame; only the frame checked at "&Ok" counts.
class TfrmCondition : public QDialog {
  Q_OBJECT
public:
  explicit TfrmCondition(QWidget *aParent = nullptr);

  /// The condition built by "&Ok" (or given through setTagCondition); null before.
  TFilterConditionRef tagCondition() const { return fCondition; }
  /// Edits aCondition: checks its kind and loads its values into that frame. "&Ok" then writes
  /// into this very condition (an interval condition keeps its values and gets the memo's
  /// appended).
  void SetTagCondition(const TFilterConditionRef &aCondition);
  /// Loads the values of aCondition into the frame of its kind and checks that kind, without
  /// editing aCondition itself: "&Ok" builds a new condition.
  void LoadCondition(const TFilterCondition &aCondition);
  /// Always null: nothing chooses a condition class.
  TFilterConditionClass tagConditionClass() const { return fConditionClass; }

  /// The frame shown.
  TConditionFrame *CurrentFrame() const { return fCurrentFrame; }

  TfraMatchtext *FrameMatching() const { return fFrameMatching; }
  TfraIntervals *FrameInterval() const { return fFrameInterval; }

  QRadioButton *radioConditionTypeInterval;
  QRadioButton *radioConditionTypeMatch;
  QFrame *pnlFrame;
  QPushButton *cmdOk;
  QPushButton *cmdCancel;

protected:
  void showEvent(QShowEvent *aEvent) override;

private:
  /// Puts the frame of the checked type into pnlFrame.
  void ShowCheckedFrame();
  /// Builds or updates the condition from the current frame and closes with OK; a conversion
  /// error is shown and the dialog stays open with the condition unchanged.
  void CmdOkClick();

  TConditionFrame *fCurrentFrame = nullptr;
  TfraMatchtext *fFrameMatching;
  TfraIntervals *fFrameInterval;
  TFilterConditionRef fCondition;
  TFilterConditionClass fConditionClass = nullptr;
};
