// SPDX-License-Identifier: MIT
#pragma once

#include "view/colorsetunit.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollBar;
class QSpinBox;

/// A square of one colour (a system colour is shown as the palette's colour). With a pointing
/// cursor it acts as a button: a press of any mouse button emits Pressed.
class TColorShape : public QWidget {
  Q_OBJECT
public:
  TColorShape(QSize aSize, QWidget *aParent = nullptr);

  TColor Color() const { return fColor; }
  void SetColor(TColor aColor);
  QSize sizeHint() const override { return fSize; }

Q_SIGNALS:
  void Pressed(Qt::MouseButton aButton);

protected:
  void paintEvent(QPaintEvent *aEvent) override;
  void mousePressEvent(QMouseEvent *aEvent) override;

private:
  QSize fSize;
  TColor fColor = 0;
};

/// Composes a colour from red, green and blue with three scroll bars (each with a spin box
/// beside it for typing the value; both reachable with Tab).
///
/// Set Color, show modally, read Color back after OK.
class TfrmColorPicker : public QDialog {
  Q_OBJECT
public:
  explicit TfrmColorPicker(QWidget *aParent = nullptr);

  /// The composed colour: red + 256 * green + 65536 * blue.
  TColor Color() const { return fColor; }
  /// Splits aColor into its channels (the highest byte is dropped) and moves the scroll bars.
  void SetColor(TColor aColor);
  quint8 Red() const { return fRed; }
  quint8 Green() const { return fGreen; }
  quint8 Blue() const { return fBlue; }
  void SetRed(quint8 aValue);
  void SetGreen(quint8 aValue);
  void SetBlue(quint8 aValue);

  struct TRGB {
    quint8 red, green, blue;
  };
  /// Red from the lowest byte, green from the second, blue from the third.
  static constexpr TRGB ToRGB(TColor aColor) {
    return {quint8(aColor & 0xFFu), quint8((aColor >> 8) & 0xFFu), quint8((aColor >> 16) & 0xFFu)};
  }
  static constexpr TColor ToTColor(quint8 aRed, quint8 aGreen, quint8 aBlue) {
    return RGBColor(aRed, aGreen, aBlue);
  }

  TColorShape *shpcolor;
  QLabel *lblredvalue;
  QLabel *lblgreenvalue;
  QLabel *lblbluevalue;
  QScrollBar *scrollred;
  QScrollBar *scrollgreen;
  QScrollBar *scrollblue;
  TColorShape *shpred;
  TColorShape *shpgreen;
  TColorShape *shpblue;
  /// The channels as numbers beside the scroll bars, for the keyboard.
  QSpinBox *spnred;
  QSpinBox *spngreen;
  QSpinBox *spnblue;
  QPushButton *cmdOk;
  QPushButton *cmdCancel;

private:
  /// The colour, the value labels and the four swatches after a change of a channel.
  void RefreshDisplay();

  TColor fColor = 0;
  quint8 fRed = 0;
  quint8 fBlue = 0;
  quint8 fGreen = 0;
};
