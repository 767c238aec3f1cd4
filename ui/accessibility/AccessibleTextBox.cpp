/*
 * Shows a TextBox to screen readers as a text with no children, reading the document's plain text
 * through PlainText so that offsets match the positions the box's QTextCursor uses. Caret and
 * selection calls take a copy of the box's cursor, move it to clamped offsets and set it back.
 * Only the text interface is offered, not the editable one, so no change to the text comes through
 * here.
 */
#include "accessibility/AccessibleTextBox.hpp"

#include <QFontMetrics>
#include <QTextCursor>
#include <algorithm>

#include "layout/TextBox.hpp"

namespace sostra::ui {

AccessibleTextBox::AccessibleTextBox(TextBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

TextBox& AccessibleTextBox::Box() const {
    // Relies on the factory creating this interface only for a TextBox.
    return *qobject_cast<TextBox*>(widget());
}

QString AccessibleTextBox::PlainText() const {
    return Box().document()->toPlainText();
}

QString AccessibleTextBox::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return PlainText();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleTextBox::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Box().isReadOnly();
    // Editable is the opposite of read-only, so the state follows the box if that flag changes.
    state.editable = !Box().isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

int AccessibleTextBox::childCount() const {
    // Reporting no children keeps the viewport and scroll-bar holders from reaching a reader;
    // child and indexOfChild agree with this count.
    return 0;
}

QAccessibleInterface* AccessibleTextBox::child(int /*index*/) const {
    return nullptr;
}

int AccessibleTextBox::indexOfChild(const QAccessibleInterface* /*child*/) const {
    return -1;
}

void* AccessibleTextBox::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleTextBox::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // The box hands out a copy of its cursor, read once here for both the check and the offsets.
    const QTextCursor cursor = Box().textCursor();
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int AccessibleTextBox::selectionCount() const {
    return Box().textCursor().hasSelection() ? 1 : 0;
}

void AccessibleTextBox::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleTextBox::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        QTextCursor cursor = Box().textCursor();
        cursor.clearSelection();
        // The cleared copy has to be set back for the box's own selection to change.
        Box().setTextCursor(cursor);
    }
}

void AccessibleTextBox::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const int length = characterCount();
    QTextCursor cursor = Box().textCursor();
    cursor.setPosition(std::clamp(startOffset, 0, length));
    // KeepAnchor leaves the anchor at the start, so an end below the start gives a backward
    // selection with the caret at the end offset.
    cursor.setPosition(std::clamp(endOffset, 0, length), QTextCursor::KeepAnchor);
    Box().setTextCursor(cursor);
}

int AccessibleTextBox::cursorPosition() const {
    return Box().textCursor().position();
}

void AccessibleTextBox::setCursorPosition(int position) {
    QTextCursor cursor = Box().textCursor();
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    Box().setTextCursor(cursor);
}

QRect AccessibleTextBox::characterRect(int offset) const {
    const QString character = text(offset, offset + 1);
    if (character.isEmpty()) {
        return {};
    }
    QTextCursor cursor(Box().document());
    // A non-empty character means the offset lies inside the document, so the cursor can be placed
    // there.
    cursor.setPosition(offset);
    const QRect caret = Box().cursorRect(cursor);
    const QFontMetrics metrics(Box().font());
    // Width comes from the font metrics of the single character and height from the caret line;
    // cursorRect is in viewport coordinates, hence the viewport mapping below.
    const QRect local(caret.x(), caret.y(), metrics.horizontalAdvance(character), caret.height());
    return {Box().viewport()->mapToGlobal(local.topLeft()), local.size()};
}

int AccessibleTextBox::offsetAtPoint(const QPoint& point) const {
    // cursorForPosition takes viewport coordinates, so the screen point is mapped into the
    // viewport, not the box.
    return Box().cursorForPosition(Box().viewport()->mapFromGlobal(point)).position();
}

void AccessibleTextBox::scrollToSubstring(int startIndex, int endIndex) {
    // Scrolling to the end first and then to the start leaves the caret, and the view, at the
    // start of the span.
    setCursorPosition(endIndex);
    Box().ensureCursorVisible();
    setCursorPosition(startIndex);
    Box().ensureCursorVisible();
}

}  // namespace sostra::ui
