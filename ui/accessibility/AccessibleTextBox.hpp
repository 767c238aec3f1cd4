#pragma once

#include <QAccessibleWidget>

#include "accessibility/PlainTextInterface.hpp"

namespace sostra::ui {

class TextBox;

// What a screen reader sees of a read-only multi-line box (the Help windows' texts): a
// read-only text with the caret and selection of the box, and no parts of its own (Qt would
// list the box's viewport and scroll-bar holders as empty panes).
class AccessibleTextBox final : public QAccessibleWidget, public PlainTextInterface {
  public:
    explicit AccessibleTextBox(TextBox* box);

    QString text(QAccessible::Text t) const override;
    using PlainTextInterface::text;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

  protected:
    // The document's text: one character for each position of its caret.
    QString PlainText() const override;

  private:
    TextBox& Box() const;
};

}  // namespace sostra::ui
