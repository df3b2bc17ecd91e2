// SPDX-License-Identifier: MIT
#pragma once

#include "view/colorsetunit.h"

#include <QList>
#include <QWidget>

/// Where the base line of the horizontal ruler lies and which way its ticks point.
enum class THashAlign : quint8 { haTop = 0, haBottom = 1, haMiddle = 2 };
/// Vertical place of the column numbers.
enum class TCaptionAlign : quint8 {
  caTop = 0,
  caBottom = 1,
  caMiddle = 2,
  caAboveHash = 3,
  caBelowhash = 4
};

/// The horizontal ruler above the line view: a tick in the middle of every character cell and
/// the column number over every CaptionInterval-th column. The line view keeps Offset equal to
/// its ColIndex. All settings are 0/false until SetRuntimeDefaults runs; every setter repaints.
class THRuler : public QWidget {
  Q_OBJECT
public:
  /// One written number: cell index k (0-based, from the left edge) and the number drawn there.
  struct TCaption {
    qint32 Cell;
    qint64 Number;
    friend bool operator==(const TCaption &, const TCaption &) = default;
  };

  explicit THRuler(QWidget *aParent = nullptr);

  /// Applies every default (captions, base line at the bottom, captions at the top, caption
  /// interval 10, starting number 0, menu-coloured background, black ticks and base line,
  /// 8-point "courier new") and sets the height to twice the text height of "Wjpq!".
  void SetRuntimeDefaults();

  /// The numbers a ruler with aCells whole cells writes: n = aStartingNumber + k + aOffset for
  /// cell k, written when k mod aCaptionInterval is 0 (aStaticOffsets) or else when n mod
  /// aCaptionInterval is 0. An interval of 0 writes nothing.
  static QList<TCaption> CaptionCells(qint32 aCells, quint32 aStartingNumber, qint32 aOffset,
                                      quint32 aCaptionInterval, bool aStaticOffsets);
  /// The numbers this ruler writes at its current width and font (empty without captions).
  QList<TCaption> Captions() const;
  /// Width of one cell: the width of "W" in Font.
  int CellWidth() const;

  bool ShowCaptions() const { return fShowCaptions; }
  void SetShowCaptions(bool aValue);
  bool ShowHorizontalLine() const { return fShowHorizontalLine; }
  void SetShowHorizontalLine(bool aValue);
  /// Added to every column number; kept equal to the line view's ColIndex.
  qint32 Offset() const { return fOffset; }
  void SetOffset(qint32 aValue);
  /// Kept for completeness: ticks are drawn at every cell whatever its value.
  quint32 HashInterval() const { return fHashInterval; }
  void SetHashInterval(quint32 aValue);
  quint32 CaptionInterval() const { return fCaptionInterval; }
  void SetCaptionInterval(quint32 aValue);
  quint32 StartingNumber() const { return fStartingNumber; }
  void SetStartingNumber(quint32 aValue);
  TColor BackColor() const { return fBackColor; }
  void SetBackColor(TColor aValue);
  TColor HashColor() const { return fHashColor; }
  void SetHashColor(TColor aValue);
  TColor HorizontalColor() const { return fHorizontalColor; }
  void SetHorizontalColor(TColor aValue);
  THashAlign HashAlign() const { return fHashAlign; }
  void SetHashAlign(THashAlign aValue);
  /// Kept for completeness: painting does not consult it.
  bool ShowHashes() const { return fShowHashes; }
  void SetShowHashes(bool aValue);
  quint32 HashSize() const { return fHashSize; }
  void SetHashSize(quint32 aValue);
  bool AutoHashSize() const { return fAutoHashSize; }
  void SetAutoHashSize(bool aValue);
  TCaptionAlign CaptionAlign() const { return fCaptionAlign; }
  void SetCaptionAlign(TCaptionAlign aValue);
  bool StaticCaptionOffsets() const { return fStaticCaptionOffsets; }
  void SetStaticCaptionOffsets(bool aValue);

protected:
  void paintEvent(QPaintEvent *aEvent) override;

private:
  template <typename T> void Store(T &aField, T aValue);

  bool fShowCaptions = false;
  bool fShowHorizontalLine = false;
  qint32 fOffset = 0;
  quint32 fHashInterval = 0;
  quint32 fCaptionInterval = 0;
  quint32 fStartingNumber = 0;
  TColor fBackColor = 0;
  TColor fHashColor = 0;
  TColor fHorizontalColor = 0;
  THashAlign fHashAlign = THashAlign::haTop;
  bool fShowHashes = false;
  quint32 fHashSize = 0;
  bool fAutoHashSize = false;
  TCaptionAlign fCaptionAlign = TCaptionAlign::caTop;
  bool fStaticCaptionOffsets = false;
};
