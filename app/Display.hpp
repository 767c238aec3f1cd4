#pragma once

#include <string>

namespace sostra::app {

// Whether Qt will find a window system to show the program on. Qt 6.4 aborts with a trace
// about platform plugins when none of the ones it tries can be reached; this tries the same
// ones, in the same order, before Qt does (see Display.cpp). Returns the one Italian line that
// tells the user what is missing, or an empty text when Qt can go on.
std::string DisplayProblem();

}  // namespace sostra::app
