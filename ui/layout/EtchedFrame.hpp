#pragma once

#include <QGroupBox>

namespace sostra::ui {

// A frame without a caption: an etched rule round a panel that shows exactly its own
// background. Some styles tint the inside of a group box, which would set the borderless
// boxes on a panel apart from the panel they are meant to melt into.
class EtchedFrame final : public QGroupBox {
    Q_OBJECT
  public:
    explicit EtchedFrame(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sostra::ui
