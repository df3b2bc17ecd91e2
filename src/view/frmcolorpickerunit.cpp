// SPDX-License-Identifier: MIT
#include "view/frmcolorpickerunit.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <utility>

// Provides a colour swatch widget and the colour-picker dialog built from it. TColorShape holds a
// TColor, repaints only when that colour changes, and emits Pressed on any mouse press. The picker
// keeps one byte each for red, green and blue. Dragging a scroll bar calls the matching setter,
// typing in a spin box moves its bar, and each change ends in RefreshDisplay, which rebuilds the
// colour and updates the labels, spin boxes and swatches. SetColor seeds the channels before the
// dialog is shown, and Color is read back after OK.
TColorShape::TColorShape(QSize aSize, QWidget *aParent) : QWidget(aParent), fSize(aSize) {
  setFixedSize(aSize);
}

void TColorShape::SetColor(TColor aColor) {
  // An equal colour returns early, so repeating SetColor causes no repaint.
  if (fColor == aColor)
    return;
  fColor = aColor;
  update();
}

void TColorShape::paintEvent(QPaintEvent *aEvent) {
  QPainter painter(this);
  // Only the exposed rectangle is filled; the outline is drawn one pixel in from the right and
  // bottom so all four sides fall inside the widget, e.g. a 25x25 swatch is outlined from 0,0 to
  // 24,24.
  painter.fillRect(aEvent->rect(), ColorToQColor(fColor));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TColorShape::mousePressEvent(QMouseEvent *aEvent) {
  // Every button emits Pressed, with the button passed along.
  Q_EMIT Pressed(aEvent->button());
}

namespace {

QLabel *BoldLabel(const QString &aText, Qt::Alignment aAlignment, QWidget *aParent) {
  auto *label = new QLabel(aText, aParent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  // Vertical centring is always added to the horizontal alignment given.
  label->setAlignment(aAlignment | Qt::AlignVCenter);
  return label;
}

/// Wide enough that the handle travels over 0..255 in any style, and reachable with Tab.
constexpr int kChannelBarWidth = 160;

QScrollBar *ChannelBar(QWidget *aParent) {
  auto *bar = new QScrollBar(Qt::Horizontal, aParent);
  // The range 0..255 matches one channel byte; a click on the track moves by 16, clamped at the
  // ends, e.g. 250 goes to 255.
  bar->setRange(0, 255);
  bar->setPageStep(16);
  bar->setMinimumWidth(kChannelBarWidth);
  bar->setFocusPolicy(Qt::StrongFocus);
  return bar;
}

/// The channel as a number to type, beside its scroll bar.
QSpinBox *ChannelSpin(const QString &aName, QWidget *aParent) {
  auto *spin = new QSpinBox(aParent);
  spin->setObjectName(aName);
  spin->setRange(0, 255);
  return spin;
}

} // namespace

// The value labels start at "0"; the RefreshDisplay call at the end writes them from the zeroed
// channels anyway.
TfrmColorPicker::TfrmColorPicker(QWidget *aParent)
    : QDialog(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      shpcolor(new TColorShape(QSize(65, 65), this)),
      lblredvalue(BoldLabel(QStringLiteral("0"), Qt::AlignLeft, this)),
      lblgreenvalue(BoldLabel(QStringLiteral("0"), Qt::AlignLeft, this)),
      lblbluevalue(BoldLabel(QStringLiteral("0"), Qt::AlignLeft, this)),
      scrollred(ChannelBar(this)), scrollgreen(ChannelBar(this)), scrollblue(ChannelBar(this)),
      shpred(new TColorShape(QSize(17, 17), this)), shpgreen(new TColorShape(QSize(17, 17), this)),
      shpblue(new TColorShape(QSize(17, 17), this)),
      spnred(ChannelSpin(QStringLiteral("spnred"), this)),
      spngreen(ChannelSpin(QStringLiteral("spngreen"), this)),
      spnblue(ChannelSpin(QStringLiteral("spnblue"), this)),
      cmdOk(new QPushButton(tr("&Ok"), this)), cmdCancel(new QPushButton(tr("&Cancel"), this)) {
  setWindowTitle(tr("Color Picker"));
  shpcolor->setObjectName(QStringLiteral("shpcolor"));
  scrollred->setObjectName(QStringLiteral("scrollred"));
  scrollgreen->setObjectName(QStringLiteral("scrollgreen"));
  scrollblue->setObjectName(QStringLiteral("scrollblue"));
  shpred->setObjectName(QStringLiteral("shpred"));
  shpgreen->setObjectName(QStringLiteral("shpgreen"));
  shpblue->setObjectName(QStringLiteral("shpblue"));
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdOk->setDefault(true);

  auto *channels = new QGridLayout;
  const struct {
    const char *caption;
    QLabel *value;
    QScrollBar *bar;
    QSpinBox *spin;
    TColorShape *shape;
  } rows[] = {{"Red", lblredvalue, scrollred, spnred, shpred},
              {"Green", lblgreenvalue, scrollgreen, spngreen, shpgreen},
              {"Blue", lblbluevalue, scrollblue, spnblue, shpblue}};
  int row = 0;
  for (const auto &channel : rows) {
    channels->addWidget(BoldLabel(tr(channel.caption), Qt::AlignRight, this), row, 0);
    // Each value label is as wide as "255" plus 4 pixels, so the layout does not shift when the
    // number gains or loses digits.
    channel.value->setMinimumWidth(channel.value->fontMetrics().horizontalAdvance("255") + 4);
    channels->addWidget(channel.value, row, 1);
    channels->addWidget(channel.bar, row, 2);
    channels->addWidget(channel.spin, row, 3);
    channels->addWidget(channel.shape, row, 4);
    // Typing a number moves the bar, which sets the channel.
    connect(channel.spin, &QSpinBox::valueChanged, channel.bar, &QScrollBar::setValue);
    ++row;
  }
  // Tab alternates each bar with its spin box, then moves to Ok and Cancel.
  setTabOrder(scrollred, spnred);
  setTabOrder(spnred, scrollgreen);
  setTabOrder(scrollgreen, spngreen);
  setTabOrder(spngreen, scrollblue);
  setTabOrder(scrollblue, spnblue);
  setTabOrder(spnblue, cmdOk);
  setTabOrder(cmdOk, cmdCancel);
  // Only the bar column stretches, so any extra width goes to the scroll bars.
  channels->setColumnStretch(2, 1);

  auto *buttons = new QVBoxLayout;
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  buttons->addStretch(1);

  auto *box = new QHBoxLayout(this);
  box->addWidget(shpcolor, 0, Qt::AlignTop);
  box->addLayout(channels, 1);
  box->addLayout(buttons);
  setFixedSize(QSize(328, 121).expandedTo(sizeHint()));

  // The bars' range keeps values within 0..255, so the quint8 cast never truncates.
  connect(scrollred, &QScrollBar::valueChanged, this, [this](int value) { SetRed(quint8(value)); });
  connect(scrollgreen, &QScrollBar::valueChanged, this,
          [this](int value) { SetGreen(quint8(value)); });
  connect(scrollblue, &QScrollBar::valueChanged, this,
          [this](int value) { SetBlue(quint8(value)); });
  connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  RefreshDisplay();
}

void TfrmColorPicker::SetColor(TColor aColor) {
  // For example, 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
  const TRGB rgb = ToRGB(aColor);
  fRed = rgb.red;
  fGreen = rgb.green;
  fBlue = rgb.blue;
  // Moving a bar to a channel it already holds changes nothing, so refresh explicitly.
  scrollred->setValue(fRed);
  scrollgreen->setValue(fGreen);
  scrollblue->setValue(fBlue);
  RefreshDisplay();
}

void TfrmColorPicker::SetRed(quint8 aValue) {
  fRed = aValue;
  RefreshDisplay();
}

void TfrmColorPicker::SetGreen(quint8 aValue) {
  fGreen = aValue;
  RefreshDisplay();
}

void TfrmColorPicker::SetBlue(quint8 aValue) {
  fBlue = aValue;
  RefreshDisplay();
}

void TfrmColorPicker::RefreshDisplay() {
  // fColor is rebuilt from the three bytes on every refresh, so it never keeps the fourth byte of
  // a colour passed to SetColor.
  fColor = ToTColor(fRed, fGreen, fBlue);
  lblredvalue->setText(QString::number(fRed));
  lblgreenvalue->setText(QString::number(fGreen));
  lblbluevalue->setText(QString::number(fBlue));
  for (const auto &[spin, value] :
       {std::pair{spnred, fRed}, std::pair{spngreen, fGreen}, std::pair{spnblue, fBlue}}) {
    // Blocking signals stops the spin box's valueChanged from pushing the value back into the bar
    // and starting another round of updates.
    const QSignalBlocker block(spin);
    spin->setValue(value);
  }
  // Each channel swatch shows that channel alone, e.g. red 200 becomes ToTColor(200, 0, 0).
  shpred->SetColor(ToTColor(fRed, 0, 0));
  shpgreen->SetColor(ToTColor(0, fGreen, 0));
  shpblue->SetColor(ToTColor(0, 0, fBlue));
  shpcolor->SetColor(fColor);
}
