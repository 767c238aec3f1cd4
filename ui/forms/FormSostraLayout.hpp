#pragma once

#include "layout/ControlSpec.hpp"

namespace sostra::ui {

// Form_Sostra as it was designed: the window, its controls and its menu.
const Layout& LayoutFormSostra();

}  // namespace sostra::ui
