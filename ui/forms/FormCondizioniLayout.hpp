#pragma once

#include "layout/ControlSpec.hpp"

namespace sostra::ui {

// Form_Condizioni as it was designed: the terms in a list, "Accetto" and "Non Accetto".
const Layout& LayoutFormCondizioni();

}  // namespace sostra::ui
