/*
 * Paints a Shape from its Look: the fill first, then an outline from an explicit colour or else
 * the palette role, as four bands inside the rectangle; mouse events pass through to what lies
 * beneath.
 */
#include "layout/Shape.hpp"

#include <QPainter>
#include <algorithm>

namespace sostra::ui {

Shape::Shape(const Look& look, QWidget* parent) : QWidget(parent), look_(look) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (look_.fill) {
        painter.fillRect(rect(), *look_.fill);
    }
    QColor outline;
    if (look_.outline) {
        outline = *look_.outline;
    } else if (look_.outlineRole != QPalette::NoRole) {
        outline = palette().color(look_.outlineRole);
    } else {
        return;
    }
    // A line is a rectangle as thick as its pen, so it is all outline.
    const int w = std::min({look_.outlineWidth, width(), height()});
    const QRect r = rect();
    // With w clamped to the size, a 100 x 1 line of width 2 gets w = 1, so the top band alone
    // covers its single row.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), outline);
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), outline);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), outline);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), outline);
}

}  // namespace sostra::ui
