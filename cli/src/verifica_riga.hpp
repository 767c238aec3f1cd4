#pragma once

// One row of the batch tool through the column check: the input checks (ControllaDati), then
// the verification (VerificaPilastro), exactly as the main window runs them on a press of
// "&Calcola".

#include <string>
#include <string_view>

#include "sostra/core.hpp"

namespace sostra::cli {

enum class Stato { Verificato, NonVerificato, Errore };

struct EsitoRiga {
    Stato stato = Stato::Errore;
    EsitoVerifica risultati;  // the eight texts; all empty when stato is Errore
    std::string messaggio;    // why the row is in error; empty otherwise
    // The value that the design wrote into the unknown's fields; empty when there was none.
    std::string proposta;
};

// The verdict lines that VerificaPilastro writes, OK first.
inline constexpr std::string_view kClsOk = "OK - Il Cls è Verificato";
inline constexpr std::string_view kClsNo = "ATTENZIONE! - Il Cls NON è Verificato";
inline constexpr std::string_view kFerOk = "OK - Il Ferro dell'Armatura è Verificato";
inline constexpr std::string_view kFerNo = "ATTENZIONE! - Il Ferro dell'Armatura NON è Verificato";

// The texts that the column "Esito" shows for each state.
const char* TestoStato(Stato stato);

// ControllaDati over the row's seven texts (showing a message records it, moving the focus
// does nothing), then VerificaPilastro. A run that the window would compute is further refused
// when a number's thousands separators do not group its digits in threes ("30.5" in an Italian
// locale, where the window reads 305): the other locale's decimal separator, not a figure.
EsitoRiga VerificaRiga(const DatiPilastro& dati, const Separatori& sep);
// The same into `esito`, whose texts are replaced (a row loop keeps one and saves the moves).
void VerificaRiga(const DatiPilastro& dati, const Separatori& sep, EsitoRiga& esito);

// The row's text of one input.
const std::string& TestoCampo(const DatiPilastro& dati, Campo campo);

// The message for a number whose thousands separators stand where no grouping puts them.
std::string MessaggioSeparatori(Campo campo, const Separatori& sep);

// Whether the thousands separators of a number that ConvertiNumero accepts group its integer
// digits as "1.234.567" does: a first group of one to three digits, then groups of three. A
// number without thousands separators always does.
bool MigliaiaInGruppiDiTre(std::string_view testo, const Separatori& sep);

}  // namespace sostra::cli
