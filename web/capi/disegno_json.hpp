#pragma once

// The drawing of the section in the report's reply ("disegno"): the geometry that the core
// computes for the desktop's sheet, in the box that the sheet gives it, for the page to paint.
// Lengths in mm: {"riquadro":{"larghezza","altezza","riga","didascalia"},"scala",
// "testo_scala","sezione":{"x","y","larghezza","altezza"}|null,"quote":[{"linea":[x1,y1,x2,y2],
// "tacche":[[…],[…]],"testo":[x,y],"verticale","scritta"}],"ferri":[[x,y,r]],"didascalia",
// "tratto_contorno","tratto_quote","riempimento":"#rrggbb"}.

#include <string>

#include "json.hpp"
#include "sostra/disegno.hpp"
#include "sostra/relazione.hpp"

namespace sostra::capi {

void ScriviDisegno(ScrittoreJson& json, const DisegnoSezioneRisultato& disegno);

// The drawing of the report's section, as the desktop's sheet draws it.
void ScriviDisegno(ScrittoreJson& json, const RelazioneVerifica& relazione,
                   const Separatori& separatori);

}  // namespace sostra::capi
