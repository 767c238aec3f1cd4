/*
 * Decides per row whether the design runs. DaProgettare finds the unknown's fields all empty;
 * ProgettaRiga then runs the design's input checks, ProgettaPilastro and a check of the proposed
 * data, and MessaggioProposta phrases the outcome. A row whose unknown is filled goes straight to
 * VerificaRiga, so the design never replaces data the row gives.
 */
#include "progetta_riga.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <variant>

namespace sostra::cli {

namespace {

bool Vuoto(const std::string& testo) {
    // Empty is whatever ValoreIniziale reads as 0.0, so a field holding "0" counts as empty too.
    return ValoreIniziale(testo) == 0.0;
}

}  // namespace

bool DaProgettare(const DatiPilastro& dati, Incognita incognita) {
    const std::span<const Campo> campi = CampiIncognita(incognita);
    // all_of is true on an empty span, so an unknown with no fields counts as left to the design.
    return std::all_of(campi.begin(), campi.end(),
                       [&dati](Campo campo) { return Vuoto(TestoCampo(dati, campo)); });
}

std::string MessaggioProposta(const ProgettoPilastro& progetto, const Separatori& sep) {
    std::string testo;
    switch (progetto.incognita) {
        case Incognita::NumFer:
            testo = "Numero di ferri proposto dal programma: " + progetto.proposta;
            break;
        case Incognita::AltzSez:
            testo = "Altezza proposta dal programma: " + progetto.proposta + " cm";
            break;
        case Incognita::LatoQuadrato:
            testo = "Lato proposto dal programma: " + progetto.proposta + " cm";
            break;
    }
    // E.g. AltzSez with proposta "45" gives "Altezza proposta dal programma: 45 cm (rapporto
    // d'armatura …)", the ratio written with the row's separators.
    return testo + " (rapporto d'armatura " + FormatoCifre(progetto.figure.rapporto_armatura, sep) +
           " %)";
}

void ProgettaRiga(const DatiPilastro& dati, Incognita incognita, const Separatori& sep,
                  EsitoRiga& esito) {
    if (!DaProgettare(dati, incognita)) {
        VerificaRiga(dati, sep, esito);
        return;
    }
    // Reset to a failed row with nothing proposed, so each early return below leaves an error
    // carrying only the message set so far.
    esito.stato = Stato::Errore;
    esito.risultati = EsitoVerifica{};
    esito.messaggio.clear();
    esito.proposta.clear();
    // The last callback, handed a field, does nothing here.
    const bool compilati = ControllaDatiProgetto(
        incognita, [&dati](Campo campo) { return TestoCampo(dati, campo); },
        [&esito](const std::string& testo) { esito.messaggio = testo; }, [](Campo) {});
    if (!compilati) {
        return;
    }
    auto progetto = ProgettaPilastro(dati, incognita, sep);
    if (auto* errore = std::get_if<ErroreVerifica>(&progetto)) {
        esito.messaggio = std::move(errore->messaggio);
        return;
    }
    const auto& proposto = std::get<ProgettoPilastro>(progetto);
    // The row's verdict is the check's of the proposal, its thousands separators included.
    VerificaRiga(proposto.dati, sep, esito);
    // A proposal that fails its own check keeps the check's error and message and is not offered.
    if (esito.stato == Stato::Errore) {
        return;
    }
    // Set after VerificaRiga, which writes into esito, so that check cannot overwrite them.
    esito.proposta = proposto.proposta;
    esito.messaggio = MessaggioProposta(proposto, sep);
}

}  // namespace sostra::cli
