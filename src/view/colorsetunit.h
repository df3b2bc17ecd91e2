// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>
#include <memory>

/// A colour value: an RGB colour is red + 256 * green + 65536 * blue (highest byte 0); a value
/// whose highest byte is 255 names a system colour by the index in its lowest byte (4 is the menu
/// background, 15 the face of buttons).
using TColor = quint32;

/// The RGB colour value of the three channels.
constexpr TColor RGBColor(quint8 aRed, quint8 aGreen, quint8 aBlue) {
  return TColor(aRed) | (TColor(aGreen) << 8) | (TColor(aBlue) << 16);
}

/// The colour value of system colour aIndex.
constexpr TColor SystemColor(quint8 aIndex) {
  return 0xFF000000u | aIndex;
}

inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clBtnFace = SystemColor(15);

/// The colour a value stands for. System colours are taken from the application palette (menu
/// background and button face both map to QPalette::Window/Button, window text and so on to their
/// roles); an unknown index or highest byte gives the nearest sensible role colour, never a
/// failure.
QColor ColorToQColor(TColor aColor);

/// The RGB colour value of a QColor (alpha dropped).
TColor QColorToColor(const QColor &aColor);

/// The look of the line view: a font face and six colours. Reference counted through
/// IColorSetPtr; whoever receives one copies its values.
class IColorSet {
public:
  virtual ~IColorSet() = default;
  virtual QString FontName() const = 0;
  virtual void SetFontName(const QString &aValue) = 0;
  virtual TColor NormalForeColor() const = 0;
  virtual void SetNormalForeColor(TColor aValue) = 0;
  virtual TColor BetweenBackColor() const = 0;
  virtual void SetBetweenBackColor(TColor aValue) = 0;
  virtual TColor BetweenForeColor() const = 0;
  virtual void SetBetweenForeColor(TColor aValue) = 0;
  virtual TColor SelectedBackColor() const = 0;
  virtual void SetSelectedBackColor(TColor aValue) = 0;
  virtual TColor NormalBackColor() const = 0;
  virtual void SetNormalBackColor(TColor aValue) = 0;
  virtual TColor SelectedForeColor() const = 0;
  virtual void SetSelectedForeColor(TColor aValue) = 0;
};

using IColorSetPtr = std::shared_ptr<IColorSet>;

/// The plain colour set: each read returns the field, each write stores it.
class TColorSet final : public IColorSet {
public:
  TColorSet(const QString &aFontName, TColor aNormalForeColor, TColor aNormalBackColor,
            TColor aSelectedForeColor, TColor aSelectedBackColor, TColor aBetweenForeColor,
            TColor aBetweenBackColor);

  /// A new set with the given values (parameters in the constructor's order).
  static IColorSetPtr Create(const QString &aFontName, TColor aNormalForeColor,
                             TColor aNormalBackColor, TColor aSelectedForeColor,
                             TColor aSelectedBackColor, TColor aBetweenForeColor,
                             TColor aBetweenBackColor);
  /// The set the main window applies at start-up: "Courier New", black on white, marked lines on
  /// light blue (136, 192, 255), between lines on light green (125, 255, 190).
  static IColorSetPtr CreateDefault();

  QString FontName() const override { return fFontName; }
  void SetFontName(const QString &aValue) override { fFontName = aValue; }
  TColor NormalForeColor() const override { return fNormalForeColor; }
  void SetNormalForeColor(TColor aValue) override { fNormalForeColor = aValue; }
  TColor BetweenBackColor() const override { return fBetweenBackColor; }
  void SetBetweenBackColor(TColor aValue) override { fBetweenBackColor = aValue; }
  TColor BetweenForeColor() const override { return fBetweenForeColor; }
  void SetBetweenForeColor(TColor aValue) override { fBetweenForeColor = aValue; }
  TColor SelectedBackColor() const override { return fSelectedBackColor; }
  void SetSelectedBackColor(TColor aValue) override { fSelectedBackColor = aValue; }
  TColor NormalBackColor() const override { return fNormalBackColor; }
  void SetNormalBackColor(TColor aValue) override { fNormalBackColor = aValue; }
  TColor SelectedForeColor() const override { return fSelectedForeColor; }
  void SetSelectedForeColor(TColor aValue) override { fSelectedForeColor = aValue; }

private:
  QString fFontName;
  TColor fNormalForeColor;
  TColor fBetweenBackColor;
  TColor fBetweenForeColor;
  TColor fSelectedBackColor;
  TColor fNormalBackColor;
  TColor fSelectedForeColor;
};
