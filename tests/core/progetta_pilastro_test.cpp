/*
 * Checks ProgettaPilastro, which takes a column's inputs as text and the one that is unknown: the
 * bar count, the height, or the side of a square. It proposes the least whole value that
 * VerificaPilastro confirms, or returns an ErroreVerifica naming the field to blame and why.
 * Progetto unwraps a proposal, recording a failure on an error, and Verificato reruns the check on
 * filled-in inputs. The cases cover hand-worked proposals, figures bit for bit, the text of every
 * derivation step, refusals, a property test over a table of 19440 inputs for each unknown, and
 * ControllaDatiProgetto's field checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "campo_printer.hpp"
#include "locales.hpp"
#include "sostra/core.hpp"
#include "sostra/progetto.hpp"

namespace {

using namespace sostra::testing_locales;
using sostra::Campo;
using sostra::DatiPilastro;
using sostra::ErroreVerifica;
using sostra::EsitoVerifica;
using sostra::Incognita;
using sostra::ProgettaPilastro;
using sostra::ProgettoPilastro;
using sostra::Separatori;
using sostra::VerificaPilastro;

// The check's verdict texts when the concrete and the steel pass; any other text counts as a
// failure.
constexpr const char* kClsOk = "OK - Il Cls è Verificato";
constexpr const char* kFerOk = "OK - Il Ferro dell'Armatura è Verificato";

// On an error it adds a non-fatal failure with the check's message and returns a default
// ProgettoPilastro, so the test goes on and its own comparisons fail too.
ProgettoPilastro Progetto(const DatiPilastro& dati, Incognita incognita,
                          const Separatori& sep = kItalian) {
    auto result = ProgettaPilastro(dati, incognita, sep);
    if (const auto* errore = std::get_if<ErroreVerifica>(&result)) {
        ADD_FAILURE() << errore->messaggio;
        return {};
    }
    // Moves the proposal out of the variant rather than copying its strings.
    return std::get<ProgettoPilastro>(std::move(result));
}

// Both verdicts OK for these inputs, by the check itself.
bool Verificato(const DatiPilastro& dati) {
    // True only for an EsitoVerifica carrying both OK texts; an error result counts as not
    // verified.
    const auto result = VerificaPilastro(dati, kItalian);
    const auto* esito = std::get_if<EsitoVerifica>(&result);
    return esito != nullptr && esito->VerCls == kClsOk && esito->VerFer == kFerOk;
}

// DatiPilastro's fields run height, base, class, bar count, diameter, steel grade, force, as the
// table in ControllaDatiProgettoChecks maps them.
struct Caso {
    const char* name;
    DatiPilastro dati;  // "x" in the fields of the unknown: they are not read
    Incognita incognita;
    // The count or size rounded up from the formula, before the check steps it up or back.
    int dalla_formula;
    // The value the check confirms, which can differ from the formula's, as the tie case shows.
    int proposta;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.name;
}

class ProgettaPilastroProposes : public testing::TestWithParam<Caso> {};

TEST_P(ProgettaPilastroProposes, TheFirstValueTheCheckConfirms) {
    const Caso& c = GetParam();
    const ProgettoPilastro p = Progetto(c.dati, c.incognita);
    EXPECT_EQ(p.figure.dalla_formula, c.dalla_formula);
    EXPECT_EQ(p.figure.proposta, c.proposta);
    // The proposal is also given as text, in the plain digits of std::to_string.
    EXPECT_EQ(p.proposta, std::to_string(c.proposta));
    EXPECT_EQ(p.esito.VerCls, kClsOk);
    EXPECT_EQ(p.esito.VerFer, kFerOk);
    // Checking the filled-in inputs again must give the same verdict, so the verdict belongs to
    // the proposal.
    EXPECT_EQ(std::get<EsitoVerifica>(VerificaPilastro(p.dati, kItalian)), p.esito);
}

// Worked by hand from σc,lim = min(σc,amm, σs,amm / 15), Ai,nec = N · 1000 / σc,lim and the
// bar area with π taken as 3,14; each proposal checked against one less.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, ProgettaPilastroProposes,
    testing::Values(
        // Ai,nec 1.680,67; As,nec 12,04 = 5,99 bars: 6 give σc 59,49, 5 give 60,58.
        Caso{"WorkedSectionAt100t",
             {"30", "50", "Rbk 250", "x", "16", "Feb44K", "100"},
             Incognita::NumFer,
             6,
             6},
        // As,nec = (120000 / 59,5 − 1500) / 15 = 34,45 = 17,14 bars: 17 give σc 59,63.
        Caso{"WorkedSectionAt120t",
             {"30", "50", "Rbk 250", "8", "16", "Feb44K", "120"},
             Incognita::NumFer,
             18,
             18},
        // Feb22K: 1200 / 15 = 80 governs over Rbk 400's 85,75; 11 bars leave the steel at
        // 1.217,94 although the concrete, at 81,20, would take them.
        Caso{"SteelGovernsRbk400Feb22K",
             {"30", "30", "Rbk 400", "", "16", "Feb22K", "100"},
             Incognita::NumFer,
             12,
             12},
        // The formula's 4,000000000000001 bars round up to 5, but with 4 the steel stress is
        // exactly 1.200, which verifies: the search steps back to it.
        Caso{"SteelTieOneBarLessThanTheFormula",
             {"20", "20", "Rbk 400", "", "10", "Feb22K", "35,768"},
             Incognita::NumFer,
             5,
             4},
        // Ai,nec 840,34 is less than the concrete's 1.500: no steel needed, one bar per corner.
        Caso{"ConcreteAloneCarries",
             {"30", "50", "Rbk 250", "x", "16", "Feb44K", "50"},
             Incognita::NumFer,
             4,
             4},
        // Ac,nec = 2.016,81 − 15 · 16,08 = 1.775,65, over b = 50: 35,51 cm; 35 give σc 60,27.
        Caso{"HeightAt120t",
             {"x", "50", "Rbk 250", "8", "16", "Feb44K", "120"},
             Incognita::AltzSez,
             36,
             36},
        // Steel enough for many times the force asks for a height of -2,4e153 cm: the least
        // height, 1 cm, and no overflow on the way.
        Caso{"SteelFarBeyondTheForce",
             {"x", "1e154", "Rbk 250", "2e8", "1e150", "Feb44K", "1"},
             Incognita::AltzSez,
             1,
             1},
        // √1.775,65 = 42,14 cm; 42 × 42 gives σc 59,85.
        Caso{"SquareSideAt120t",
             {"x", "x", "Rbk 250", "8", "16", "Feb44K", "120"},
             Incognita::LatoQuadrato,
             43,
             43}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.name); });

// The figures of the derivation, one double operation at a time as the check makes them.
TEST(ProgettaPilastroFigures, WorkedSectionAt120tBitForBit) {
    const auto f =
        Progetto({"30", "50", "Rbk 250", "", "16", "Feb44K", "120"}, Incognita::NumFer).figure;
    // 0.7 · 85 in double arithmetic is 59.49999999999999, not 59.5, and every later figure starts
    // from that.
    EXPECT_EQ(f.tens_am_cls, 59.49999999999999);
    EXPECT_EQ(f.tens_am_fer, 2200);
    EXPECT_EQ(f.tens_limite, 59.49999999999999);
    EXPECT_EQ(f.forza, 120000);
    EXPECT_EQ(f.area_omogenea_nec, 2016.806722689076);
    // (2016.806722689076 − 1500) / 15, with the bar area 3.14 · 16² / 4 / 100.
    EXPECT_EQ(f.area_fer_nec, 34.45378151260506);
    EXPECT_EQ(f.area_barra, 2.0096000000000003);
    EXPECT_EQ(f.stima, 17.144596692180063);
    // 18 bars times 2.0096 cm² each, then over the 1500 cm² of concrete times 100 for the
    // percentage.
    EXPECT_EQ(f.area_fer, 36.1728);
    EXPECT_EQ(f.area_cls, 1500);
    EXPECT_EQ(f.rapporto_armatura, 2.41152);
}

TEST(ProgettaPilastroFigures, SteelStressOver15GovernsFeb22K) {
    const auto f =
        Progetto({"30", "30", "Rbk 400", "", "16", "Feb22K", "100"}, Incognita::NumFer).figure;
    // Rbk 400 gives 0.7 · 122.5 = 85.75, but Feb22K's 1200 / 15 = 80 is lower and governs, so
    // Ai,nec = 100000 / 80.
    EXPECT_EQ(f.tens_am_cls, 85.75);
    EXPECT_EQ(f.tens_limite, 80);
    EXPECT_EQ(f.area_omogenea_nec, 1250);
}

// Each derivation row is joined as description, symbol, formula, value and unit; the unit is empty
// for counts.
TEST(ProgettaPilastroDerivation, EveryStepOfTheWorkedSectionAt120t) {
    const ProgettoPilastro p =
        Progetto({"30", "50", "Rbk 250", "", "16", "Feb44K", "120"}, Incognita::NumFer);
    std::vector<std::string> righe;
    for (const auto& r : p.derivazione) {
        righe.push_back(r.descrizione + " | " + r.simbolo + " | " + r.formula + " | " + r.valore +
                        " | " + r.unita);
    }
    // clang-format off
    const std::vector<std::string> attese{
        "Tensione ammissibile del calcestruzzo Rbk 250 | σc,amm | 0,7 · (60 + (250 − 150) / 4) | 59,50 | kg/cm²",
        "Tensione ammissibile dell'acciaio Feb44K | σs,amm | valore di tabella dell'acciaio Feb44K | 2.200,00 | kg/cm²",
        "Tensione limite del calcestruzzo, perché σs = 15 · σc | σc,lim | min(σc,amm; σs,amm / 15) = min(59,50; 2.200,00 / 15) | 59,50 | kg/cm²",
        "Sforzo normale in kg | N | N · 1000 = 120,00 · 1000 | 120.000,00 | kg",
        "Area omogeneizzata necessaria | Ai,nec | N / σc,lim = 120.000,00 / 59,50 | 2.016,81 | cm²",
        "Area del calcestruzzo | Ac | b · h = 50,00 · 30,00 | 1.500,00 | cm²",
        "Area dell'armatura necessaria | As,nec | max(0; (Ai,nec − Ac) / 15) = max(0; (2.016,81 − 1.500,00) / 15) | 34,45 | cm²",
        "Area di un ferro | A1 | 3,14 · d² / 4 / 100 = 3,14 · 16,00² / 4 / 100 | 2,01 | cm²",
        "Numero di ferri dalla formula | n | As,nec / A1 = 34,45 / 2,01 | 17,14 | ",
        "Arrotondato all'intero superiore, almeno 4 | n |  | 18 | ",
        "Numero di ferri confermato dalla verifica | n | il minimo con entrambe le verifiche soddisfatte | 18 | ",
        "Area dell'armatura | As | n · A1 = 18 · 3,14 · 16,00² / 4 / 100 | 36,17 | cm²",
        "Rapporto d'armatura | ρ | As / Ac · 100 = 36,17 / 1.500,00 · 100 | 2,41 | %",
    };
    // clang-format on
    EXPECT_EQ(righe, attese);
    // The inputs come back with the empty bar count filled in with the proposal, "18".
    EXPECT_EQ(p.dati, (DatiPilastro{"30", "50", "Rbk 250", "18", "16", "Feb44K", "120"}));
}

TEST(ProgettaPilastroDerivation, HeightStepsInEnglishNotation) {
    // The force "1,200" is read as 1200 under the English thousands comma. With b = 1000, Ai,nec
    // is 1200000 / 59.5 ≈ 20168.07 and the steel is 8 · 2.0096 ≈ 16.08 cm², leaving 20168.07 − 15
    // · 16.08 ≈ 19926.92 cm². That needs 19.93 cm of height, proposed as 20.
    const ProgettoPilastro p = Progetto({"", "1000", "Rbk 250", "8", "16", "Feb44K", "1,200"},
                                        Incognita::AltzSez, kEnglish);
    ASSERT_EQ(p.derivazione.size(), 12U);
    // The concrete area is the second-to-last of the twelve rows for a height; the formula repeats
    // the proposal's text.
    const auto& area = p.derivazione[p.derivazione.size() - 2];
    EXPECT_EQ(area.formula, "b · h = 1,000.00 · " + p.proposta);
    EXPECT_EQ(p.derivazione[5].formula, "n · 3.14 · d² / 4 / 100 = 8 · 3.14 · 16.00² / 4 / 100");
    EXPECT_EQ(p.proposta, "20");
}

// One input that must be refused, with the field expected to be blamed and the exact message.
struct Rifiuto {
    const char* name;
    DatiPilastro dati;
    Incognita incognita;
    // std::nullopt when no single field is to blame, as when the figures overflow or no value
    // within the search is enough.
    std::optional<Campo> campo;
    const char* messaggio;
};

void PrintTo(const Rifiuto& c, std::ostream* os) {
    *os << c.name;
}

class ProgettaPilastroRefuses : public testing::TestWithParam<Rifiuto> {};

TEST_P(ProgettaPilastroRefuses, WithTheChecksOwnErrorOrWhyThereIsNoAnswer) {
    // ASSERT_NE, so a proposal ends the case before the error is read.
    const auto result = ProgettaPilastro(GetParam().dati, GetParam().incognita, kItalian);
    const auto* errore = std::get_if<ErroreVerifica>(&result);
    ASSERT_NE(errore, nullptr) << "a proposal where there should be none";
    EXPECT_EQ(errore->campo, GetParam().campo);
    EXPECT_EQ(errore->messaggio, GetParam().messaggio);
}

// The refusals when the search finds no enough value; each names its own bound.
constexpr const char* kTroppiFerri =
    "Nessun numero di ferri fino a 400 basta per questo Sforzo Normale: aumentare la sezione o "
    "il diametro dei ferri";
constexpr const char* kTroppoAlta =
    "Nessuna altezza fino a 1.000 cm basta per questo Sforzo Normale: aumentare la base o "
    "l'armatura";
constexpr const char* kLatoTroppoGrande =
    "Nessun lato fino a 1.000 cm basta per questo Sforzo Normale: aumentare l'armatura";

// The cases show that the check's own input errors come back unchanged with their field: a class
// not in the table, a negative height, a fraction of a bar, a tensile force, a force that is not a
// number. A force of 1e306 t overflows and blames no field. Bars of 1e-200 mm have an area that
// comes to nothing, so no count up to the limit is enough.
INSTANTIATE_TEST_SUITE_P(
    Failures, ProgettaPilastroRefuses,
    testing::Values(
        Rifiuto{"ClassOutsideTable",
                {"30", "50", "Rbk 350", "", "16", "Feb44K", "100"},
                Incognita::NumFer,
                Campo::Rbk,
                "Classe del Cls non prevista: sceglierla dall'elenco"},
        Rifiuto{"NegativeHeightForBars",
                {"-30", "50", "Rbk 250", "", "16", "Feb44K", "100"},
                Incognita::NumFer,
                Campo::AltzSez,
                "L'Altezza della Sezione del Pilastro deve essere maggiore di zero (in cm)"},
        Rifiuto{"FractionOfABarForHeight",
                {"", "50", "Rbk 250", "8,5", "16", "Feb44K", "100"},
                Incognita::AltzSez,
                Campo::NumFer,
                "Il Numero di Ferri d'Armatura deve essere un numero intero, senza decimali"},
        Rifiuto{"TensileForce",
                {"30", "50", "Rbk 250", "", "16", "Feb44K", "-100"},
                Incognita::NumFer,
                Campo::SforzNorm,
                "Lo Sforzo Normale non può essere negativo: il programma verifica pilastri "
                "compressi, la trazione non è prevista"},
        Rifiuto{"ForceNotANumber",
                {"30", "50", "Rbk 250", "", "16", "Feb44K", "100 t"},
                Incognita::NumFer,
                Campo::SforzNorm,
                "Il valore inserito per lo Sforzo Normale non è un numero valido"},
        Rifiuto{"ForceBeyondDoubles",
                {"30", "50", "Rbk 250", "", "16", "Feb44K", "1e306"},
                Incognita::NumFer,
                std::nullopt,
                "Calcolo impossibile: i dati portano a valori fuori misura o a una sezione di area "
                "nulla"},
        // 1000 t on 20 × 20 with 8 mm bars: over 8.000 bars.
        Rifiuto{"NoSensibleBarCount",
                {"20", "20", "Rbk 250", "", "8", "Feb44K", "1000"},
                Incognita::NumFer,
                std::nullopt,
                kTroppiFerri},
        // Bars so thin that their area is nothing: no count is enough.
        Rifiuto{"BarsWithoutArea",
                {"20", "20", "Rbk 250", "", "1e-200", "Feb44K", "100"},
                Incognita::NumFer,
                std::nullopt,
                kTroppiFerri},
        Rifiuto{"NoSensibleHeight",
                {"", "1", "Rbk 250", "4", "10", "Feb44K", "1000"},
                Incognita::AltzSez,
                std::nullopt,
                kTroppoAlta},
        Rifiuto{"NoSensibleSquare",
                {"", "", "Rbk 250", "4", "10", "Feb44K", "100000"},
                Incognita::LatoQuadrato,
                std::nullopt,
                kLatoTroppoGrande}),
    [](const testing::TestParamInfo<Rifiuto>& info) { return std::string(info.param.name); });

// The inputs with `valore` in the fields of the unknown.
DatiPilastro Con(DatiPilastro dati, Incognita incognita, int valore) {
    // Sets the unknown's fields to a value; for a square both sides take it, and the other fields
    // stay as given.
    const std::string testo = std::to_string(valore);
    if (incognita == Incognita::NumFer) {
        dati.NumFer = testo;
        return dati;
    }
    dati.AltzSez = testo;
    if (incognita == Incognita::LatoQuadrato) {
        dati.BaseSez = testo;
    }
    return dati;
}

// A proposal passes the check and one less does not, unless it is the least allowed; "no
// answer" only when even the largest value allowed fails.
void ExpectLeastConfirmed(const DatiPilastro& dati, Incognita incognita) {
    const bool ferri = incognita == Incognita::NumFer;
    const auto r = ProgettaPilastro(dati, incognita, kItalian);
    if (const auto* p = std::get_if<ProgettoPilastro>(&r)) {
        EXPECT_TRUE(Verificato(p->dati)) << p->proposta;
        EXPECT_TRUE(std::isfinite(p->figure.rapporto_armatura));
        const int minimo = ferri ? sostra::kMinimoFerri : 1;
        EXPECT_TRUE(p->figure.proposta == minimo ||
                    !Verificato(Con(dati, incognita, p->figure.proposta - 1)))
            << p->proposta;
        return;
    }
    const int massimo = ferri ? sostra::kMassimoFerri : sostra::kMassimaAltezzaCm;
    EXPECT_FALSE(Verificato(Con(dati, incognita, massimo)));
}

// Every class and grade over a spread of sections, bars and forces.
std::vector<DatiPilastro> Tabella() {
    // The height is always "30": for the height and square cases it is not read. Forces include
    // "45,125", a figure in Italian decimal notation.
    const char* diametri[] = {"8", "12", "16", "20", "26"};
    const char* basi[] = {"20", "30", "45", "60"};
    const char* forze[] = {"0,5", "10", "50", "100", "150", "250", "400", "700", "45,125"};
    const char* numeri[] = {"4", "8", "14"};
    std::vector<DatiPilastro> tabella;
    // Rows come from every entry of ClassiCls and TipiFerro, so a change to either table changes
    // the count checked below.
    for (const auto& classe : sostra::ClassiCls) {
        for (const auto& ferro : sostra::TipiFerro) {
            for (const char* d : diametri) {
                for (const char* b : basi) {
                    for (const char* n : forze) {
                        for (const char* numero : numeri) {
                            tabella.push_back({"30", b, std::string(classe.Etichetta), numero, d,
                                               std::string(ferro.Etichetta), n});
                        }
                    }
                }
            }
        }
    }
    return tabella;
}

TEST(ProgettaPilastroProperty, ProposalIsTheLeastTheCheckConfirms) {
    // Each row is designed for all three unknowns, so the test runs three times as many designs as
    // rows.
    const std::vector<DatiPilastro> tabella = Tabella();
    EXPECT_EQ(tabella.size(),
              19440U);  // 6 classes, 6 grades, 5 diameters, 4 bases, 9 forces, 3 counts
    for (const DatiPilastro& dati : tabella) {
        // Names the row in any failure, since the loop has no parameter names of its own.
        SCOPED_TRACE(dati.Rbk + " " + dati.Ferri + " d" + dati.DiaFer + " b" + dati.BaseSez + " N" +
                     dati.SforzNorm + " n" + dati.NumFer);
        for (const Incognita incognita :
             {Incognita::NumFer, Incognita::AltzSez, Incognita::LatoQuadrato}) {
            ExpectLeastConfirmed(dati, incognita);
        }
    }
}

// One field check: the unknown, the inputs, and which field should stop the design.
struct Controllo {
    const char* name;
    Incognita incognita;
    DatiPilastro dati;
    std::optional<Campo> fermo;  // the field whose message stops the design, if any
};

void PrintTo(const Controllo& c, std::ostream* os) {
    *os << c.name;
}

class ControllaDatiProgettoChecks : public testing::TestWithParam<Controllo> {};

// The same filled-in checks as Calcola, in the same order, without the unknown's fields.
TEST_P(ControllaDatiProgettoChecks, TheFieldsTheDesignNeeds) {
    const Controllo& c = GetParam();
    std::vector<std::string> messaggi;
    std::vector<Campo> focus;
    // Maps a Campo to a member by its underlying value, so this array must list the fields in
    // Campo's enumerator order.
    const auto leggi = [&c](Campo campo) {
        const std::string DatiPilastro::*campi[] = {&DatiPilastro::AltzSez,  &DatiPilastro::BaseSez,
                                                    &DatiPilastro::Rbk,      &DatiPilastro::NumFer,
                                                    &DatiPilastro::DiaFer,   &DatiPilastro::Ferri,
                                                    &DatiPilastro::SforzNorm};
        return c.dati.*campi[static_cast<int>(campo)];
    };
    // The checker reads through leggi and reports through the message and focus callbacks,
    // returning whether the design may go on.
    const bool passa = sostra::ControllaDatiProgetto(
        c.incognita, leggi, [&](const std::string& m) { messaggi.push_back(m); },
        [&](Campo campo) { focus.push_back(campo); });
    EXPECT_EQ(passa, !c.fermo.has_value());
    if (c.fermo) {
        // A stop yields exactly one message, the empty-field text for that field, and focus on
        // that field alone; no later field is checked.
        EXPECT_EQ(messaggi,
                  std::vector<std::string>{std::string(sostra::MessaggioCampoVuoto(*c.fermo))});
        EXPECT_EQ(focus, std::vector<Campo>{*c.fermo});
    } else {
        EXPECT_TRUE(messaggi.empty());
    }
}

// Each unknown's own fields may be empty while every other field is still required. "Rbk" with no
// figure counts as an empty class.
INSTANTIATE_TEST_SUITE_P(
    Fields, ControllaDatiProgettoChecks,
    testing::Values(Controllo{"BarsLeaveOutNumFer",
                              Incognita::NumFer,
                              {"30", "50", "Rbk 250", "", "16", "Feb44K", "100"},
                              std::nullopt},
                    Controllo{"BarsStillNeedHeight",
                              Incognita::NumFer,
                              {"", "50", "Rbk 250", "", "16", "Feb44K", "100"},
                              Campo::AltzSez},
                    Controllo{"BarsStillNeedDiameter",
                              Incognita::NumFer,
                              {"30", "50", "Rbk 250", "", "", "Feb44K", "100"},
                              Campo::DiaFer},
                    Controllo{"HeightLeavesOutAltzSez",
                              Incognita::AltzSez,
                              {"", "50", "Rbk 250", "8", "16", "Feb44K", "100"},
                              std::nullopt},
                    Controllo{"HeightStillNeedsBase",
                              Incognita::AltzSez,
                              {"", "", "Rbk 250", "8", "16", "Feb44K", "100"},
                              Campo::BaseSez},
                    Controllo{"HeightStillNeedsBars",
                              Incognita::AltzSez,
                              {"", "50", "Rbk 250", "", "16", "Feb44K", "100"},
                              Campo::NumFer},
                    Controllo{"SquareLeavesOutBothSides",
                              Incognita::LatoQuadrato,
                              {"", "", "Rbk 250", "8", "16", "Feb44K", "100"},
                              std::nullopt},
                    Controllo{"SquareStillNeedsClass",
                              Incognita::LatoQuadrato,
                              {"", "", "Rbk", "8", "16", "Feb44K", "100"},
                              Campo::Rbk},
                    Controllo{"SquareStillNeedsForce",
                              Incognita::LatoQuadrato,
                              {"", "", "Rbk 250", "8", "16", "Feb44K", ""},
                              Campo::SforzNorm}),
    [](const testing::TestParamInfo<Controllo>& info) { return std::string(info.param.name); });

}  // namespace
