#pragma once

#include <QWidget>

namespace sostra::ui {

// A notification for screen readers, with nothing to see: it takes no room, no focus and no
// click. Each announcement makes it appear anew, and a reader speaks a notification as it
// appears (its message, then its details) without the focus moving.
class Announcer final : public QWidget {
    Q_OBJECT
  public:
    explicit Announcer(QWidget* parent);

    void Announce(const QString& message, const QString& details);
};

}  // namespace sostra::ui
