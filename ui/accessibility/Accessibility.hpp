#pragma once

class QWidget;
class QString;

namespace sostra::ui {

// Puts the program's accessible interfaces ahead of Qt's own, for every window built after it:
// text boxes whose text a screen reader can walk safely, the secondary windows as dialogs,
// and the announcer as a notification. Once per application; later calls do nothing.
void InstallAccessibility();

// What a screen reader reads with a dialog as it opens: the texts of its read-only boxes that
// the keyboard cannot reach, from the top of the window down.
QString UnreachableText(const QWidget& window);

}  // namespace sostra::ui
