// The application's style and the unified-toolbar look of the tool matrix:
// a grey gradient, flat tool buttons framed by a pixmap while checked,
// darkened icons while pressed, engraved text and filled triangle arrows.
#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>

class QPixmap;

// Leaves everything to the platform's style but the text colour of combo-box
// labels (black, grey 128 while disabled) and the main window's separators
// between its docked windows (3 pixels, light grey). A standard icon is made
// once for each direction and icon theme and shared afterwards.
class CKrMacStyle : public QProxyStyle
{
  Q_OBJECT
public:
  CKrMacStyle();
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

private:
  // Keyed by the icon and the direction; dropped when the icon theme changes.
  mutable QHash<int, QIcon> m_standardIcons;
  mutable QString m_standardIconsTheme;
};

class CKrMacStyleMatrixToolbar : public CKrMacStyle
{
  Q_OBJECT
public:
  // Registers the tool matrix's images, once.
  CKrMacStyleMatrixToolbar();
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;

  static const QColor mainWindowGradientBegin;
  static const QColor mainWindowGradientEnd;

private:
  void drawToolButtonLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
};

// Draws the pixmap over rect as a nine-part frame: the corners unscaled, the
// bands and the centre scaled into place.
void QStyleHelper_drawBorderPixmap(const QPixmap& pixmap, QPainter* painter, const QRect& rect, int left, int top,
                                   int right, int bottom);
