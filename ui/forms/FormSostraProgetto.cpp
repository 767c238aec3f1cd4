// The main window's design entries: the bars, or the height, that the column needs under its
// force, written into their field and checked by "Calcola", then shown with their derivation.
#include <QString>
#include <variant>

#include "forms/FormSostra.hpp"
#include "forms/FormSostraTesti.hpp"
#include "runtime/Runtime.hpp"
#include "sostra/progetto.hpp"

namespace sostra::ui {

namespace {

QString Testo(const std::string& testo) {
    return QString::fromStdString(testo);
}

}  // namespace

void FormSostra::Menu_NumFerNec_Click() {
    Progetta(Incognita::NumFer, QString::fromUtf8(kTitoloProgettoFerri));
}

void FormSostra::Menu_AltzSezNec_Click() {
    Progetta(Incognita::AltzSez, QString::fromUtf8(kTitoloProgettoAltezza));
}

void FormSostra::Progetta(Incognita incognita, const QString& titolo) {
    const bool compilati = ControllaDatiProgetto(
        incognita, [this](Campo campo) { return Leggi(campo); }, Avvisa,
        [this](Campo campo) { Sposta(campo); });
    if (!compilati) {
        return;
    }
    const auto esito = ProgettaPilastro(LeggiDati(), incognita, separatori_);
    // A design that fails changes nothing in the window.
    if (const auto* errore = std::get_if<ErroreVerifica>(&esito)) {
        Segnala(*errore);
        return;
    }
    const auto& progetto = std::get<ProgettoPilastro>(esito);
    for (const Campo campo : CampiIncognita(incognita)) {
        Runtime::WriteText(Controllo(campo), Testo(progetto.proposta));
    }
    Calcola_Click();
    // The check has the last word: it confirmed the proposal, or said why not.
    if (ultimaVerifica_) {
        Runtime::ShowText(titolo, Testo(TestoDerivazione(progetto)));
    }
}

}  // namespace sostra::ui
