#pragma once

#include <QIcon>
#include <QString>

namespace sostra::ui {

// A window's icon, drawn from its SVG at whatever size is asked for, and so sharp at any
// device-pixel ratio. A size that the build has already drawn from the same SVG
// (":/icons/NAME-SIZE.png" for ":/pictures/NAME.svg", square, in device pixels) is read
// from there instead: X11 asks for every window icon at four sizes, up to 128 pixels, as the
// window is first shown, and drawing the SVG at those took longer than building the rest of
// the main window.
QIcon WindowIcon(const QString& svg);

}  // namespace sostra::ui
