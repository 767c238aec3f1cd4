#pragma once

#include "layout/ControlSpec.hpp"

namespace sostra::ui {

// Form_GuidaMin as it was designed: the short guide, its icon and "Chiudi".
const Layout& LayoutFormGuidaMin();

}  // namespace sostra::ui
