#include "icons/KrSvgIconEngine.h"

#include <QApplication>
#include <QAtomicInt>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace
{
int nextSerial()
{
  static QAtomicInt last;
  return last.fetchAndAddRelaxed(1);
}

int modeStateKey(QIcon::Mode mode, QIcon::State state) { return (int(mode) << 4) | int(state); }

// The other modes are made from the normal picture by the style, as the
// framework's own icons are.
QPixmap styled(QIcon::Mode mode, const QPixmap& normal)
{
  if (mode == QIcon::Normal || !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return normal;
  QStyleOption option(0);
  option.palette = QGuiApplication::palette();
  const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
  return generated.isNull() ? normal : generated;
}
} // namespace

CKrSvgIconEngine* CKrSvgIconEngine::FromFile(const QString& path)
{
  auto renderer = std::make_shared<QSvgRenderer>(path);
  // An animated image would move on between pictures of a kept renderer.
  if (!renderer->isValid() || renderer->animated())
    return nullptr;
  return new CKrSvgIconEngine(std::move(renderer));
}

CKrSvgIconEngine::CKrSvgIconEngine(std::shared_ptr<QSvgRenderer> renderer)
    : m_renderer(std::move(renderer)), m_serial(nextSerial())
{
}

QString CKrSvgIconEngine::cacheKey(const QSize& size, QIcon::Mode mode, QIcon::State state) const
{
  return QStringLiteral("kr_svgicon_%1_%2_%3_%4_%5")
      .arg(m_serial)
      .arg(size.width())
      .arg(size.height())
      .arg(int(mode))
      .arg(int(state));
}

QPixmap CKrSvgIconEngine::render(const QSize& size, QIcon::Mode mode) const
{
  QSize fitted = m_renderer->defaultSize();
  if (!fitted.isNull())
    fitted.scale(size, Qt::KeepAspectRatio);
  if (fitted.isEmpty())
    return QPixmap();
  QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
  image.fill(0x00000000);
  QPainter painter(&image);
  m_renderer->render(&painter);
  painter.end();
  return styled(mode, QPixmap::fromImage(image));
}

QPixmap CKrSvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
  const QString key = cacheKey(size, mode, state);
  QPixmap picture;
  if (QPixmapCache::find(key, &picture))
    return picture;
  const QPixmap added = m_added.value(modeStateKey(mode, state));
  if (!added.isNull() && added.size() == size)
    return added;
  picture = render(size, mode);
  if (!picture.isNull())
    QPixmapCache::insert(key, picture);
  return picture;
}

QSize CKrSvgIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
  const QPixmap added = m_added.value(modeStateKey(mode, state));
  if (!added.isNull() && added.size() == size)
    return size;
  const QPixmap picture = pixmap(size, mode, state);
  return picture.isNull() ? QSize() : picture.size();
}

void CKrSvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
  QSize size = rect.size();
  if (painter->device())
    size *= painter->device()->devicePixelRatio();
  painter->drawPixmap(rect, pixmap(size, mode, state));
}

void CKrSvgIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
  m_serial = nextSerial();
  m_added.insert(modeStateKey(mode, state), pixmap);
}

QString CKrSvgIconEngine::key() const { return QStringLiteral("svg"); }

QIconEngine* CKrSvgIconEngine::clone() const
{
  auto* copy = new CKrSvgIconEngine(m_renderer);
  copy->m_added = m_added;
  return copy;
}
