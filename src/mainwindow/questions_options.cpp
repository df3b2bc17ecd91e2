// SPDX-License-Identifier: MIT
// The appearance dialog and the filter editor as questions.
#include "filters/frmfilterunit.h"
#include "mainwindow/questions.h"
#include "view/frmappearanceunit.h"

namespace {

void Configure(TfrmAppearance &aDialog, const TAppearanceSettings &aSettings) {
  aDialog.ClearFontNameList();
  for (const QString &name : aSettings.fontNames)
    aDialog.AddFontName(name);
  aDialog.SetColorSet(aSettings.colorSet);
}

/// aTarget takes the conditions (the same objects), the operator and the negation of aSource.
void TakeFilter(TSelectionFilter &aTarget, const TSelectionFilter &aSource) {
  aTarget.AssignConditions(aSource);
  aTarget.SetCriteriaOperator(aSource.CriteriaOperator());
  aTarget.SetNegateSelection(aSource.NegateSelection());
}

} // namespace

IColorSetPtr EditAppearance(IQuestions &aQuestions, const TAppearanceSettings &aSettings) {
  TfrmAppearance dialog(aQuestions.DialogParent());
  Configure(dialog, aSettings);
  aQuestions.RunDialog(dialog, QStringLiteral("appearance"), [] { return QVariant(); });
  return dialog.ColorSet();
}

bool EditFilter(IQuestions &aQuestions, TSelectionFilter &aFilter) {
  TfrmFilter dialog(aQuestions.DialogParent());
  dialog.AssignFilter(aFilter);
  if (!aQuestions.RunDialog(dialog, QStringLiteral("filter"), [] { return QVariant(); }))
    return false;
  TakeFilter(aFilter, dialog.Filter());
  return true;
}
