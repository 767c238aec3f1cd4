#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace sostra::ui {

// The keys that a window of the program answers the way its users expect, which Qt does
// not do by itself outside dialogs:
// - Enter clicks the focused command button, or else the window's default button
//   (QPushButton::isDefault), unless a popup such as a combo's list is open; a multi-line
//   text box keeps it. Qt honours default buttons only inside a QDialog.
// - Esc does nothing in a window: none of the program's has a cancel button. In the menus it
//   does what it always does: closes the open menu, then leaves the menu bar.
// - The window's own shortcuts (menu entries, buttons' access keys) win over a text box:
//   with X11 key bindings a line edit claims Ctrl+E as "end of line".
class KeyboardRules final : public QObject {
  public:
    // Once per application; the rules watch every window that Manage() marks.
    static void Install();
    static void Manage(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using QObject::QObject;
};

}  // namespace sostra::ui
