#include "runtime/TextDialog.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "layout/TextBox.hpp"
#include "runtime/Runtime.hpp"

namespace sostra::ui {

namespace {

// The box's size for the whole text without wrapping or scrolling, but no more than most of
// the screen that shows `near`.
QSize SizeFor(const TextBox& box, const QString& text, const QWidget* near) {
    const QFontMetrics metrics(box.font());
    const QStringList lines = text.split(u'\n');
    int width = 0;
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    const int margins = 2 * (box.frameWidth() + static_cast<int>(box.document()->documentMargin()));
    QSize size(width + margins + metrics.averageCharWidth(),
               static_cast<int>(lines.size()) * metrics.lineSpacing() + margins);
    const QScreen* screen = near != nullptr ? near->screen() : nullptr;
    if (screen != nullptr) {
        const QSize most = screen->availableGeometry().size() * 4 / 5;
        const int scrollBar = box.verticalScrollBar()->sizeHint().width();
        if (size.height() > most.height()) {
            size = QSize(size.width() + scrollBar, most.height());
        }
        size.setWidth(std::min(size.width(), most.width()));
    }
    return size;
}

}  // namespace

std::unique_ptr<QDialog> MakeTextDialog(const QString& title, const QString& text,
                                        QWidget* parent) {
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setObjectName(QStringLiteral("DialogoTesto"));
    dialog->setWindowTitle(title);
    // Read with the title as the dialog opens, as a message box's text would be.
    dialog->setAccessibleDescription(text);

    auto* box = new TextBox(dialog.get());
    box->setObjectName(QStringLiteral("Testo"));
    box->setAccessibleName(title);
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->SetText(text);
    box->setFixedSize(SizeFor(*box, text, parent));

    auto* buttons = new QDialogButtonBox(dialog.get());
    buttons->setCenterButtons(true);
    QPushButton* chiudi =
        buttons->addButton(QStringLiteral("Chiudi"), QDialogButtonBox::RejectRole);
    chiudi->setObjectName(QStringLiteral("Chiudi"));
    chiudi->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);

    auto* layout = new QVBoxLayout(dialog.get());
    layout->addWidget(box);
    layout->addWidget(buttons);
    // Of a fixed size, so that no window manager offers to maximise it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The button holds the focus, so that Enter closes the dialog at once; Tab reaches the text.
    QWidget::setTabOrder(box, chiudi);
    chiudi->setFocus(Qt::OtherFocusReason);
    return dialog;
}

void Runtime::ShowText(const QString& title, const QString& text) {
    if (HasEnded()) {
        return;
    }
    const auto dialog = MakeTextDialog(title, text, DialogOwner());
    RunDialog(*dialog);
}

}  // namespace sostra::ui
