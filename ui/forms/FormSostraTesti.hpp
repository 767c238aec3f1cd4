#pragma once

// The fixed texts of the main window that stand outside its layout table.

namespace sostra::ui {

// The titles of the dialogs that show a design's derivation.
inline constexpr char kTitoloProgettoFerri[] = "Numero di ferri necessario";
inline constexpr char kTitoloProgettoAltezza[] = "Altezza di sezione necessaria";

}  // namespace sostra::ui
