#pragma once

// The calculation report of one check: every step of the verification written out with the
// run's own figures, for a sheet that a colleague or a building authority can follow line by
// line. It comes from the very computation that VerificaPilastro makes, so the report and the
// window agree character for character.

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "sostra/core.hpp"

namespace sostra {

// One line of the report: what it is, its symbol, how it is obtained with the figures put in
// (empty for an input), its value and its unit.
struct RigaRelazione {
    std::string descrizione;
    std::string simbolo;
    std::string formula;
    std::string valore;
    std::string unita;
};

struct CapitoloRelazione {
    std::string titolo;
    std::vector<RigaRelazione> righe;
};

// The run's figures as the calculation left them, unrounded: what the texts were made from,
// and what a drawing of the section is drawn from. Sides in cm, bar diameter in mm, force in
// t and kg, areas in cm², stresses in kg/cm², utilisations in per cent. Sides, diameter and
// number of bars are greater than zero, the number of bars whole, the force not negative.
struct FigureRelazione {
    double base, altezza, numero, diametro, sforzo;
    double forza;
    double tens_am_cls, tens_am_fer;
    double area_cls, area_fer, area_omogenea;
    double tens_ef_cls, tens_ef_fer;
    double uso_cls, uso_fer;
};

struct RelazioneVerifica {
    // "Pilastro 30x50 Rbk 250": height by base, then the concrete class.
    std::string nome_sezione;
    // The same eight texts that VerificaPilastro gives for these inputs.
    EsitoVerifica esito;
    // Data, materials, section, stresses and utilisation, in that order.
    std::array<CapitoloRelazione, 4> capitoli;
    // What a reader must know to redo the figures by hand.
    std::vector<std::string> note;
    FigureRelazione figure{};
};

// A figure as the report writes a count of bars or a side in a name: by FormatoCifre, without
// its decimal zeros ("8", "1.000", "30,5").
std::string CifraEssenziale(double figura, const Separatori& sep);

// The report of the check of `dati`, or why there is none: it fails exactly where
// VerificaPilastro fails, with the same error.
std::variant<RelazioneVerifica, ErroreVerifica> RelazionePilastro(const DatiPilastro& dati,
                                                                  const Separatori& sep);

}  // namespace sostra
