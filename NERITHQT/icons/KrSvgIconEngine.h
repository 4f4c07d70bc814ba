// An icon drawn from an SVG image that is parsed once: the parsed image is
// kept and each size and mode is drawn from it into the pixmap cache.
#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>

#include <memory>

class QSvgRenderer;

class CKrSvgIconEngine : public QIconEngine
{
public:
  // The engine of a valid, still SVG image; null for any other file.
  static CKrSvgIconEngine* FromFile(const QString& path);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
  QString key() const override;
  QIconEngine* clone() const override;

private:
  explicit CKrSvgIconEngine(std::shared_ptr<QSvgRenderer> renderer);
  QPixmap render(const QSize& size, QIcon::Mode mode) const;
  QString cacheKey(const QSize& size, QIcon::Mode mode, QIcon::State state) const;

  std::shared_ptr<QSvgRenderer> m_renderer;
  // Pictures added for a mode and state, drawn instead at their own size.
  QHash<int, QPixmap> m_added;
  int m_serial;
};
