/*
 * Builds the worked steps of a column design as report rows, and renders them as plain text.
 * DerivazioneProgetto starts with five rows shared by every design: the allowable stresses, the
 * limiting concrete stress, the force in kg and the homogenised area needed. It then branches on
 * the unknown: the number of bars, the height, or the side of a square section. It ends with the
 * reinforcement ratio. Figures come from the design's own FigureProgetto, and inputs from the
 * check `prova`. TestoDerivazione turns the rows into text and adds the two verdicts.
 */
#include "derivazione_progetto.hpp"

#include <string>

namespace sostra {

std::vector<RigaRelazione> DerivazioneProgetto(const ProgettoPilastro& progetto,
                                               const FigurePilastro& prova, const Separatori& sep) {
    const FigureProgetto& f = progetto.figure;
    const auto cifra = [&](double figura) { return FormatoCifre(figura, sep); };
    const auto intero = [&](double figura) { return CifraEssenziale(figura, sep); };
    // The decimal separator goes into the constants written in the formulas, so "0,7" and "3,14"
    // follow the same locale as the figures put in.
    const std::string& d = sep.decimale;
    const std::string classe(prova.classe->Etichetta);
    const std::string ferro(prova.ferro->Etichetta);
    // The value chosen for the unknown is a whole number of bars or centimetres, written without
    // decimal zeros, for example "8" and not "8,00".
    const std::string proposta = intero(f.proposta);

    // With the formula as written, Rbk 250 gives 0,7 · (60 + 100 / 4) = 59,5. The limit row then
    // takes the smaller of that and σs,amm / 15, so that steel and concrete, strained alike, both
    // stay within their allowables.
    std::vector<RigaRelazione> righe{
        {"Tensione ammissibile del calcestruzzo " + classe, "σc,amm",
         "0" + d + "7 · (60 + (" + std::to_string(prova.classe->Rbk) + " − 150) / 4)",
         cifra(f.tens_am_cls), "kg/cm²"},
        {"Tensione ammissibile dell'acciaio " + ferro, "σs,amm",
         "valore di tabella dell'acciaio " + ferro, cifra(f.tens_am_fer), "kg/cm²"},
        {"Tensione limite del calcestruzzo, perché σs = 15 · σc", "σc,lim",
         "min(σc,amm; σs,amm / 15) = min(" + cifra(f.tens_am_cls) + "; " + cifra(f.tens_am_fer) +
             " / 15)",
         cifra(f.tens_limite), "kg/cm²"},
        {"Sforzo normale in kg", "N", "N · 1000 = " + cifra(prova.sforzo) + " · 1000",
         cifra(f.forza), "kg"},
        {"Area omogeneizzata necessaria", "Ai,nec",
         "N / σc,lim = " + cifra(f.forza) + " / " + cifra(f.tens_limite),
         cifra(f.area_omogenea_nec), "cm²"},
    };
    const auto aggiungi = [&righe](RigaRelazione riga) { righe.push_back(std::move(riga)); };

    if (progetto.incognita == Incognita::NumFer) {
        aggiungi({"Area del calcestruzzo", "Ac",
                  "b · h = " + cifra(prova.base) + " · " + cifra(prova.altezza), cifra(f.area_cls),
                  "cm²"});
        // The max(0; …) keeps the needed steel from going negative when the concrete alone already
        // gives the homogenised area.
        aggiungi({"Area dell'armatura necessaria", "As,nec",
                  "max(0; (Ai,nec − Ac) / 15) = max(0; (" + cifra(f.area_omogenea_nec) + " − " +
                      cifra(f.area_cls) + ") / 15)",
                  cifra(f.area_fer_nec), "cm²"});
        aggiungi({"Area di un ferro", "A1",
                  "3" + d + "14 · d² / 4 / 100 = 3" + d + "14 · " + cifra(prova.diametro) +
                      "² / 4 / 100",
                  cifra(f.area_barra), "cm²"});
        aggiungi({"Numero di ferri dalla formula", "n",
                  "As,nec / A1 = " + cifra(f.area_fer_nec) + " / " + cifra(f.area_barra),
                  cifra(f.stima), ""});
        // An empty formula makes TestoDerivazione leave out the middle "= formula", so this row
        // reads "n = value".
        aggiungi({"Arrotondato all'intero superiore, almeno " + std::to_string(kMinimoFerri), "n",
                  "", intero(f.dalla_formula), ""});
        aggiungi({"Numero di ferri confermato dalla verifica", "n",
                  "il minimo con entrambe le verifiche soddisfatte", proposta, ""});
        aggiungi(
            {"Area dell'armatura", "As",
             "n · A1 = " + proposta + " · 3" + d + "14 · " + cifra(prova.diametro) + "² / 4 / 100",
             cifra(f.area_fer), "cm²"});
    } else {
        // Any unknown other than NumFer or AltzSez is treated as the side of a square section,
        // "a", found as a square root.
        const bool altezza = progetto.incognita == Incognita::AltzSez;
        const char* nome = altezza ? "Altezza" : "Lato";
        const char* simbolo = altezza ? "h" : "a";
        aggiungi({"Area dell'armatura", "As",
                  "n · 3" + d + "14 · d² / 4 / 100 = " + intero(prova.numero) + " · 3" + d +
                      "14 · " + cifra(prova.diametro) + "² / 4 / 100",
                  cifra(f.area_fer), "cm²"});
        aggiungi(
            {"Area del calcestruzzo necessaria", "Ac,nec",
             "Ai,nec − 15 · As = " + cifra(f.area_omogenea_nec) + " − 15 · " + cifra(f.area_fer),
             cifra(f.area_cls_nec), "cm²"});
        // For the height, h = Ac,nec / b with the base given. For a square, a = √Ac,nec. For
        // example, Ac,nec 900 cm² gives a = 30 cm.
        aggiungi({std::string(nome) + " dalla formula", simbolo,
                  altezza ? "Ac,nec / b = " + cifra(f.area_cls_nec) + " / " + cifra(prova.base)
                          : "√Ac,nec = √" + cifra(f.area_cls_nec),
                  cifra(f.stima), "cm"});
        aggiungi(
            {"Arrotondato al centimetro superiore", simbolo, "", intero(f.dalla_formula), "cm"});
        // The participle agrees with the noun: "Altezza confermata", "Lato confermato".
        aggiungi({std::string(nome) + (altezza ? " confermata" : " confermato") + " dalla verifica",
                  simbolo, "il minimo con entrambe le verifiche soddisfatte", proposta, "cm"});
        aggiungi({"Area del calcestruzzo", "Ac",
                  altezza ? "b · h = " + cifra(prova.base) + " · " + proposta
                          : "a · a = " + proposta + " · " + proposta,
                  cifra(f.area_cls), "cm²"});
    }
    aggiungi({"Rapporto d'armatura", "ρ",
              "As / Ac · 100 = " + cifra(f.area_fer) + " / " + cifra(f.area_cls) + " · 100",
              cifra(f.rapporto_armatura), "%"});
    return righe;
}

// Each row becomes its description, then an indented line "symbol = formula = value unit". The
// formula and the unit are left out when empty.
std::string TestoDerivazione(const ProgettoPilastro& progetto) {
    std::string testo;
    for (const RigaRelazione& riga : progetto.derivazione) {
        testo += riga.descrizione + "\n    " + riga.simbolo;
        if (!riga.formula.empty()) {
            testo += " = " + riga.formula;
        }
        testo += " = " + riga.valore;
        if (!riga.unita.empty()) {
            testo += ' ' + riga.unita;
        }
        testo += '\n';
    }
    // A blank line separates the steps from the concrete verdict and the steel verdict, each on
    // its own line.
    return testo + '\n' + progetto.esito.VerCls + '\n' + progetto.esito.VerFer;
}

}  // namespace sostra
