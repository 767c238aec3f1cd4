/*
 * Shows a QLineEdit to screen readers through Qt's text and editable-text interfaces, with every
 * offset measured in the string PlainText returns, so counts, slices and boundaries agree with
 * each other. PlainTextInterface supplies slicing, counting and boundary searches; this class adds
 * the caret, selection, geometry and editing on top of it. Offsets from a reader are clamped into
 * the text, through Range or std::clamp, before they reach the box. Writes go through
 * QLineEdit::setText and are dropped on a read-only or disabled box, and the editing calls also
 * refuse a box whose echo mode is not Normal.
 */
#include "accessibility/AccessibleLineEdit.hpp"

#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

namespace sostra::ui {

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {
    // Objects connected to these signals are reported to screen readers as controlled by this box.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit& AccessibleLineEdit::Edit() const {
    // Relies on the factory creating this interface only for a QLineEdit.
    return *qobject_cast<QLineEdit*>(widget());
}

bool AccessibleLineEdit::Writable() const {
    // Both checks are needed: a disabled box that is not read-only still refuses writes from a
    // reader.
    return !Edit().isReadOnly() && Edit().isEnabled();
}

// The text itself, control characters and all (the box draws those as blanks), or what a
// password box shows in its place.
QString AccessibleLineEdit::PlainText() const {
    // Outside Normal echo mode the displayed text, not the stored one, is what a reader gets.
    return Edit().echoMode() == QLineEdit::Normal ? Edit().text() : Edit().displayText();
}

QString AccessibleLineEdit::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return PlainText();
    }
    return QAccessibleWidget::text(t);
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text) {
    // Names, descriptions and other kinds go to Qt's handling; only the value is written here.
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (Writable()) {
        Edit().setText(text);
    }
}

QAccessible::State AccessibleLineEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Editable stays set even on a read-only box, and readOnly tells the two apart.
    state.editable = true;
    state.readOnly = Edit().isReadOnly();
    state.passwordEdit = Edit().echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    // A read-only box does not offer the editing interface, so readers do not offer to type into
    // it.
    if (type == QAccessible::EditableTextInterface && !Edit().isReadOnly()) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so any index other than 0 reports the empty range 0
    // to 0.
    if (selectionIndex == 0 && Edit().hasSelectedText()) {
        *startOffset = Edit().selectionStart();
        *endOffset = Edit().selectionEnd();
    }
}

int AccessibleLineEdit::selectionCount() const {
    return Edit().hasSelectedText() ? 1 : 0;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
    // With a single selection, adding one replaces whatever was selected.
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Edit().deselect();
    }
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    // Range clamps and orders the offsets, so a reversed pair such as (5, 2) selects characters 2
    // to 4.
    const auto [start, end] = Range(startOffset, endOffset, characterCount());
    Edit().setSelection(start, end - start);
}

int AccessibleLineEdit::cursorPosition() const {
    return Edit().cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position) {
    // An out-of-range position lands on an end, e.g. -3 puts the caret at the start.
    Edit().setCursorPosition(std::clamp(position, 0, characterCount()));
}

// Measured from the caret, whose rectangle the box gives to input methods: the box may have
// scrolled its text sideways.
QRect AccessibleLineEdit::characterRect(int offset) const {
    // An offset at or past the end gives an empty string and so an empty rectangle.
    const QString character = text(offset, offset + 1);
    if (character.isEmpty()) {
        return {};
    }
    const QString whole = PlainText();
    const QFontMetrics metrics(Edit().font());
    const QRect caret = Edit().inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret's x already includes any sideways scroll; the difference in text width up to the
    // offset and up to the caret moves from there. E.g. caret at x 50 after "ab" of width 14,
    // offset 0 gives x 36.
    const int x = caret.x() + metrics.horizontalAdvance(whole.left(offset)) -
                  metrics.horizontalAdvance(whole.left(cursorPosition()));
    const QRect local(x, caret.y(), metrics.horizontalAdvance(character), metrics.height());
    // Only the top-left corner is mapped to screen coordinates; the size is kept.
    return {Edit().mapToGlobal(local.topLeft()), local.size()};
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
    return Edit().cursorPositionAt(Edit().mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex) {
    // The box scrolls to the end first, then to the start, where the caret is left.
    setCursorPosition(endIndex);
    setCursorPosition(startIndex);
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    // Offsets refer to PlainText, which for a masked box is the displayed text and may differ from
    // the stored one.
    if (!Writable() || Edit().echoMode() != QLineEdit::Normal) {
        return;
    }
    const auto [start, end] = Range(startOffset, endOffset, characterCount());
    // The whole text is set again, so the box's textChanged signal fires as it does for typing.
    Edit().setText(Edit().text().replace(start, end - start, text));
}

}  // namespace sostra::ui
