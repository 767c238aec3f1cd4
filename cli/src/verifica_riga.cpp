#include "verifica_riga.hpp"

#include <array>
#include <string_view>
#include <utility>
#include <variant>

namespace sostra::cli {

namespace {

// The five numeric inputs, in the order of the checks, with the words the core's own messages
// use for them.
constexpr std::array<std::pair<Campo, std::string_view>, 5> kNumerici{{
    {Campo::AltzSez, "l'Altezza della Sezione"},
    {Campo::BaseSez, "la Base della Sezione"},
    {Campo::NumFer, "il Numero dei Ferri"},
    {Campo::DiaFer, "il Diametro dei Ferri"},
    {Campo::SforzNorm, "lo Sforzo Normale"},
}};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

const std::string& TestoCampo(const DatiPilastro& dati, Campo campo) {
    switch (campo) {
        case Campo::AltzSez:
            return dati.AltzSez;
        case Campo::BaseSez:
            return dati.BaseSez;
        case Campo::Rbk:
            return dati.Rbk;
        case Campo::NumFer:
            return dati.NumFer;
        case Campo::DiaFer:
            return dati.DiaFer;
        case Campo::Ferri:
            return dati.Ferri;
        case Campo::SforzNorm:
            break;
    }
    return dati.SforzNorm;
}

const char* TestoStato(Stato stato) {
    switch (stato) {
        case Stato::Verificato:
            return "VERIFICATO";
        case Stato::NonVerificato:
            return "NON VERIFICATO";
        case Stato::Errore:
            break;
    }
    return "ERRORE";
}

bool MigliaiaInGruppiDiTre(std::string_view testo, const Separatori& sep) {
    const std::string_view migliaia = sep.migliaia;
    if (migliaia.empty() || testo.find(migliaia) == std::string_view::npos) {
        return true;
    }
    while (!testo.empty() && IsBlank(testo.front())) {
        testo.remove_prefix(1);
    }
    if (!testo.empty() && (testo.front() == '+' || testo.front() == '-')) {
        testo.remove_prefix(1);
    }
    // The integer part ends where ConvertiNumero's reading leaves it: at the decimal separator
    // (which wins where both match), at the exponent, or at the end.
    const std::string_view decimale = sep.decimale;
    std::size_t gruppo = 0;  // digits in the current group
    bool separato = false;   // a thousands separator has been met
    for (std::size_t pos = 0; pos < testo.size();) {
        const std::string_view resto = testo.substr(pos);
        if (IsDigit(resto.front())) {
            ++gruppo;
            ++pos;
            continue;
        }
        const bool fine_intero = !decimale.empty() && resto.starts_with(decimale);
        if (fine_intero || !resto.starts_with(migliaia)) {
            break;
        }
        if (gruppo == 0 || gruppo > 3 || (separato && gruppo != 3)) {
            return false;
        }
        separato = true;
        gruppo = 0;
        pos += migliaia.size();
    }
    return !separato || gruppo == 3;
}

std::string MessaggioSeparatori(Campo campo, const Separatori& sep) {
    std::string_view nome;
    for (const auto& [numerico, parole] : kNumerici) {
        if (numerico == campo) {
            nome = parole;
        }
    }
    return "Il valore inserito per " + std::string(nome) + " ha il separatore delle migliaia «" +
           sep.migliaia + "» fuori posto: i decimali si scrivono con «" + sep.decimale + "»";
}

void VerificaRiga(const DatiPilastro& dati, const Separatori& sep, EsitoRiga& esito) {
    esito.stato = Stato::Errore;
    esito.messaggio.clear();
    esito.proposta.clear();
    // The window's sequence: the seven checks read the fields through the window, show the
    // message of the first empty one and move the focus to it; here the fields are the row's.
    const bool compilati = ControllaDati(
        [&dati](Campo campo) { return TestoCampo(dati, campo); },
        [&esito](const std::string& testo) { esito.messaggio = testo; }, [](Campo) {});
    auto risultato = compilati ? VerificaPilastro(dati, sep)
                               : std::variant<EsitoVerifica, ErroreVerifica>(ErroreVerifica{});
    if (auto* errore = std::get_if<ErroreVerifica>(&risultato)) {
        if (compilati) {
            esito.messaggio = std::move(errore->messaggio);
        }
        esito.risultati = EsitoVerifica{};
        return;
    }
    for (const auto& [campo, parole] : kNumerici) {
        if (!MigliaiaInGruppiDiTre(TestoCampo(dati, campo), sep)) {
            esito.messaggio = MessaggioSeparatori(campo, sep);
            esito.risultati = EsitoVerifica{};
            return;
        }
    }
    esito.risultati = std::move(std::get<EsitoVerifica>(risultato));
    const bool verificato = esito.risultati.VerCls == kClsOk && esito.risultati.VerFer == kFerOk;
    esito.stato = verificato ? Stato::Verificato : Stato::NonVerificato;
}

EsitoRiga VerificaRiga(const DatiPilastro& dati, const Separatori& sep) {
    EsitoRiga esito;
    VerificaRiga(dati, sep, esito);
    return esito;
}

}  // namespace sostra::cli
