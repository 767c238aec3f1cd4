#pragma once

#include <QAccessibleEditableTextInterface>
#include <QAccessibleWidget>

#include "accessibility/PlainTextInterface.hpp"

class QLineEdit;

namespace sostra::ui {

// What a screen reader sees of a single-line box (the input boxes, the result boxes and the
// combos' edit fields): an editable text, read-only where the program alone writes it, that
// answers every question about its text without looping.
class AccessibleLineEdit final : public QAccessibleWidget,
                                 public PlainTextInterface,
                                 public QAccessibleEditableTextInterface {
  public:
    explicit AccessibleLineEdit(QLineEdit* edit);

    QString text(QAccessible::Text t) const override;
    using PlainTextInterface::text;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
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

    // QAccessibleEditableTextInterface: refused on a read-only box.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

  protected:
    QString PlainText() const override;

  private:
    QLineEdit& Edit() const;
    bool Writable() const;
};

}  // namespace sostra::ui
