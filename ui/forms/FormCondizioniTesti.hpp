#pragma once

#include <span>
#include <string_view>

namespace sostra::ui {

// The 32 lines of the terms of use, in the order the list shows them.
std::span<const std::string_view> RigheCondizioni();

// What "Non Accetto" asks before it ends the program.
inline constexpr char kDomandaNonAccetto[] =
    "Selezionando ''Non Accetto'' il programma verrà terminato... Continuare ?";

}  // namespace sostra::ui
