#pragma once

#include <QString>
#include <memory>

class QDialog;
class QWidget;

namespace sostra::ui {

// A dialog titled `title` that shows `text` in a read-only box, line by line as written, which
// the keyboard and a screen reader can read and select, and one "Chiudi" button, the default:
// Enter and Esc close it too. The box is as large as the text, up to most of the screen, and
// scrolls beyond that. The text box is named "Testo", the button "Chiudi".
std::unique_ptr<QDialog> MakeTextDialog(const QString& title, const QString& text, QWidget* parent);

}  // namespace sostra::ui
