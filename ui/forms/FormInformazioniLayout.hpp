#pragma once

#include "layout/ControlSpec.hpp"

namespace sostra::ui {

// Form_Informazioni as it was designed. The web and e-mail lines carry the addresses that
// this build was configured with.
const Layout& LayoutFormInformazioni();

}  // namespace sostra::ui
