#pragma once

#include <QRect>
#include <QWidget>
#include <memory>

#include "layout/ControlSpec.hpp"

namespace sostra::ui {

// Twips to logical pixels at 15 twips a pixel, to the nearest pixel.
int Pixels(int twips);

// A control's place and size in its container, in logical pixels, as its table gives them.
QRect Geometry(const ControlSpec& spec);

// Builds a window and its controls afresh from its layout table: a QMainWindow whose
// central widget is the client area when the layout has a menu, a plain window otherwise.
// Controls are found afterwards by their objectName. The focus is given to the first
// control of the tab order, which receives it when the window is first activated.
std::unique_ptr<QWidget> BuildLayout(const Layout& layout);

}  // namespace sostra::ui
