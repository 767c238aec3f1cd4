#pragma once

#include <QFont>

#include "layout/ControlSpec.hpp"

namespace sostra::ui {

// The designed face at its designed size. Sizes are set in pixels as they measured at
// 96 dots per inch (8.25 pt = 11 px), so that every caption keeps the room it was given
// whatever the screen's dots per inch. Faces that Debian lacks are replaced by a
// free face of the same width class.
QFont FontFor(const FontSpec& spec);

// MS Sans Serif 8.25 pt regular, the face of every control that names none.
QFont DefaultFont();

}  // namespace sostra::ui
