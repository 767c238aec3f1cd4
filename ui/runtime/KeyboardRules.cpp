/*
 * An application-wide event filter that gives marked windows Enter, Esc and shortcut rules.
 * Install creates a single filter parented to qApp; Manage sets a property on a window;
 * eventFilter acts only on key events whose widget's top-level window has it. On ShortcutOverride
 * it yields the key to the window's own shortcut or access key; on KeyPress it turns Enter into a
 * click and swallows Esc.
 */
#include "runtime/KeyboardRules.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace sostra::ui {

namespace {

constexpr char kManaged[] = "keyboardRules";

// Checks each QAction shortcut and each button's access key among the window's descendants: a
// button "&Calcola" gives Alt+C.
bool IsOwnShortcut(const QWidget& window, const QKeyEvent& key) {
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcuts().contains(pressed)) {
            return true;
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (QKeySequence::mnemonic(button->text()) == pressed) {
            return true;
        }
    }
    return false;
}

void PressEnter(const QWidget& window, QWidget& focus) {
    if (auto* button = qobject_cast<QAbstractButton*>(&focus)) {
        button->click();
        return;
    }
    // A multi-line editor never falls through to the default button.
    if (qobject_cast<QTextEdit*>(&focus) != nullptr ||
        qobject_cast<QPlainTextEdit*>(&focus) != nullptr) {
        return;
    }
    // The first enabled default button found among the descendants is clicked.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isEnabled()) {
            button->click();
            return;
        }
    }
}

}  // namespace

void KeyboardRules::Install() {
    // Held weakly, so repeated calls add no second filter, and a deleted one is replaced on the
    // next call.
    static QPointer<KeyboardRules> rules;
    if (rules.isNull()) {
        rules = new KeyboardRules(qApp);
        qApp->installEventFilter(rules);
    }
}

void KeyboardRules::Manage(QWidget& window) {
    window.setProperty(kManaged, true);
}

bool KeyboardRules::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = dynamic_cast<QKeyEvent*>(event);
    if (widget == nullptr || key == nullptr || !widget->window()->property(kManaged).toBool()) {
        return false;
    }
    QWidget& window = *widget->window();

    if (type == QEvent::ShortcutOverride) {
        // Refused here, the key goes on to the window's shortcut.
        if (IsOwnShortcut(window, *key)) {
            // Ignored yet consumed: the focused widget does not claim the key, so Qt delivers it
            // to the shortcut.
            key->ignore();
            return true;
        }
        return false;
    }
    // An open popup, such as a combo's list, keeps Enter and Esc for itself.
    if (QApplication::activePopupWidget() != nullptr) {
        return false;
    }
    const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Keys held with Ctrl, Alt or Meta pass untouched, so Ctrl+Enter is not turned into a click.
    if ((key->modifiers() & chords) != 0) {
        return false;
    }
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            PressEnter(window, *widget);
            return true;
        case Qt::Key_Escape:
            // The menu bar still needs it, to give the keyboard back to the window.
            return qobject_cast<QMenuBar*>(widget) == nullptr;
        default:
            return false;
    }
}

}  // namespace sostra::ui
