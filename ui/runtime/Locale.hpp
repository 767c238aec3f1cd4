#pragma once

#include "sostra/core.hpp"

namespace sostra::ui {

// The decimal and thousands separators of the user's locale (LC_ALL, LC_NUMERIC, LANG),
// for the core's conversions. The program reads them once, at start.
Separatori SystemSeparators();

}  // namespace sostra::ui
