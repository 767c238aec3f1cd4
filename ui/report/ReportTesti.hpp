#pragma once

// The report page's fixed headings and labels; "%1" and "%2" stand for what each is given.

namespace sostra::ui {

inline constexpr char kReportTitolo[] = "Verifica di un pilastro in c.a. a sforzo normale centrato";
inline constexpr char kReportMetodo[] = "Metodo delle tensioni ammissibili";
inline constexpr char kReportRelazione[] = "Relazione di calcolo: %1";  // the section's name
inline constexpr char kReportDisegno[] = "Disegno della sezione";
inline constexpr char kReportEsito[] = "%1. Esito della verifica";  // the chapter's number
inline constexpr char kReportNote[] = "Note";
inline constexpr char kReportPagina[] = "Pagina 1 di 1";
inline constexpr char kReportPiede[] =
    "Relazione prodotta con %1. I risultati devono essere controllati da un ingegnere "
    "abilitato, che firma il progetto.";  // the program and its version
// The document's title: in the PDF's properties, the print queue and the preview's title bar.
inline constexpr char kReportNomeDocumento[] = "Relazione di calcolo - %1";  // the section's name

}  // namespace sostra::ui
