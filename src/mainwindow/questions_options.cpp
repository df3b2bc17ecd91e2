// SPDX-License-Identifier: MIT
// The appearance dialog and the filter editor as questions: real modal dialogs, and their
// scripted form, which drives the same dialogs without a modal loop.
#include "filters/frmfilterunit.h"
#include "mainwindow/questions.h"
#include "view/frmappearanceunit.h"
#include "view/frmcolorpickerunit.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QVariantMap>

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

QStringList Items(const QComboBox &aBox) {
  QStringList items;
  for (int i = 0; i < aBox.count(); ++i)
    items.append(aBox.itemText(i));
  return items;
}

} // namespace

// Real dialogs.

IColorSetPtr TDialogQuestions::EditAppearance(const TAppearanceSettings &aSettings) {
  TfrmAppearance dialog(Parent());
  Configure(dialog, aSettings);
  dialog.exec();
  return dialog.ColorSet();
}

bool TDialogQuestions::EditFilter(TSelectionFilter &aFilter) {
  TfrmFilter dialog(Parent());
  dialog.AssignFilter(aFilter);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  TakeFilter(aFilter, dialog.Filter());
  return true;
}

// Scripted answers. Answer types (an invalid QVariant closes the dialog at once):
// - "appearance": a QVariantMap. "font" (QString) selects that face in the font list; "theme"
//   (QString) chooses that entry of the theme list, which switches the style or the colour
//   scheme, and "schemeColours" (true) then presses "Use Scheme &Colours"; a swatch name
//   ("shpSelectedBackColor"...) with a colour value presses the swatch and composes that colour
//   in the picker before pressing its "&Ok". Recorded with the font list (joined by '\n') as
//   text and the selected face as initial; the theme list is filled as on showing.
// - "filter": true presses "&Ok" (false or invalid: "&Cancel"). Recorded with the listed
//   conditions joined by '\n'.

IColorSetPtr TScriptedQuestions::EditAppearance(const TAppearanceSettings &aSettings) {
  TfrmAppearance dialog;
  Configure(dialog, aSettings);
  dialog.FillThemeList();
  Record(QStringLiteral("appearance"), dialog.windowTitle(),
         Items(*dialog.cboFont).join(QLatin1Char('\n')), dialog.cboFont->currentText());
  const QVariantMap answer = TakeAnswer().toMap();
  if (answer.contains(QStringLiteral("font"))) {
    const int index = dialog.cboFont->findText(answer.value(QStringLiteral("font")).toString(),
                                               Qt::MatchFixedString);
    if (index >= 0)
      dialog.cboFont->setCurrentIndex(index);
  }
  for (TColorShape *shape :
       {dialog.shpNormalBackColor, dialog.shpNormalForeColor, dialog.shpSelectedBackColor,
        dialog.shpSelectedForeColor, dialog.shpBetweenBackColor, dialog.shpBetweenForeColor}) {
    const QVariant colour = answer.value(shape->objectName());
    if (!colour.isValid())
      continue;
    dialog.SetPickerRunner([value = colour.toUInt()](Tfrmcolorpicker &picker) {
      picker.SetColor(value);
      picker.cmdOk->click();
      return picker.result() == QDialog::Accepted;
    });
    dialog.PickColor(*shape);
  }
  if (answer.contains(QStringLiteral("theme"))) {
    const int index = dialog.cboTheme->findText(answer.value(QStringLiteral("theme")).toString(),
                                                Qt::MatchFixedString);
    if (index >= 0) {
      dialog.cboTheme->setCurrentIndex(index);
      dialog.cboThemeChange();
    }
  }
  if (answer.value(QStringLiteral("schemeColours")).toBool())
    dialog.cmdSchemeColours->click();
  return dialog.ColorSet();
}

bool TScriptedQuestions::EditFilter(TSelectionFilter &aFilter) {
  TfrmFilter dialog;
  dialog.AssignFilter(aFilter);
  QStringList listed;
  for (int i = 0; i < dialog.lstConditions->count(); ++i)
    listed.append(dialog.lstConditions->item(i)->text());
  Record(QStringLiteral("filter"), dialog.windowTitle(), listed.join(QLatin1Char('\n')));
  if (!TakeAnswer().toBool()) {
    dialog.cmdCancel->click();
    return false;
  }
  dialog.cmdOk->click();
  if (dialog.result() != QDialog::Accepted)
    return false;
  TakeFilter(aFilter, dialog.Filter());
  return true;
}
