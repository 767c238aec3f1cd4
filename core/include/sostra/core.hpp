#pragma once

// The column check: a reinforced-concrete column section under a centred axial force,
// verified by the allowable-stress method. Inputs and results are texts (UTF-8), exactly
// as typed in and shown by the windows; nothing here knows about any window toolkit.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sostra {

// The decimal and thousands separators of the user's locale. Either may be longer than
// one byte (a narrow no-break space, a typographic apostrophe).
struct Separatori {
    std::string decimale;
    std::string migliaia;
};

// The leading number of a text, read with "." as decimal separator whatever the locale,
// after removing every blank, tab and line feed. A text without a leading number gives 0.
// A non-zero number too small for a double gives the smallest double of its sign (it was
// typed, so it is not "empty"); one too large gives an infinity of its sign.
double ValoreIniziale(std::string_view testo);

// The whole text as one number in the user's locale; nothing when it is anything else,
// or when the number lies beyond the range of a double.
std::optional<double> ConvertiNumero(std::string_view testo, const Separatori& sep);

// The figure by the pattern "##,##0.00", rounding halves away from zero on the exact
// value of the double. A figure that is not finite has no text: the result is empty.
std::string FormatoCifre(double cifra, const Separatori& sep);

// The seven inputs of one check, in the order in which they are checked.
enum class Campo { AltzSez, BaseSez, Rbk, NumFer, DiaFer, Ferri, SforzNorm };

struct DatiPilastro {
    std::string AltzSez, BaseSez, Rbk, NumFer, DiaFer, Ferri, SforzNorm;
    // The same seven texts, by the exact text comparison.
    bool operator==(const DatiPilastro&) const = default;
};

struct EsitoVerifica {
    std::string AreaFer, AreaCls, TensAmFer, TensAmCls, TensEfFer, TensEfCls, VerCls, VerFer;
    bool operator==(const EsitoVerifica&) const = default;
};

// Why a run produced no result. `campo` names the input to put right, when there is one.
struct ErroreVerifica {
    std::optional<Campo> campo;
    std::string messaggio;
};

struct ClasseCls {
    std::string_view Etichetta;
    std::int16_t Rbk;  // characteristic cube strength, kg/cm²
};

struct TipoFerro {
    std::string_view Etichetta;
    std::int16_t TensAm;  // allowable steel stress, kg/cm²
};

// The rows in the order in which the windows list them.
inline constexpr std::array<ClasseCls, 6> ClassiCls{{
    {"Rbk 150", 150},
    {"Rbk 200", 200},
    {"Rbk 250", 250},
    {"Rbk 300", 300},
    {"Rbk 400", 400},
    {"Rbk 500", 500},
}};

// Controlled steel takes the higher stress of its grade: 2600 for FeB44k controlled,
// never more for the weaker FeB38k.
inline constexpr std::array<TipoFerro, 6> TipiFerro{{
    {"Feb22K", 1200},
    {"Feb32K", 1600},
    {"Feb38K", 1900},
    {"Feb44K", 2200},
    {"Feb38K Con", 2200},
    {"Feb44K Con", 2600},
}};

// The prompts that the two lists show while nothing has been chosen.
inline constexpr std::string_view PromptRbk = "Rbk";
inline constexpr std::string_view PromptFerri = "Tipo Fe";

// The three things the input checks ask of whoever shows the fields.
using LeggiCampo = std::function<std::string(Campo)>;
using MostraMessaggio = std::function<void(const std::string&)>;
using SpostaFocus = std::function<void(Campo)>;

// The seven "is it filled in?" checks, in order. At the first empty field it shows that
// field's message, moves the focus there and answers false; true when all seven pass.
bool ControllaDati(const LeggiCampo& leggi, const MostraMessaggio& mostra,
                   const SpostaFocus& sposta);

// The message that ControllaDati shows for an empty field.
std::string_view MessaggioCampoVuoto(Campo campo);

// The verification of the section. Every figure is computed before any text is made, so a
// failed run yields no result at all.
std::variant<EsitoVerifica, ErroreVerifica> VerificaPilastro(const DatiPilastro& dati,
                                                             const Separatori& sep);

}  // namespace sostra
