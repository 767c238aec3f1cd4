/*
 * Renders SVGs: a Picture redraws its renderer across its whole rectangle on each paint;
 * PointerFrom draws one picture once into a pointer pixmap.
 */
#include "layout/Picture.hpp"

#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace sostra::ui {

Picture::Picture(const QString& resource, QWidget* parent)
    : QWidget(parent), resource_(resource), renderer_(resource) {}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_.render(&painter, QRectF(rect()));
}

QCursor PointerFrom(const PointerSpec& spec, const QWidget& widget) {
    constexpr int kSide = 32;
    const qreal ratio = widget.devicePixelRatioF();
    // At ratio 1.5, side is 48 device pixels; setting the ratio afterwards makes it count as 32
    // logical ones.
    const int side = static_cast<int>(std::ceil(kSide * ratio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QString::fromUtf8(spec.picture));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return QCursor(pixmap, spec.hotX, spec.hotY);
}

}  // namespace sostra::ui
