// The application's style and the look of the tool matrix.
#include "mainwindow/KrMacStyleMatrixToolbar.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOption>
#include <QTransform>
#include <QWidget>

#include <algorithm>

// --- The application's style -------------------------------------------------

CKrMacStyle::CKrMacStyle() : QProxyStyle() {}

void CKrMacStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
  if (element != CE_ComboBoxLabel || !option)
  {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const QColor colour = widget && !widget->isEnabled() ? QColor(128, 128, 128) : QColor(0, 0, 0);
  // The pen set below holds for this label alone; restore() gives the caller its own pen back.
  painter->save();
  painter->setPen(colour);
  // The base style takes its text colour from the palette: it gets the same colour there.
  if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option))
  {
    // The caller's option is const, so a copy carries the changed palette. Setting a role without
    // naming a colour group changes it for active, inactive and disabled alike, so the colour
    // holds whichever group the base style reads.
    QStyleOptionComboBox copy(*combo);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
      copy.palette.setColor(role, colour);
    QProxyStyle::drawControl(element, &copy, painter, widget);
  }
  else
    QProxyStyle::drawControl(element, option, painter, widget);
  painter->restore();
}

namespace
{
const int kSeparatorExtent = 3;
const QColor kSeparatorColour(220, 220, 220);

// The program's main window, or a main window inside it.
bool inMainWindow(const QWidget* widget)
{
  // The cast also answers null for a null widget, so a metric asked for without a widget falls
  // through to the platform's value.
  if (!qobject_cast<const QMainWindow*>(widget))
    return false;
  // The walk starts at the widget itself, so the main window counts too. The class is compared by
  // its name as text: if the class is renamed, this string must follow, or the separators silently
  // go back to the platform's look.
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w->inherits("CKrMainWindowImpl"))
      return true;
  return false;
}
}

void CKrMacStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
  if (element == PE_IndicatorDockWidgetResizeHandle && option && inMainWindow(widget))
    painter->fillRect(option->rect, kSeparatorColour);
  else
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int CKrMacStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
  // The same test as in drawPrimitive(), so that the width reserved and the colour painted belong
  // to the same windows.
  if (metric == PM_DockWidgetSeparatorExtent && inMainWindow(widget))
    return kSeparatorExtent;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QIcon CKrMacStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
  // The base style reads the direction and the icon theme, and makes each
  // icon afresh: a file decoded for every size it offers.
  const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
  const QString theme = QIcon::themeName();
  // Icons made under another theme would be stale, so the whole store is emptied as soon as a
  // request comes in under a new theme name.
  if (theme != m_standardIconsTheme)
  {
    m_standardIcons.clear();
    m_standardIconsTheme = theme;
  }
  // The lowest bit holds the direction and the bits above it the icon, so no two pairs share a
  // key: icon 9 gives 18 for left to right and 19 for right to left.
  const int key = (int(standardIcon) << 1) | int(rightToLeft);
  auto found = m_standardIcons.constFind(key);
  if (found != m_standardIcons.constEnd())
    return *found;
  // The option and the widget reach the base style for the first request of a key; later requests
  // get the stored icon, whatever widget they name.
  const QIcon icon = QProxyStyle::standardIcon(standardIcon, option, widget);
  m_standardIcons.insert(key, icon);
  return icon;
}

// --- The tool matrix's style -------------------------------------------------

// The resource lives in a static library: nothing else would pull it in.
static void initMatrixToolbarResources() { Q_INIT_RESOURCE(matrixtoolbar); }

CKrMacStyleMatrixToolbar::CKrMacStyleMatrixToolbar()
{
  // The static's initialiser runs at the first construction alone. The comma expression calls the
  // function for its effect and then yields true as the value to store.
  static const bool registered = (initMatrixToolbarResources(), true);
  (void)registered;
}

const QColor CKrMacStyleMatrixToolbar::mainWindowGradientBegin(240, 240, 240);
const QColor CKrMacStyleMatrixToolbar::mainWindowGradientEnd(200, 200, 200);

namespace
{
// Keeps alpha and hue; saturation doubled up to 100, value halved.
QPixmap darkened(const QPixmap& pixmap)
{
  // This format stores 32 bits a pixel, as the QRgb cast below needs, and keeps the colours
  // unmultiplied by alpha, so translucent pixels are computed from their true colour.
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
  {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
    {
      const QColor colour = QColor::fromRgba(line[x]);
      int h, s, v, a;
      colour.getHsv(&h, &s, &v, &a);
      // Saturation 30 and value 200 become 60 and 100; saturation 80 stops at 100, and 200 drops
      // to 100 as well. A grey pixel has hue -1, which fromHsv() takes back unchanged.
      line[x] = QColor::fromHsv(h, std::min(s * 2, 100), v / 2, a).rgba();
    }
  }
  QPixmap result = QPixmap::fromImage(image);
  // With the same ratio the darkened pixmap covers the same area as the plain one on a
  // high-resolution screen.
  result.setDevicePixelRatio(pixmap.devicePixelRatio());
  return result;
}
} // namespace

void CKrMacStyleMatrixToolbar::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                             const QWidget* widget) const
{
  // The triangle below points down, and each arrow is that shape turned. Positive angles turn
  // clockwise on the screen, so 90 swings the tip from the bottom to the left.
  int angle = 0;
  switch (element)
  {
  case PE_IndicatorArrowDown:
    angle = 0;
    break;
  case PE_IndicatorArrowLeft:
    angle = 90;
    break;
  case PE_IndicatorArrowRight:
    angle = -90;
    break;
  case PE_IndicatorArrowUp:
    angle = 180;
    break;
  default:
    CKrMacStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  const QRect& r = option->rect;
  // QRect::right() is the last column inside, so a rect at 10 with a width of 16 gives (10 + 25) /
  // 2 = 17. Right-to-left layouts sit one pixel further left.
  const int cx = (r.left() + r.right()) / 2 - (option->direction == Qt::RightToLeft ? 1 : 0);
  const int cy = (r.top() + r.bottom()) / 2 + 2;
  // The steps are written outermost first: a point is turned about the origin and then moved to
  // the centre. In the other order the turn would swing the centre itself away.
  QTransform transform;
  transform.translate(cx, cy);
  transform.rotate(angle);
  QPainterPath path;
  path.moveTo(0, 5);
  path.lineTo(-4, -3);
  path.lineTo(4, -3);
  path.closeSubpath();
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor(0, 0, 0, 135));
  painter->drawPath(transform.map(path));
  painter->restore();
}

void CKrMacStyleMatrixToolbar::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                           const QWidget* widget) const
{
  if (element == CE_ToolBar)
  {
    const QRect& r = option->rect;
    // The gradient runs across the bar's short side: downwards on a horizontal bar, to the right
    // on an upright one. The light and dark edge lines below follow the same choice.
    const bool horizontal = option->state & State_Horizontal;
    QLinearGradient gradient(r.topLeft(), horizontal ? r.bottomLeft() : r.topRight());
    gradient.setColorAt(0, mainWindowGradientBegin);
    gradient.setColorAt(1, mainWindowGradientEnd);
    painter->fillRect(r, gradient);
    painter->save();
    // A factor of 114 multiplies the brightness by 1.14: 240 would pass 255, so this edge comes
    // out white. The dark edge below divides by 1.14, which takes 200 to about 175.
    painter->setPen(mainWindowGradientBegin.lighter(114));
    if (horizontal)
      painter->drawLine(r.topLeft(), r.topRight());
    else
      painter->drawLine(r.topLeft(), r.bottomLeft());
    painter->setPen(mainWindowGradientEnd.darker(114));
    if (horizontal)
      painter->drawLine(r.bottomLeft(), r.bottomRight());
    else
      painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
    return;
  }
  if (element == CE_ToolButtonLabel)
  {
    drawToolButtonLabel(option, painter, widget);
    return;
  }
  CKrMacStyle::drawControl(element, option, painter, widget);
}

void CKrMacStyleMatrixToolbar::drawToolButtonLabel(const QStyleOption* option, QPainter* painter,
                                                   const QWidget* widget) const
{
  const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
  if (!button)
    return;
  if (button->features & QStyleOptionToolButton::Arrow)
  {
    // A button that shows an arrow in place of an icon is left to the base style; the auto-raise
    // state is cleared in a copy, as the option is const.
    QStyleOptionToolButton copy(*button);
    copy.state &= ~State_AutoRaise;
    CKrMacStyle::drawControl(CE_ToolButtonLabel, &copy, painter, widget);
    return;
  }
  // Pressed and checked both count as down for the text. The icon's shift and darkening below ask
  // for pressed alone, so a button that is checked but not held keeps its plain icon.
  const bool down = button->state & (State_Sunken | State_On);
  const int shiftX = down ? proxy()->pixelMetric(PM_ButtonShiftHorizontal, button, widget) : 0;
  const int shiftY = down ? proxy()->pixelMetric(PM_ButtonShiftVertical, button, widget) : 0;
  Qt::ToolButtonStyle style = button->toolButtonStyle;
  // Text without an icon is drawn as text only, whatever style the button asks for; otherwise room
  // would be set aside for an empty pixmap.
  if (button->icon.isNull() && !button->text.isEmpty())
    style = Qt::ToolButtonTextOnly;
  int alignment = Qt::AlignCenter;
  QRect cr = button->rect;
  if (style != Qt::ToolButtonTextOnly)
  {
    if (style != Qt::ToolButtonIconOnly && style != Qt::ToolButtonTextBesideIcon && style != Qt::ToolButtonTextUnderIcon)
      return;
    QRect pr = button->rect;
    const QIcon::Mode mode = button->state & State_Enabled ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = button->state & State_On ? QIcon::On : QIcon::Off;
    QPixmap pixmap = button->icon.pixmap(button->rect.size().boundedTo(button->iconSize), mode, state);
    if (style == Qt::ToolButtonTextUnderIcon)
    {
      // The icon takes the top rows and the text the rest: with a pixmap 24 high in a rect that
      // starts at 0, the icon fills rows 0 to 23 and the text starts at 24.
      pr.setHeight(pixmap.height());
      cr.setTop(pr.bottom() + 1);
      cr.setBottom(cr.bottom() + 1);
    }
    else if (style == Qt::ToolButtonTextBesideIcon)
    {
      // The icon is centred in this width, so the eight extra pixels become four on either side of
      // it. A pixmap 16 wide gets columns 0 to 23, and the text starts at 23.
      pr.setWidth(pixmap.width() + 8);
      cr.setLeft(pr.right());
      alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    // Moves the icon away from the menu arrow that drawComplexControl() paints.
    if (button->subControls & SC_ToolButtonMenu)
      pr.translate(-5, 0);
    if (button->state & State_Sunken)
    {
      pr.translate(shiftX, shiftY);
      pixmap = darkened(pixmap);
    }
    proxy()->drawItemPixmap(painter, pr, Qt::AlignCenter, pixmap);
    if (style == Qt::ToolButtonIconOnly)
      return;
  }
  QPalette palette = button->palette;
  // With NoRole, drawItemText() keeps the painter's own pen. That is why the pen is put back after
  // the engraving, whose faint colour would otherwise be used for the text.
  QPalette::ColorRole role = QPalette::NoRole;
  if (down)
    cr.translate(shiftX, shiftY);
  // The engraving is the same text one pixel lower at 37.5 % opacity, white at rest and black
  // while down. It has to come first, so that the real text lies over it. Down buttons with an
  // icon go without.
  if (style == Qt::ToolButtonTextOnly || !down)
  {
    const QPen pen = painter->pen();
    QColor engraving = down ? QColor(Qt::black) : QColor(Qt::white);
    engraving.setAlphaF(0.375);
    painter->setPen(engraving);
    painter->drawText(cr.translated(0, 1), alignment, button->text);
    painter->setPen(pen);
    if (down && style == Qt::ToolButtonTextOnly)
    {
      palette = QApplication::palette("QMenu");
      // The menu palette comes with a colour group of its own; taking the button's keeps a
      // disabled or inactive button in its matching colours.
      palette.setCurrentColorGroup(button->palette.currentColorGroup());
      role = QPalette::HighlightedText;
    }
  }
  proxy()->drawItemText(painter, cr, alignment, palette, button->state & State_Enabled, button->text, role);
}

void CKrMacStyleMatrixToolbar::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                  QPainter* painter, const QWidget* widget) const
{
  if (control != CC_ToolButton)
  {
    CKrMacStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
  if (!button)
    return;
  if (button->subControls & SC_ToolButtonMenu)
  {
    QStyleOption arrow;
    QRect r = proxy()->subControlRect(CC_ToolButton, button, SC_ToolButtonMenu, widget);
    // setTop() leaves the bottom edge where it is, so the next line halves what is already a half:
    // of rows 0 to 23, rows 12 to 17 remain for the arrow.
    r.setTop(r.top() + r.height() / 2);
    r.setHeight(r.height() / 2);
    arrow.rect = r;
    arrow.state = button->state;
    arrow.palette = button->palette;
    proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
  }
  if (button->state & State_On)
  {
    // Kept for the process; never destroyed after the application.
    static const QPixmap* pm = new QPixmap(QStringLiteral(":/images/matrixtoolbar/unified-toolbar-on.png"));
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The frame has to be painted before the label, which would otherwise lie beneath it. Its
    // edges are two pixels wide on each side.
    QStyleHelper_drawBorderPixmap(*pm, painter, button->rect, 2, 2, 2, 2);
    painter->restore();
  }
  // Going through the proxy lets a style wrapped around this one override the label; without one,
  // the call ends in drawToolButtonLabel().
  proxy()->drawControl(CE_ToolButtonLabel, button, painter, widget);
}

void QStyleHelper_drawBorderPixmap(const QPixmap& pixmap, QPainter* painter, const QRect& rect, int left, int top,
                                   int right, int bottom)
{
  if (pixmap.isNull())
    return;
  const int w = pixmap.width();
  const int h = pixmap.height();
  // The size left for the stretched parts: a rect 30 wide with edges of 2 and 2 leaves 26. The
  // matching source width is the pixmap's own width less the same edges.
  const int innerW = rect.width() - left - right;
  const int innerH = rect.height() - top - bottom;
  const int x0 = rect.left();
  const int y0 = rect.top();
  // An edge of 0 leaves out its whole strip and the corners on it; only the centre is drawn
  // without a test.
  if (top > 0)
  {
    painter->drawPixmap(QRect(x0 + left, y0, innerW, top), pixmap, QRect(left, 0, w - left - right, top));
    if (left > 0)
      painter->drawPixmap(QRect(x0, y0, left, top), pixmap, QRect(0, 0, left, top));
    if (right > 0)
      painter->drawPixmap(QRect(x0 + rect.width() - right, y0, right, top), pixmap, QRect(w - right, 0, right, top));
  }
  if (left > 0)
    painter->drawPixmap(QRect(x0, y0 + top, left, innerH), pixmap, QRect(0, top, left, h - top - bottom));
  painter->drawPixmap(QRect(x0 + left, y0 + top, innerW, innerH), pixmap,
                      QRect(left, top, w - left - right, h - top - bottom));
  if (right > 0)
    painter->drawPixmap(QRect(x0 + rect.width() - right, y0 + top, right, innerH), pixmap,
                        QRect(w - right, top, right, h - top - bottom));
  if (bottom > 0)
  {
    painter->drawPixmap(QRect(x0 + left, y0 + rect.height() - bottom, innerW, bottom), pixmap,
                        QRect(left, h - bottom, w - left - right, bottom));
    if (left > 0)
      painter->drawPixmap(QRect(x0, y0 + rect.height() - bottom, left, bottom), pixmap,
                          QRect(0, h - bottom, left, bottom));
    if (right > 0)
      painter->drawPixmap(QRect(x0 + rect.width() - right, y0 + rect.height() - bottom, right, bottom), pixmap,
                          QRect(w - right, h - bottom, right, bottom));
  }
}
