#include "disegno_json.hpp"

namespace sostra::capi {

void ScriviDisegno(ScrittoreJson& json, const RelazioneVerifica& /*relazione*/,
                   const Separatori& /*separatori*/) {
    // The place for the section's geometry (sostra/disegno.hpp) once the core has it.
    json.Nullo();
}

}  // namespace sostra::capi
