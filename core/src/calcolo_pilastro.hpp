#pragma once

#include <string>
#include <variant>

#include "sostra/core.hpp"

namespace sostra {

// Every figure of one check as the calculation left it, unrounded: the one computation behind
// both the verification and its report.
struct FigurePilastro {
    const ClasseCls* classe;
    const TipoFerro* ferro;
    double altezza, base, numero, diametro, sforzo;  // the inputs as converted
    double area_cls;
    double tens_am_cls;
    double tens_am_fer;
    double area_barra;  // one bar, mm²: diametro² · 3.14 / 4
    double area_fer;
    double forza;          // kg
    double area_omogenea;  // area_cls + 15 * area_fer
    double tens_ef_cls;
    double tens_ef_fer;
};

std::variant<FigurePilastro, ErroreVerifica> CalcolaPilastro(const DatiPilastro& dati,
                                                             const Separatori& sep);

// The eight texts of a check: the six figures and the two verdicts.
EsitoVerifica TestiEsito(const FigurePilastro& figure, const Separatori& sep);

// Both verdicts OK: neither effective stress above its allowable one, compared unrounded.
inline bool Verificato(const FigurePilastro& f) {
    return f.tens_ef_cls <= f.tens_am_cls && f.tens_ef_fer <= f.tens_am_fer;
}

// The failure of a run whose figures leave the range of a double, or whose section has no area.
ErroreVerifica FuoriMisura();

}  // namespace sostra
