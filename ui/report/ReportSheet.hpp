#pragma once

#include <QString>

#include "sostra/core.hpp"
#include "sostra/relazione.hpp"

namespace sostra::ui {

// Everything one report page shows: the check's content from the core, the separators its
// figures were written with, and the two things only the window knows.
struct ReportSheet {
    RelazioneVerifica relazione;
    Separatori separatori;
    QString programma;  // "Sostra 2000 1.0.0"
    QString quando;     // the date and time of the report, in the user's locale
};

// The document's title: in the PDF's properties, the print queue and the preview's title bar.
QString ReportTitle(const ReportSheet& sheet);

}  // namespace sostra::ui
