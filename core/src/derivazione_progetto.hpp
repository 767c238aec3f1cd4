#pragma once

#include <vector>

#include "calcolo_pilastro.hpp"
#include "sostra/progetto.hpp"

namespace sostra {

// The steps of a design, each a formula with the figures put in, as the report writes them.
// `prova` is the check run with a sound value of the unknown: the materials, the force and the
// parts of the section that the unknown does not change.
std::vector<RigaRelazione> DerivazioneProgetto(const ProgettoPilastro& progetto,
                                               const FigurePilastro& prova, const Separatori& sep);

}  // namespace sostra
