#include "layout/TextBox.hpp"

#include <QTextOption>

namespace sostra::ui {

TextBox::TextBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAcceptRichText(false);
}

void TextBox::SetText(const QString& text) {
    text_ = text;
    setPlainText(text);
    moveCursor(QTextCursor::Start);
}

void TextBox::SetAlignment(Qt::Alignment alignment) {
    // The document's own option, so that it holds for every line of any later text.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

}  // namespace sostra::ui
