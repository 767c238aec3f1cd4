#pragma once

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace sostra::ui {

// The flags of the Windows MessageBox function that the windows pass: buttons in the low
// digit, the icon in the next, the default button in the third.
namespace MessageBoxFlags {
inline constexpr int Ok = 0x0;
inline constexpr int YesNo = 0x4;
inline constexpr int IconStop = 0x10;
inline constexpr int DefaultButton2 = 0x100;
}  // namespace MessageBoxFlags

// What the box answers: the button that closed it, as MessageBox numbers them.
namespace MessageBoxResult {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;  // closed by the program, not by a button
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace MessageBoxResult

// The box for `prompt` with the buttons, icon and default button that `flags` ask for, in
// Italian. Esc answers with the box's last button (OK, or No). Button groups other than
// OK and Yes/No are not used by the program and show a single OK.
std::unique_ptr<QMessageBox> MakeMessageBox(const QString& prompt, int flags, const QString& title,
                                            QWidget* parent);

// The MessageBox result of the button that closed `box`.
int ResultOf(const QMessageBox& box);

}  // namespace sostra::ui
