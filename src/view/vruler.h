// SPDX-License-Identifier: MIT
#pragma once

#include "view/colorsetunit.h"

#include <QPixmap>
#include <QWidget>

/// The vertical ruler left of the line view: the number of the line in each row, filled out to
/// MaxDigits digits with leading zeros drawn in a faded colour. The line view keeps Offset equal to
/// its RowIndex. Draws into its own off-screen buffer and copies it to the screen in one step.
class TVRuler : public QWidget {
  Q_OBJECT
public:
  explicit TVRuler(QWidget *aParent = nullptr);

  /// Applies the defaults (offset 0, last line number 0, black digits on the button face, black
  /// border, 9 digits), the face "Courier New" and sets the width to MaxDigits times the width of
  /// "W".
  void SetRuntimeDefaults();

  /// The decimal number shown in row aRow (0-based): aRow + 1 + Offset.
  QString RowLabel(qint32 aRow) const;
  /// Height of one row: the row height of the line view it is attached to, so that numbers and
  /// lines stay level; the text height of "Wjpq|" in Font while it stands alone.
  int RowHeight() const;
  /// Set by the line view whenever its own row height changes; 0 returns to the font's height.
  void SetRowHeight(int aValue);
  /// The colour of the padding zeros: the per-channel average (rounded down) of TextColor and
  /// TextBackColor.
  QColor FadedColor() const;

  qint32 Offset() const { return fOffset; }
  void SetOffset(qint32 aValue);
  /// Set by the line view to its line count + 1; painting does not use it.
  qint32 LastLineNumber() const { return fLastLineNumber; }
  void SetLastLineNumber(qint32 aValue);
  TColor TextColor() const { return fTextColor; }
  void SetTextColor(TColor aValue);
  TColor TextBackColor() const { return fTextBackColor; }
  void SetTextBackColor(TColor aValue);
  TColor BorderColor() const { return fBorderColor; }
  void SetBorderColor(TColor aValue);
  qint32 MaxDigits() const { return fMaxDigits; }

protected:
  void paintEvent(QPaintEvent *aEvent) override;

private:
  void DrawRows(QPainter &aPainter, const QRect &aExposed);

  QPixmap fVideoBuffer;
  qint32 fOffset = 0;
  qint32 fLastLineNumber = 0;
  TColor fTextColor = 0;
  TColor fTextBackColor = 0;
  TColor fBorderColor = 0;
  qint32 fMaxDigits = 9;
  int fRowHeight = 0;
};
