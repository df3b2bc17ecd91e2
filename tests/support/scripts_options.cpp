// SPDX-License-Identifier: MIT
// Scripts of the appearance dialog and the filter editor. Answer types (an invalid QVariant closes
// the dialog at once):
// - "appearance": a QVariantMap. "font" (QString) selects that face in the font list; "theme"
//   (QString) chooses that entry of the theme list, which switches the style or the colour
//   scheme, and "schemeColours" (true) then presses "Use Scheme &Colours"; a swatch name
//   ("shpSelectedBackColor"...) with a colour value presses the swatch and composes that colour
//   in the picker before pressing its "&Ok". Recorded with the font list (joined by '\n') as
//   text and the selected face as initial; the theme list is filled as on showing.
// - "filter": true presses "&Ok" (false or invalid: "&Cancel"). Recorded with the listed
//   conditions joined by '\n'.

#include "filters/frmfilterunit.h"
#include "support/scriptedquestions.h"
#include "view/frmappearanceunit.h"
#include "view/frmcolorpickerunit.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QVariantMap>

namespace {

using TRead = std::function<QVariant()>;

QStringList Items(const QComboBox &aBox) {
  QStringList items;
  for (int i = 0; i < aBox.count(); ++i)
    items.append(aBox.itemText(i));
  return items;
}

std::optional<QVariant> Appearance(TScriptedQuestions &q, TfrmAppearance &dialog, const TRead &) {
  dialog.FillThemeList();
  q.Record(QStringLiteral("appearance"), dialog.windowTitle(),
           Items(*dialog.cboFont).join(QLatin1Char('\n')), dialog.cboFont->currentText());
  const QVariantMap answer = q.TakeAnswer().toMap();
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
    dialog.SetPickerRunner([value = colour.toUInt()](TfrmColorPicker &picker) {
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
      dialog.CboThemeChange();
    }
  }
  if (answer.value(QStringLiteral("schemeColours")).toBool())
    dialog.cmdSchemeColours->click();
  return std::nullopt;
}

std::optional<QVariant> Filter(TScriptedQuestions &q, TfrmFilter &dialog, const TRead &read) {
  QStringList listed;
  for (int i = 0; i < dialog.lstConditions->count(); ++i)
    listed.append(dialog.lstConditions->item(i)->text());
  q.Record(QStringLiteral("filter"), dialog.windowTitle(), listed.join(QLatin1Char('\n')));
  if (!q.TakeAnswer().toBool()) {
    dialog.cmdCancel->click();
    return std::nullopt;
  }
  dialog.cmdOk->click();
  if (dialog.result() != QDialog::Accepted)
    return std::nullopt;
  return read();
}

} // namespace

void AddOptionsScripts(TScripts &aScripts) {
  aScripts.insert(QStringLiteral("appearance"), ScriptFor<TfrmAppearance>(Appearance));
  aScripts.insert(QStringLiteral("filter"), ScriptFor<TfrmFilter>(Filter));
}
