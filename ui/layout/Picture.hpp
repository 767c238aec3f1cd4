#pragma once

#include <QCursor>
#include <QSvgRenderer>
#include <QWidget>

#include "layout/ControlSpec.hpp"

namespace sostra::ui {

// A picture drawn from its SVG straight onto the widget, so it is rendered at the
// screen's device-pixel ratio and stays sharp on a high-density screen.
class Picture final : public QWidget {
    Q_OBJECT
  public:
    Picture(const QString& resource, QWidget* parent);

    QString Resource() const { return resource_; }
    bool IsValid() const { return renderer_.isValid(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString resource_;
    QSvgRenderer renderer_;
};

// A mouse pointer drawn from a 32 x 32 picture at the device-pixel ratio of the screen
// that shows `widget`: X11 takes a cursor's pixmap pixel for pixel, so a pixmap drawn
// larger than the screen's ratio would show as an oversized pointer.
QCursor PointerFrom(const PointerSpec& spec, const QWidget& widget);

}  // namespace sostra::ui
