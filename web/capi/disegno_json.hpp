#pragma once

// The drawing of the section in the report's reply ("disegno"): its geometry, as the core
// computes it for the desktop's sheet. Until the core gives that geometry, the member is null.

#include "json.hpp"
#include "sostra/relazione.hpp"

namespace sostra::capi {

void ScriviDisegno(ScrittoreJson& json, const RelazioneVerifica& relazione,
                   const Separatori& separatori);

}  // namespace sostra::capi
