#include "layout/EtchedFrame.hpp"

#include <qdrawutil.h>
#include <QPainter>

namespace sostra::ui {

EtchedFrame::EtchedFrame(QWidget* parent) : QGroupBox(parent) {}

void EtchedFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A sunken shade rectangle one pixel wide is a groove: dark outside, light inside.
    qDrawShadeRect(&painter, rect(), palette(), true, 1);
}

}  // namespace sostra::ui
