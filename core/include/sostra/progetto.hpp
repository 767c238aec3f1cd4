#pragma once

// Design mode: the check solved for one unknown. With the allowable stresses of the check and
// a modular ratio of 15, the concrete stress may not exceed min(σc,amm, σs,amm / 15), since the
// steel stress is 15 times the concrete one; that gives the homogenised area a force needs, and
// from it the bars or the section. The formula only gives the start: the proposal is the first
// whole value that VerificaPilastro itself confirms, so it is always one the check accepts.

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "sostra/core.hpp"
#include "sostra/relazione.hpp"

namespace sostra {

// What the design finds: the number of bars of the section, its height for the base given, or
// the side of a square section.
enum class Incognita { NumFer, AltzSez, LatoQuadrato };

// The fields that the proposal for `incognita` goes into: NumFer, AltzSez, or both sides.
std::span<const Campo> CampiIncognita(Incognita incognita);

// The smallest count of bars the design proposes, one in each corner of the section.
inline constexpr int kMinimoFerri = 4;
// Beyond these the design gives no answer: no column is built that way.
inline constexpr int kMassimoFerri = 400;
inline constexpr int kMassimaAltezzaCm = 1000;

// The figures of a design as the computation left them, unrounded: areas in cm², stresses in
// kg/cm², the force in kg, the ratio in per cent. A figure that the unknown does not use is 0.
struct FigureProgetto {
    double tens_am_cls, tens_am_fer;
    double tens_limite;        // min(tens_am_cls, tens_am_fer / 15)
    double forza;              // N · 1000
    double area_omogenea_nec;  // forza / tens_limite
    double area_barra;         // one bar, 3,14 · d² / 4 / 100
    double area_cls;           // of the given section (bars) or of the proposal (section)
    double area_fer_nec;       // max(0, (area_omogenea_nec − area_cls) / 15), bars only
    double area_fer;           // of the given bars (section) or of the proposal (bars)
    double area_cls_nec;       // area_omogenea_nec − 15 · area_fer, section only
    double stima;              // the unknown as the formula gives it, before rounding up
    int dalla_formula;         // the whole value the formula gives (bars at least 4)
    int proposta;              // the first whole value the check confirms
    double rapporto_armatura;  // area_fer / area_cls · 100, of the proposal
};

struct ProgettoPilastro {
    Incognita incognita = Incognita::NumFer;
    // The inputs with the proposal written in the fields of the unknown.
    DatiPilastro dati;
    // The proposal as it goes into its field: "18", "36".
    std::string proposta;
    // Every step, a formula with the figures put in, as the report writes them.
    std::vector<RigaRelazione> derivazione;
    // The check of `dati`: both verdicts OK.
    EsitoVerifica esito;
    FigureProgetto figure{};
};

// The proposal for `incognita` from the other inputs of `dati`; the fields of the unknown are
// not read. It fails where the check fails on those inputs, with the same error, and when no
// answer lies within sense (over 400 bars, a height or side over 1 000 cm).
std::variant<ProgettoPilastro, ErroreVerifica> ProgettaPilastro(const DatiPilastro& dati,
                                                                Incognita incognita,
                                                                const Separatori& sep);

// The derivation as one text, the way every face shows it: each step's description, then
// "symbol = formula = value unit" indented under it; a blank line and the check's two verdicts
// close it.
std::string TestoDerivazione(const ProgettoPilastro& progetto);

// The input checks of ControllaDati for the fields a design needs, in the same order and with
// the same messages, leaving out the fields of the unknown.
bool ControllaDatiProgetto(Incognita incognita, const LeggiCampo& leggi,
                           const MostraMessaggio& mostra, const SpostaFocus& sposta);

}  // namespace sostra
