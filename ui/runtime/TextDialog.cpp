#include "runtime/TextDialog.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "layout/TextBox.hpp"
#include "runtime/Runtime.hpp"

namespace sostra::ui {

namespace {

// The box's size for its whole text without wrapping or scrolling, but no more than most of the
// screen that shows `near`; beyond that it scrolls.
QSize SizeFor(const TextBox& box, const QWidget* near) {
    // A copy, laid out by its widest line: the box's own follows the box's width.
    const std::unique_ptr<QTextDocument> document(box.document()->clone());
    document->setTextWidth(-1);
    // Its frame on both sides, and a pixel more each way for the cursor and the rounding.
    const int edges = 2 * box.frameWidth() + 2;
    QSize size = document->size().toSize() + QSize(edges, edges);
    const QScreen* screen = near != nullptr ? near->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QSize most = screen->availableGeometry().size() * 4 / 5;
        if (size.height() > most.height()) {
            size = QSize(size.width() + box.verticalScrollBar()->sizeHint().width(), most.height());
        }
        size.setWidth(std::min(size.width(), most.width()));
    }
    return size;
}

}  // namespace

std::unique_ptr<QDialog> MakeTextDialog(const QString& title, const QString& text,
                                        QWidget* parent) {
    // Like the Help windows: a dialog with a title and a close button, and no minimise or
    // maximise.
    auto dialog = std::make_unique<QDialog>(
        parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setObjectName(QStringLiteral("DialogoTesto"));
    dialog->setWindowTitle(title);
    // Read with the title as the dialog opens, as a message box's text would be.
    dialog->setAccessibleDescription(text);

    auto* box = new TextBox(dialog.get());
    box->setObjectName(QStringLiteral("Testo"));
    box->setAccessibleName(title);
    // A line too long for the screen wraps: the text scrolls one way only.
    box->setLineWrapMode(QTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->SetText(text);
    box->setFixedSize(SizeFor(*box, parent));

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
