/*
 * Holds the fixed lines of the terms-of-use list in a static array of string views and hands them
 * out as a span.
 */
#include "forms/FormCondizioniTesti.hpp"

#include <iterator>

namespace sostra::ui {

// The span points into static storage, so it stays valid for the whole run and every call returns
// the same lines.
std::span<const std::string_view> RigheCondizioni() {
    // The banner is the pair "=-" 42 times; the heading spreads its letters one blank apart.
    // Empty lines and lines of a single blank part the paragraphs; the signature is indented
    // with tabs towards the right of the list.
    static constexpr std::string_view kRighe[] = {
        "",
        "=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
        " C O N D I Z I O N I   P E R    L ' U T I L I Z Z O    D E L    P R O G R A M M A",
        "=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
        "",
        " Sostra 2000 è un programma FreeWare: chiunque può usarlo gratuitamente,",
        " per lavoro o per studio, senza limiti di tempo e senza alcuna licenza.",
        " Il programma può essere copiato e distribuito liberamente, purché integro",
        " e senza modifiche, insieme a queste condizioni e senza chiedere alcun",
        " compenso oltre al costo del supporto.",
        "",
        " Il programma è fornito così com'è, senza garanzie di alcun tipo, espresse",
        " o implicite, né di buon funzionamento né di idoneità a uno scopo",
        " particolare.",
        " ",
        " I risultati del calcolo sono un aiuto alla progettazione e non la",
        " sostituiscono: vanno sempre controllati da un ingegnere abilitato, che",
        " verifica i dati immessi e l'applicabilità del metodo delle tensioni",
        " ammissibili al caso in esame, e che firma il progetto assumendone la piena",
        " responsabilità.",
        "",
        " L'Autore non risponde di alcun danno, diretto o indiretto, a persone o a",
        " cose, che derivi dall'uso del programma, da errori nei suoi risultati o da",
        " una loro errata interpretazione, né delle scelte di progetto che ne",
        " conseguono.",
        "",
        " Scegliendo \"Accetto\" l'utente dichiara di aver letto e accettato queste",
        " condizioni; scegliendo \"Non Accetto\" il programma viene chiuso.",
        "",
        "\t\t\tL'Autore di Sostra 2000",
        "",
        " ",
    };
    // Keeps the array in step with the count the header states; adding or removing a line breaks
    // the build until both agree.
    static_assert(std::size(kRighe) == 32);
    // The array converts to a span over its 32 elements; a span is a view, so nothing is copied.
    return kRighe;
}

}  // namespace sostra::ui
