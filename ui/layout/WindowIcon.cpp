/*
 * Window icons on a QIconEngine that ignores mode and state: pixmap tries the global pixmap cache,
 * then a build-made PNG for a square size, then draws the SVG, and caches the result; paint asks
 * pixmap for the rectangle's size times the device's ratio.
 */
#include "layout/WindowIcon.hpp"

#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <utility>

namespace sostra::ui {

namespace {

// A window icon has one look: it is not drawn differently for the icon modes and states.
class WindowIconEngine final : public QIconEngine {
  public:
    // For ':/pictures/app.svg' the prefix is ':/icons/app-', so a 48 x 48 request tries
    // ':/icons/app-48.png'.
    explicit WindowIconEngine(QString svg)
        : svg_(std::move(svg)),
          renditions_(QStringLiteral(":/icons/%1-").arg(QFileInfo(svg_).completeBaseName())) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        // Keyed by SVG and both sides, so each size is cached once and shared by all engines and
        // clones.
        const QString key = QStringLiteral("sostra-window-icon:%1:%2x%3")
                                .arg(svg_)
                                .arg(size.width())
                                .arg(size.height());
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap)) {
            return pixmap;
        }
        if (size.width() != size.height() ||
            !pixmap.load(renditions_ + QString::number(size.width()) + QStringLiteral(".png"))) {
            pixmap = Drawn(size);
        }
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // A 16 x 16 rectangle at ratio 2 asks for 32 x 32; a painter without a device counts as
        // ratio 1.
        const qreal ratio =
            painter->device() == nullptr ? 1.0 : painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QIconEngine* clone() const override { return new WindowIconEngine(*this); }

  private:
    // The SVG drawn straight at `size` device pixels, keeping its proportions.
    QPixmap Drawn(const QSize& size) const {
        QSvgRenderer renderer(svg_);
        const QSize drawn = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
        // An invalid SVG, or one that scales to nothing, gives a null pixmap, which is cached like
        // any other.
        if (!renderer.isValid() || drawn.isEmpty()) {
            return {};
        }
        QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawn)));
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }

    QString svg_;
    QString renditions_;  // the prefix of the build's PNGs of the same picture
};

}  // namespace

QIcon WindowIcon(const QString& svg) {
    return QIcon(new WindowIconEngine(svg));
}

}  // namespace sostra::ui
