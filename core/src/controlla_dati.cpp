#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "sostra/core.hpp"
#include "sostra/progetto.hpp"

namespace sostra {

namespace {

enum class Kind { Number, List };

struct Check {
    Campo campo;
    Kind kind;
    std::string_view prompt;  // only for a list: the text it shows while nothing is chosen
    std::string_view message;
};

// In the tab order of the fields, which is also the order in which they are checked.
constexpr std::array<Check, 7> kChecks{{
    {Campo::AltzSez, Kind::Number, {}, "Inserire l'Altezza della Sezione del Pilastro in cm"},
    {Campo::BaseSez, Kind::Number, {}, "Inserire la Base della Sezione del Pilastro in cm"},
    {Campo::Rbk, Kind::List, PromptRbk, "Stabilire la Resistenza Caratteristica del Cls (RBK)"},
    {Campo::NumFer, Kind::Number, {}, "Inserire il Numero di Ferri d'Armatura"},
    {Campo::DiaFer, Kind::Number, {}, "Inserire il Diametro dei Ferri d'Armatura"},
    {Campo::Ferri, Kind::List, PromptFerri, "Stabilire il Tipo dei Ferri d'Armatura"},
    {Campo::SforzNorm, Kind::Number, {}, "Inserire il valore dello Sforzo Normale in Tonnellate"},
}};

constexpr bool RowsFollowCampo() {
    for (std::size_t row = 0; row < kChecks.size(); ++row) {
        if (static_cast<std::size_t>(kChecks[row].campo) != row) {
            return false;
        }
    }
    return true;
}
static_assert(RowsFollowCampo(), "a Campo indexes its own row");

const Check& CheckOf(Campo campo) {
    return kChecks[static_cast<std::size_t>(campo)];
}

// Asks only whether the field was filled in: a number that reads as 0 was not, nor a list
// that still shows its prompt. Case and blanks count in the comparison.
bool IsEmpty(const Check& check, const LeggiCampo& leggi) {
    const std::string text = leggi(check.campo);
    if (check.kind == Kind::List) {
        return std::string_view(text) == check.prompt;
    }
    return ValoreIniziale(text) == 0.0;
}

// The checks in their order, leaving out the fields for which `salta` is true.
template <typename Salta>
bool Controlla(const LeggiCampo& leggi, const MostraMessaggio& mostra, const SpostaFocus& sposta,
               Salta salta) {
    for (const Check& check : kChecks) {
        if (salta(check.campo) || !IsEmpty(check, leggi)) {
            continue;
        }
        mostra(std::string(check.message));
        // Each test reads the field afresh. With a modal message box nothing can change it
        // meanwhile, but should it change, a field filled in by now lets the checks go on.
        if (IsEmpty(check, leggi)) {
            sposta(check.campo);
        }
        if (IsEmpty(check, leggi)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view MessaggioCampoVuoto(Campo campo) {
    return CheckOf(campo).message;
}

bool ControllaDati(const LeggiCampo& leggi, const MostraMessaggio& mostra,
                   const SpostaFocus& sposta) {
    return Controlla(leggi, mostra, sposta, [](Campo) { return false; });
}

bool ControllaDatiProgetto(Incognita incognita, const LeggiCampo& leggi,
                           const MostraMessaggio& mostra, const SpostaFocus& sposta) {
    const std::span<const Campo> incogniti = CampiIncognita(incognita);
    return Controlla(leggi, mostra, sposta, [incogniti](Campo campo) {
        return std::find(incogniti.begin(), incogniti.end(), campo) != incogniti.end();
    });
}

}  // namespace sostra
