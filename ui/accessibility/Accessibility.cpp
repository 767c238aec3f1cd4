/*
 * Registers a factory that Qt asks for an accessible interface for each widget it meets; the
 * factory answers for line edits, the program's text boxes, the announcer and secondary windows,
 * and returns null for anything else so that Qt falls back to its own interfaces. The dialog
 * interface fills an empty description with UnreachableText, which gathers the visible text boxes
 * the Tab key cannot reach and orders them by where they sit in the window.
 */
#include "accessibility/Accessibility.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "accessibility/AccessibleLineEdit.hpp"
#include "accessibility/AccessibleTextBox.hpp"
#include "accessibility/Announcer.hpp"
#include "layout/TextBox.hpp"

namespace sostra::ui {

namespace {

// A secondary window is a plain widget; Qt would show it to a screen reader as a "filler",
// which is announced by its title alone, or not at all. As a dialog it is announced with its
// title and then the text that its focused button leaves unread.
class AccessibleDialog final : public QAccessibleWidget {
  public:
    explicit AccessibleDialog(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // Only an empty description is replaced, so a description set on the window itself wins
        // over the gathered texts.
        if (t == QAccessible::Description && text.isEmpty()) {
            text = UnreachableText(*widget());
        }
        return text;
    }
};

bool IsSecondaryWindow(const QWidget& widget) {
    // A child widget, or a window of another type, is left to Qt's own interface.
    return widget.isWindow() && widget.windowType() == Qt::Dialog;
}

QAccessibleInterface* Interface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        // Returning null lets Qt try its other factories or its built-in interfaces for this
        // object.
        return nullptr;
    }
    if (className == QLatin1String(QLineEdit::staticMetaObject.className())) {
        return new AccessibleLineEdit(qobject_cast<QLineEdit*>(widget));
    }
    if (className == QLatin1String(TextBox::staticMetaObject.className())) {
        return new AccessibleTextBox(qobject_cast<TextBox*>(widget));
    }
    if (className == QLatin1String(Announcer::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    if (className == QLatin1String(QWidget::staticMetaObject.className()) &&
        IsSecondaryWindow(*widget)) {
        return new AccessibleDialog(widget);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static bool installed = false;
    // The static flag keeps the factory from being installed twice when this is called again.
    if (!installed) {
        QAccessible::installFactory(Interface);
        installed = true;
    }
}

QString UnreachableText(const QWidget& window) {
    std::vector<const TextBox*> boxes;
    for (const TextBox* box : window.findChildren<TextBox*>()) {
        // Boxes that Tab reaches are read out when they take focus, so only the others are
        // gathered; boxes hidden within the window are left out.
        if ((box->focusPolicy() & Qt::TabFocus) == 0 && box->isVisibleTo(&window)) {
            boxes.push_back(box);
        }
    }
    const auto place = [&window](const TextBox* box) {
        const QPoint corner = box->mapTo(&window, QPoint(0, 0));
        // Row comes first in the pair, so a box higher up precedes one lower down and boxes at the
        // same height go left to right, e.g. (10, 200) before (40, 0).
        return std::pair(corner.y(), corner.x());
    };
    // A stable sort keeps the findChildren order for boxes whose corners coincide.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [&](const TextBox* a, const TextBox* b) { return place(a) < place(b); });
    QStringList texts;
    for (const TextBox* box : boxes) {
        const QString text = box->document()->toPlainText().trimmed();
        // Boxes holding only whitespace add no empty line to the joined text.
        if (!text.isEmpty()) {
            texts << text;
        }
    }
    return texts.join(u'\n');
}

}  // namespace sostra::ui
