/*
 * Turns MessageBox-style flags into a ready QMessageBox and reads its answer back. Each button
 * carries its numeric result in a dynamic property, so ResultOf needs only the clicked button and
 * never compares captions.
 */
#include "runtime/MessageBox.hpp"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace sostra::ui {

namespace {

// The property that MakeMessageBox writes on each button and ResultOf reads back.
constexpr char kResult[] = "messageBoxResult";

struct ButtonSpec {
    const char* caption;
    QMessageBox::ButtonRole role;
    int result;
};

std::vector<ButtonSpec> ButtonsFor(int flags) {
    // Only the low hex digit picks the buttons; any group other than YesNo falls through to a
    // single OK.
    if ((flags & 0xF) == MessageBoxFlags::YesNo) {
        return {{"&Sì", QMessageBox::YesRole, MessageBoxResult::Yes},
                {"&No", QMessageBox::NoRole, MessageBoxResult::No}};
    }
    return {{"OK", QMessageBox::AcceptRole, MessageBoxResult::Ok}};
}

QMessageBox::Icon IconFor(int flags) {
    // The second hex digit picks the icon: flags 0x14 (IconStop with YesNo) give Critical.
    switch (flags & 0xF0) {
        case 0x10:
            return QMessageBox::Critical;
        case 0x20:
            return QMessageBox::Question;
        case 0x30:
            return QMessageBox::Warning;
        case 0x40:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const QString& prompt, int flags, const QString& title,
                                            QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    box->setText(prompt);
    box->setIcon(IconFor(flags));

    std::vector<QPushButton*> buttons;
    for (const ButtonSpec& spec : ButtonsFor(flags)) {
        QPushButton* button = box->addButton(QString::fromUtf8(spec.caption), spec.role);
        button->setProperty(kResult, spec.result);
        buttons.push_back(button);
    }
    // The third hex digit is a zero-based button index: DefaultButton2 (0x100) gives 1, the "No"
    // button. An index past the last button falls back to the first.
    const auto defaultIndex = static_cast<std::size_t>((flags & 0xF00) >> 8);
    box->setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0]);
    // Esc clicks the last button, so its result, OK or No, comes back as if it had been pressed.
    box->setEscapeButton(buttons.back());
    return box;
}

int ResultOf(const QMessageBox& box) {
    const QAbstractButton* clicked = box.clickedButton();
    // No clicked button means the box was closed without a choice, for instance by Runtime::End's
    // done(0).
    return clicked == nullptr ? MessageBoxResult::Cancel : clicked->property(kResult).toInt();
}

}  // namespace sostra::ui
