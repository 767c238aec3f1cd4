#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "calcolo_pilastro.hpp"
#include "sostra/core.hpp"

namespace sostra {

namespace {

constexpr std::string_view kOutOfRange =
    "Calcolo impossibile: i dati portano a valori fuori misura o a una sezione di area nulla";

ErroreVerifica NotANumber(Campo campo, std::string_view what) {
    return {campo, "Il valore inserito per " + std::string(what) + " non è un numero valido"};
}

ErroreVerifica OutOfRange() {
    return FuoriMisura();
}

bool Fails(double figure) {
    return !std::isfinite(figure);
}

// A section that cannot be built, or a force this check does not cover, gets no verdict: a
// negative side gives a negative area that "verifies", a tensile force cracks the concrete and
// leaves the whole force to the steel, and a fraction of a bar cannot be placed.
constexpr std::string_view kAltezzaNonPositiva =
    "L'Altezza della Sezione del Pilastro deve essere maggiore di zero (in cm)";
constexpr std::string_view kBaseNonPositiva =
    "La Base della Sezione del Pilastro deve essere maggiore di zero (in cm)";
constexpr std::string_view kDiametroNonPositivo =
    "Il Diametro dei Ferri d'Armatura deve essere maggiore di zero (in mm)";
constexpr std::string_view kNumeroNonPositivo =
    "Il Numero di Ferri d'Armatura deve essere maggiore di zero";
constexpr std::string_view kNumeroNonIntero =
    "Il Numero di Ferri d'Armatura deve essere un numero intero, senza decimali";
constexpr std::string_view kSforzoDiTrazione =
    "Lo Sforzo Normale non può essere negativo: il programma verifica pilastri compressi, "
    "la trazione non è prevista";

ErroreVerifica NonSensato(Campo campo, std::string_view messaggio) {
    return {campo, std::string(messaggio)};
}

}  // namespace

ErroreVerifica FuoriMisura() {
    return {std::nullopt, std::string(kOutOfRange)};
}

std::variant<FigurePilastro, ErroreVerifica> CalcolaPilastro(const DatiPilastro& dati,
                                                             const Separatori& sep) {
    // Every step is one double operation, rounded before the next, in this order: the
    // verdicts compare unrounded figures, so a regrouped formula could turn a verdict.

    // 1, 2. The materials, by their whole label.
    const auto* const classe =
        std::find_if(ClassiCls.begin(), ClassiCls.end(),
                     [&](const ClasseCls& c) { return c.Etichetta == dati.Rbk; });
    if (classe == ClassiCls.end()) {
        return ErroreVerifica{Campo::Rbk, "Classe del Cls non prevista: sceglierla dall'elenco"};
    }
    const auto* const ferro =
        std::find_if(TipiFerro.begin(), TipiFerro.end(),
                     [&](const TipoFerro& f) { return f.Etichetta == dati.Ferri; });
    if (ferro == TipiFerro.end()) {
        return ErroreVerifica{Campo::Ferri, "Tipo di Ferri non previsto: sceglierlo dall'elenco"};
    }
    const double tens_am_fer = ferro->TensAm;

    // 3. Concrete area, cm².
    const auto altezza = ConvertiNumero(dati.AltzSez, sep);
    if (!altezza) {
        return NotANumber(Campo::AltzSez, "l'Altezza della Sezione");
    }
    if (!(*altezza > 0)) {
        return NonSensato(Campo::AltzSez, kAltezzaNonPositiva);
    }
    const auto base = ConvertiNumero(dati.BaseSez, sep);
    if (!base) {
        return NotANumber(Campo::BaseSez, "la Base della Sezione");
    }
    if (!(*base > 0)) {
        return NonSensato(Campo::BaseSez, kBaseNonPositiva);
    }
    const double area_cls = *altezza * *base;
    if (Fails(area_cls)) {
        return OutOfRange();
    }

    // 4. Allowable concrete stress: the 0.7 reduces it for centred compression. The strength
    // difference is divided as a real number: Rbk 200 gives 12.5, not 12.
    const int sopra_150 = classe->Rbk - 150;
    const double quarto = sopra_150 / 4.0;
    const double base_cls = 60 + quarto;
    const double tens_am_cls = base_cls * 0.7;

    // 5. Steel area: bar area in mm² with pi taken as 3.14, then all bars in cm².
    const auto diametro = ConvertiNumero(dati.DiaFer, sep);
    if (!diametro) {
        return NotANumber(Campo::DiaFer, "il Diametro dei Ferri");
    }
    if (!(*diametro > 0)) {
        return NonSensato(Campo::DiaFer, kDiametroNonPositivo);
    }
    const double quadrato = *diametro * *diametro;
    if (Fails(quadrato)) {
        return OutOfRange();
    }
    const double per_pi = quadrato * 3.14;
    if (Fails(per_pi)) {
        return OutOfRange();
    }
    const double area_ferro = per_pi / 4;
    const auto numero = ConvertiNumero(dati.NumFer, sep);
    if (!numero) {
        return NotANumber(Campo::NumFer, "il Numero dei Ferri");
    }
    if (!(*numero > 0)) {
        return NonSensato(Campo::NumFer, kNumeroNonPositivo);
    }
    if (std::floor(*numero) != *numero) {
        return NonSensato(Campo::NumFer, kNumeroNonIntero);
    }
    const double area_mm2 = *numero * area_ferro;
    if (Fails(area_mm2)) {
        return OutOfRange();
    }
    const double area_fer = area_mm2 / 100;

    // 6. Axial force, tonnes to kg.
    const auto sforzo = ConvertiNumero(dati.SforzNorm, sep);
    if (!sforzo) {
        return NotANumber(Campo::SforzNorm, "lo Sforzo Normale");
    }
    if (*sforzo < 0) {  // -0 is no force at all, not a tension
        return NonSensato(Campo::SforzNorm, kSforzoDiTrazione);
    }
    const double forza = *sforzo * 1000;
    if (Fails(forza)) {
        return OutOfRange();
    }

    // 7, 8. Effective stresses on the section homogenised with a modular ratio of 15.
    const double ferro_omogeneizzato = 15 * area_fer;
    if (Fails(ferro_omogeneizzato)) {
        return OutOfRange();
    }
    const double area_omogenea = area_cls + ferro_omogeneizzato;
    if (Fails(area_omogenea)) {
        return OutOfRange();
    }
    const double tens_ef_cls =
        forza / area_omogenea;  // sides that underflow to a zero area fail here
    if (Fails(tens_ef_cls)) {
        return OutOfRange();
    }
    const double tens_ef_fer = 15 * tens_ef_cls;
    if (Fails(tens_ef_fer)) {
        return OutOfRange();
    }

    return FigurePilastro{classe,  ferro,         *altezza,    *base,       *numero,    *diametro,
                          *sforzo, area_cls,      tens_am_cls, tens_am_fer, area_ferro, area_fer,
                          forza,   area_omogenea, tens_ef_cls, tens_ef_fer};
}

EsitoVerifica TestiEsito(const FigurePilastro& f, const Separatori& sep) {
    // 9 to 11. Texts, and the verdicts on the unrounded figures: equal stresses verify.
    EsitoVerifica esito;
    esito.AreaFer = FormatoCifre(f.area_fer, sep);
    esito.AreaCls = FormatoCifre(f.area_cls, sep);
    esito.TensAmFer = FormatoCifre(f.tens_am_fer, sep);
    esito.TensAmCls = FormatoCifre(f.tens_am_cls, sep);
    esito.TensEfFer = FormatoCifre(f.tens_ef_fer, sep);
    esito.TensEfCls = FormatoCifre(f.tens_ef_cls, sep);
    if (f.tens_am_cls < f.tens_ef_cls) {
        esito.VerCls = "ATTENZIONE! - Il Cls NON è Verificato";
    }
    if (f.tens_ef_cls <= f.tens_am_cls) {
        esito.VerCls = "OK - Il Cls è Verificato";
    }
    if (f.tens_am_fer < f.tens_ef_fer) {
        esito.VerFer = "ATTENZIONE! - Il Ferro dell'Armatura NON è Verificato";
    }
    if (f.tens_ef_fer <= f.tens_am_fer) {
        esito.VerFer = "OK - Il Ferro dell'Armatura è Verificato";
    }
    return esito;
}

std::variant<EsitoVerifica, ErroreVerifica> VerificaPilastro(const DatiPilastro& dati,
                                                             const Separatori& sep) {
    auto figure = CalcolaPilastro(dati, sep);
    if (auto* errore = std::get_if<ErroreVerifica>(&figure)) {
        return std::move(*errore);
    }
    return TestiEsito(std::get<FigurePilastro>(figure), sep);
}

}  // namespace sostra
