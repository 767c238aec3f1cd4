#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "calcolo_pilastro.hpp"
#include "derivazione_progetto.hpp"
#include "sostra/progetto.hpp"

namespace sostra {

namespace {

constexpr std::string_view kTroppiFerri =
    "Nessun numero di ferri fino a 400 basta per questo Sforzo Normale: aumentare la sezione o "
    "il diametro dei ferri";
constexpr std::string_view kTroppoAlta =
    "Nessuna altezza fino a 1.000 cm basta per questo Sforzo Normale: aumentare la base o "
    "l'armatura";
constexpr std::string_view kLatoTroppoGrande =
    "Nessun lato fino a 1.000 cm basta per questo Sforzo Normale: aumentare l'armatura";

// The text of each field, in the order of Campo.
constexpr std::array<std::string DatiPilastro::*, 7> kTesti{
    &DatiPilastro::AltzSez, &DatiPilastro::BaseSez, &DatiPilastro::Rbk,      &DatiPilastro::NumFer,
    &DatiPilastro::DiaFer,  &DatiPilastro::Ferri,   &DatiPilastro::SforzNorm};

// The inputs with the unknown's fields holding `valore`.
DatiPilastro Con(DatiPilastro dati, Incognita incognita, const std::string& valore) {
    for (const Campo campo : CampiIncognita(incognita)) {
        dati.*kTesti[static_cast<std::size_t>(campo)] = valore;
    }
    return dati;
}

// The figures of the check with `valore` for the unknown, when both verdicts are OK.
std::optional<FigurePilastro> Confermato(const DatiPilastro& dati, Incognita incognita, int valore,
                                         const Separatori& sep) {
    auto calcolo = CalcolaPilastro(Con(dati, incognita, std::to_string(valore)), sep);
    const auto* figure = std::get_if<FigurePilastro>(&calcolo);
    if (figure == nullptr || !Verificato(*figure)) {
        return std::nullopt;
    }
    return *figure;
}

// The smallest whole value from `minimo` to `massimo` that the check confirms, searched from
// the formula's `inizio`: the stresses fall as bars or centimetres are added, so the values
// confirmed are all those from some point on. Nothing when even `massimo` is not enough.
std::optional<std::pair<int, FigurePilastro>> PrimoConfermato(const DatiPilastro& dati,
                                                              Incognita incognita, int inizio,
                                                              int minimo, int massimo,
                                                              const Separatori& sep) {
    int valore = inizio;
    std::optional<FigurePilastro> figure;
    while (valore <= massimo && !(figure = Confermato(dati, incognita, valore, sep))) {
        ++valore;
    }
    // The formula rounds: one less may be enough after all.
    while (valore > minimo) {
        auto meno = Confermato(dati, incognita, valore - 1, sep);
        if (!meno) {
            break;
        }
        --valore;
        figure = meno;
    }
    if (!figure) {
        return std::nullopt;
    }
    return std::pair{valore, *figure};
}

// The whole value the formula asks for, from `minimo` up; past `massimo` (or not a number) it is
// `massimo + 1`, where the search starts from above.
int DallaFormula(double stima, int minimo, int massimo) {
    const double arrotondata = std::ceil(stima);
    if (!(arrotondata <= massimo)) {
        return massimo + 1;
    }
    // A section far larger than the force needs asks for a large negative height: compared
    // before it becomes an int, which could not hold it.
    return arrotondata < minimo ? minimo : static_cast<int>(arrotondata);
}

}  // namespace

std::span<const Campo> CampiIncognita(Incognita incognita) {
    static constexpr Campo kNumFer[] = {Campo::NumFer};
    static constexpr Campo kAltzSez[] = {Campo::AltzSez};
    static constexpr Campo kLato[] = {Campo::AltzSez, Campo::BaseSez};
    switch (incognita) {
        case Incognita::NumFer:
            return kNumFer;
        case Incognita::AltzSez:
            return kAltzSez;
        case Incognita::LatoQuadrato:
            break;
    }
    return kLato;
}

std::variant<ProgettoPilastro, ErroreVerifica> ProgettaPilastro(const DatiPilastro& dati,
                                                                Incognita incognita,
                                                                const Separatori& sep) {
    // The other inputs go through the check first, with a value of the unknown that is
    // surely sound: their conversion, their sense and the arithmetic fail as they would there.
    const bool ferri = incognita == Incognita::NumFer;
    auto prova = CalcolaPilastro(Con(dati, incognita, ferri ? "4" : "1"), sep);
    if (auto* errore = std::get_if<ErroreVerifica>(&prova)) {
        return std::move(*errore);
    }
    const FigurePilastro& p = std::get<FigurePilastro>(prova);

    FigureProgetto f{};
    f.tens_am_cls = p.tens_am_cls;
    f.tens_am_fer = p.tens_am_fer;
    // The steel stress is 15 times the concrete one: the concrete may carry no more than the
    // smaller of its own allowable stress and the steel's over 15.
    f.tens_limite = std::min(p.tens_am_cls, p.tens_am_fer / 15);
    f.forza = p.forza;
    f.area_omogenea_nec = p.forza / f.tens_limite;

    std::optional<std::pair<int, FigurePilastro>> trovato;
    if (ferri) {
        f.area_barra = p.area_barra / 100;
        f.area_cls = p.area_cls;
        f.area_fer_nec = std::max(0.0, (f.area_omogenea_nec - p.area_cls) / 15);
        f.stima = f.area_fer_nec == 0 ? 0 : f.area_fer_nec / f.area_barra;
        f.dalla_formula = DallaFormula(f.stima, kMinimoFerri, kMassimoFerri);
        trovato =
            PrimoConfermato(dati, incognita, f.dalla_formula, kMinimoFerri, kMassimoFerri, sep);
    } else {
        f.area_fer = p.area_fer;
        f.area_cls_nec = f.area_omogenea_nec - 15 * p.area_fer;
        f.stima = incognita == Incognita::AltzSez ? f.area_cls_nec / p.base
                                                  : std::sqrt(std::max(0.0, f.area_cls_nec));
        f.dalla_formula = DallaFormula(f.stima, 1, kMassimaAltezzaCm);
        trovato = PrimoConfermato(dati, incognita, f.dalla_formula, 1, kMassimaAltezzaCm, sep);
    }
    if (!trovato) {
        const std::string_view perche = ferri                             ? kTroppiFerri
                                        : incognita == Incognita::AltzSez ? kTroppoAlta
                                                                          : kLatoTroppoGrande;
        return ErroreVerifica{std::nullopt, std::string(perche)};
    }
    const auto& [proposta, c] = *trovato;
    f.proposta = proposta;
    f.area_cls = c.area_cls;
    f.area_fer = c.area_fer;
    f.rapporto_armatura = c.area_fer / c.area_cls * 100;
    if (!std::isfinite(f.rapporto_armatura)) {  // a base of a few hundred digits after the point
        return FuoriMisura();
    }

    ProgettoPilastro r;
    r.incognita = incognita;
    r.proposta = std::to_string(proposta);
    r.dati = Con(dati, incognita, r.proposta);
    r.esito = TestiEsito(c, sep);
    r.figure = f;
    r.derivazione = DerivazioneProgetto(r, p, sep);
    return r;
}

}  // namespace sostra
