#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <optional>

namespace sostra::ui {

// Lines and rectangles. They take no input, and the builder keeps them beneath the
// controls that do, as the designs expect where they overlap.
class Shape final : public QWidget {
    Q_OBJECT
  public:
    struct Look {
        std::optional<QColor> fill;                          // nothing: not filled
        std::optional<QColor> outline;                       // nothing: the palette's role below
        QPalette::ColorRole outlineRole = QPalette::NoRole;  // NoRole too: no outline
        int outlineWidth = 1;                                // pixels, drawn inside the rectangle
    };

    Shape(const Look& look, QWidget* parent);

    const Look& GetLook() const { return look_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Look look_;
};

}  // namespace sostra::ui
