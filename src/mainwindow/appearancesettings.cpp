// SPDX-License-Identifier: MIT
#include "mainwindow/appearancesettings.h"

#include "common/programsettings.h"
#include "view/themes.h"

#include <array>
#include <optional>

namespace AppearanceSettings {
namespace {

const QString kGroup = QStringLiteral("Appearance");
const QString kFontName = QStringLiteral("FontName");
const QString kTheme = QStringLiteral("Theme");

/// The colour keys, in the order of TColorSet::Create's colour parameters.
const std::array<QString, 6> kColorKeys = {
    QStringLiteral("NormalForeColor"),   QStringLiteral("NormalBackColor"),
    QStringLiteral("SelectedForeColor"), QStringLiteral("SelectedBackColor"),
    QStringLiteral("BetweenForeColor"),  QStringLiteral("BetweenBackColor")};

// The order must match kColorKeys, because Save pairs the two arrays by index.
std::array<TColor, 6> ColorsOf(const IColorSet &aLook) {
  return {aLook.NormalForeColor(),   aLook.NormalBackColor(),  aLook.SelectedForeColor(),
          aLook.SelectedBackColor(), aLook.BetweenForeColor(), aLook.BetweenBackColor()};
}

// toUInt sets ok to false when the key is missing or does not hold a number. The caller can then
// reject the whole look rather than use a colour of 0.
std::optional<TColor> ReadColor(const QSettings &aSettings, const QString &aKey) {
  bool ok = false;
  const uint value = aSettings.value(aKey).toUInt(&ok);
  return ok ? std::optional<TColor>(value) : std::nullopt;
}

} // namespace

// A null aLook writes only the theme. An empty aTheme leaves the saved theme as it was, so each
// part can be kept without touching the other.
void Save(const IColorSetPtr &aLook, const QString &aTheme) {
  QSettings settings = ProgramSettings();
  settings.beginGroup(kGroup);
  if (aLook) {
    settings.setValue(kFontName, aLook->FontName());
    const std::array<TColor, 6> colors = ColorsOf(*aLook);
    for (std::size_t i = 0; i < colors.size(); ++i)
      settings.setValue(kColorKeys.at(i), colors.at(i));
  }
  if (!aTheme.isEmpty())
    settings.setValue(kTheme, aTheme);
}

IColorSetPtr SavedLook() {
  QSettings settings = ProgramSettings();
  settings.beginGroup(kGroup);
  const QString font = settings.value(kFontName).toString();
  // An empty or missing font name is taken to mean that no look was saved, and no colour is read.
  if (font.isEmpty())
    return nullptr;
  std::array<TColor, 6> colors{};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const std::optional<TColor> color = ReadColor(settings, kColorKeys.at(i));
    // A single missing or unreadable colour rejects the whole look, so a partly written set is
    // never used.
    if (!color)
      return nullptr;
    colors.at(i) = *color;
  }
  // The indices follow kColorKeys: 0 and 1 are the normal fore and back colours, 2 and 3 the
  // selected ones, and 4 and 5 the between ones.
  return TColorSet::Create(font, colors[0], colors[1], colors[2], colors[3], colors[4], colors[5]);
}

QString SavedTheme() {
  QSettings settings = ProgramSettings();
  settings.beginGroup(kGroup);
  return settings.value(kTheme).toString();
}

IColorSetPtr Restore() {
  const QString theme = SavedTheme();
  // The theme is applied only when it differs from the active one, which avoids restyling the
  // program again at start-up.
  if (!theme.isEmpty() && theme != Themes::Active())
    Themes::Apply(theme);
  IColorSetPtr look = SavedLook();
  return look ? look : TColorSet::CreateDefault();
}

} // namespace AppearanceSettings
