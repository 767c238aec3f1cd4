#pragma once

// One row of the batch tool under --progetta: the design of the core (ProgettaPilastro) fills
// the unknown that the row leaves empty, then the row is checked with the proposal, so that its
// verdict and figures are those of the check itself.

#include "sostra/progetto.hpp"
#include "verifica_riga.hpp"

namespace sostra::cli {

// Whether the row leaves `incognita` to the design: its field empty as the check counts a
// number empty (ValoreIniziale reads 0: blank, "0", a text without a leading number), so that
// the design fills exactly the field whose absence the check would report. A square side needs
// both sides empty: a row with one side only is no square and keeps the check's message.
bool DaProgettare(const DatiPilastro& dati, Incognita incognita);

// VerificaRiga, unless the row leaves `incognita` to the design: then the design's input checks
// (ControllaDatiProgetto, the first message of an empty field) and ProgettaPilastro (its own
// message) come first, and on success the row is checked with the proposal, which
// `esito.proposta` holds and `esito.messaggio` announces with the reinforcement ratio.
void ProgettaRiga(const DatiPilastro& dati, Incognita incognita, const Separatori& sep,
                  EsitoRiga& esito);

// The message of a designed row: "Numero di ferri proposto dal programma: 18 (rapporto
// d'armatura 2,41 %)".
std::string MessaggioProposta(const ProgettoPilastro& progetto, const Separatori& sep);

}  // namespace sostra::cli
