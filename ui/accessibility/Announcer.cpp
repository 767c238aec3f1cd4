/*
 * Builds a widget with no size, focus or clicks, and shows it anew with fresh accessible text for
 * each announcement.
 */
#include "accessibility/Announcer.hpp"

namespace sostra::ui {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::Announce(const QString& message, const QString& details) {
    // Hiding first makes show() a new appearance even when the previous message left it shown.
    hide();
    setAccessibleName(message);
    setAccessibleDescription(details);
    show();
}

}  // namespace sostra::ui
