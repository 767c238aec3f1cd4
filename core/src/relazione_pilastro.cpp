/*
 * Builds the written report of a column check. It runs CalcolaPilastro and passes any error on
 * unchanged; otherwise it fills a RelazioneVerifica with the section name, the verdict texts, the
 * raw figures, four chapters of rows and closing notes. Each row holds a description, a symbol,
 * the formula with the inputs written into it, the value and the unit. Numbers inside formulas use
 * the caller's decimal separator, so 0.7 reads "0,7" when the separator is a comma.
 */
#include <string>
#include <utility>
#include <variant>

#include "calcolo_pilastro.hpp"
#include "sostra/relazione.hpp"

namespace sostra {

// FormatoCifre always writes two decimals. With a comma separator, "30,00" loses both zeros and
// becomes "30", and "12,50" loses one and becomes "12,5". An empty text from a non-finite figure
// stays empty, because it ends in neither.
std::string CifraEssenziale(double figura, const Separatori& sep) {
    std::string testo = FormatoCifre(figura, sep);
    const std::string zeri = sep.decimale + "00";
    if (testo.size() >= zeri.size() && testo.ends_with(zeri)) {
        testo.resize(testo.size() - zeri.size());
    } else if (testo.ends_with('0')) {
        testo.pop_back();
    }
    return testo;
}

std::variant<RelazioneVerifica, ErroreVerifica> RelazionePilastro(const DatiPilastro& dati,
                                                                  const Separatori& sep) {
    auto calcolo = CalcolaPilastro(dati, sep);
    if (auto* errore = std::get_if<ErroreVerifica>(&calcolo)) {
        return std::move(*errore);
    }
    const FigurePilastro& f = std::get<FigurePilastro>(calcolo);

    // Effective over allowable, then per cent. Both stay finite: the steel stress, 15 times the
    // concrete one, is finite, which keeps the concrete stress below 1.2e307, and the smallest
    // allowable stresses are 42 and 1200.
    const double uso_cls = f.tens_ef_cls / f.tens_am_cls * 100;
    const double uso_fer = f.tens_ef_fer / f.tens_am_fer * 100;

    // Input figures in the formulas keep both decimals, so every figure shown inside a formula
    // reads exactly as it does elsewhere in the report.
    const auto cifra = [&](double figura) { return FormatoCifre(figura, sep); };
    // CalcolaPilastro has already rejected a fractional bar count, so this writes, for example,
    // "4" and not "4,00".
    const std::string numero = CifraEssenziale(f.numero, sep);
    const std::string& d = sep.decimale;
    const std::string classe(f.classe->Etichetta);
    const std::string ferro(f.ferro->Etichetta);
    // Rbk is a whole number, so it enters the concrete formula without decimals.
    const std::string rbk = std::to_string(f.classe->Rbk);

    RelazioneVerifica r;
    // A 30 cm height and 40 cm base give "Pilastro 30x40 " followed by the class label.
    r.nome_sezione = "Pilastro " + CifraEssenziale(f.altezza, sep) + "x" +
                     CifraEssenziale(f.base, sep) + " " + classe;
    // The chapters reuse these texts, so each value shown in the report is the same string as in
    // the verdict.
    r.esito = TestiEsito(f, sep);
    // These are positional initialisers: the fifteen values must follow the declared order of the
    // figures' members.
    r.figure = {f.base,          f.altezza,     f.numero,      f.diametro, f.sforzo,
                f.forza,         f.tens_am_cls, f.tens_am_fer, f.area_cls, f.area_fer,
                f.area_omogenea, f.tens_ef_cls, f.tens_ef_fer, uso_cls,    uso_fer};

    // Directly entered data have an empty formula. Only the force row shows its conversion from
    // tonnes to kilograms.
    r.capitoli[0] = {"Dati",
                     {
                         {"Base della sezione", "b", "", cifra(f.base), "cm"},
                         {"Altezza della sezione", "h", "", cifra(f.altezza), "cm"},
                         {"Classe del calcestruzzo", "", "", classe, ""},
                         {"Tipo di acciaio", "", "", ferro, ""},
                         {"Numero dei ferri", "n", "", numero, ""},
                         {"Diametro dei ferri", "d", "", cifra(f.diametro), "mm"},
                         {"Sforzo normale", "N", "", cifra(f.sforzo), "t"},
                         {"Sforzo normale in kg", "N", "N · 1000 = " + cifra(f.sforzo) + " · 1000",
                          cifra(f.forza), "kg"},
                     }};
    // The formula text repeats step 4 of CalcolaPilastro, and its value is the already formatted
    // verdict text.
    r.capitoli[1] = {
        "Materiali",
        {
            {"Tensione ammissibile del calcestruzzo " + classe, "σc,amm",
             "0" + d + "7 · (60 + (Rbk − 150) / 4) = 0" + d + "7 · (60 + (" + rbk + " − 150) / 4)",
             r.esito.TensAmCls, "kg/cm²"},
            {"Tensione ammissibile dell'acciaio " + ferro, "σs,amm",
             "valore di tabella dell'acciaio " + ferro, r.esito.TensAmFer, "kg/cm²"},
        }};
    // Pi taken as 3.14 and the division by 100, from mm² to cm², mirror step 5 of the check.
    r.capitoli[2] = {
        "Sezione",
        {
            {"Area del calcestruzzo", "Ac", "b · h = " + cifra(f.base) + " · " + cifra(f.altezza),
             r.esito.AreaCls, "cm²"},
            {"Area dell'armatura", "As",
             "n · 3" + d + "14 · d² / 4 / 100 = " + numero + " · 3" + d + "14 · " +
                 cifra(f.diametro) + "² / 4 / 100",
             r.esito.AreaFer, "cm²"},
            {"Area omogeneizzata", "Ai",
             "Ac + 15 · As = " + cifra(f.area_cls) + " + 15 · " + cifra(f.area_fer),
             cifra(f.area_omogenea), "cm²"},
        }};
    // A utilisation above 100 means the effective stress exceeds the allowable one. This is the
    // case the verdict marks as not verified.
    r.capitoli[3] = {"Tensioni e utilizzo",
                     {
                         {"Tensione nel calcestruzzo", "σc",
                          "N / Ai = " + cifra(f.forza) + " / " + cifra(f.area_omogenea),
                          r.esito.TensEfCls, "kg/cm²"},
                         {"Tensione nell'acciaio", "σs", "15 · σc = 15 · " + cifra(f.tens_ef_cls),
                          r.esito.TensEfFer, "kg/cm²"},
                         {"Utilizzo del calcestruzzo", "ηc",
                          "σc / σc,amm · 100 = " + cifra(f.tens_ef_cls) + " / " +
                              cifra(f.tens_am_cls) + " · 100",
                          cifra(uso_cls), "%"},
                         {"Utilizzo dell'acciaio", "ηs",
                          "σs / σs,amm · 100 = " + cifra(f.tens_ef_fer) + " / " +
                              cifra(f.tens_am_fer) + " · 100",
                          cifra(uso_fer), "%"},
                     }};
    r.note = {
        "Nell'area dei ferri π è preso pari a 3" + d + "14, come nel calcolo del programma.",
        "Coefficiente di omogeneizzazione acciaio/calcestruzzo: 15.",
        "Ogni passo usa i valori non arrotondati dei passi precedenti; le cifre sono arrotondate "
        "a due decimali, per cui rifacendo il conto con le cifre scritte l'ultima cifra può "
        "differire.",
    };
    return r;
}

}  // namespace sostra
