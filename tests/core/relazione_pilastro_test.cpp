/*
 * Tests the report that RelazionePilastro builds from a DatiPilastro and a set of Separatori. It
 * checks the exact double values of its figures, the full text of its four chapters in Italian and
 * English number formats, and the note about π. It also checks that the report agrees with
 * VerificaPilastro, on the eight result texts when the run succeeds and on field and message when
 * it fails. Report is the shared helper that unwraps the report's variant, and Lines flattens the
 * chapters into strings that compare as one vector. The parametrised suites read Sheet and Refusal
 * rows, and gtest names each test after the row's name field.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "campo_printer.hpp"
#include "locales.hpp"
#include "sostra/core.hpp"
#include "sostra/relazione.hpp"

namespace {

using namespace sostra::testing_locales;
using sostra::DatiPilastro;
using sostra::ErroreVerifica;
using sostra::EsitoVerifica;
using sostra::RelazionePilastro;
using sostra::RelazioneVerifica;
using sostra::RigaRelazione;
using sostra::Separatori;
using sostra::VerificaPilastro;

// Fields in order are height and base in cm, concrete class, bar count, bar diameter in mm, steel
// type and normal force in t, as the Dati chapter reports them: 30 lands in altezza and 50 in
// base.
const DatiPilastro kWorkedExample{"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"};
// Same section with 120 t instead of 100 t, so the areas stay put and only force, stresses and
// utilisations grow by 1.2, e.g. σc from 57.43 to 68.92.
const DatiPilastro kHigherForce{"30", "50", "Rbk 250", "8", "16", "Feb44K", "120"};

// On an error this records a non-fatal failure carrying the message and returns an empty report,
// so the caller's comparisons fail against empty fields instead of std::get throwing.
RelazioneVerifica Report(const DatiPilastro& dati, const Separatori& sep) {
    auto result = RelazionePilastro(dati, sep);
    if (const auto* errore = std::get_if<ErroreVerifica>(&result)) {
        ADD_FAILURE() << errore->messaggio;
        return {};
    }
    return std::get<RelazioneVerifica>(std::move(result));
}

// The figures behind the texts, one double operation at a time as the calculation makes them:
// the homogenised area is area_cls + 15 * area_fer and each utilisation effective / allowable *
// 100, so a regrouped formula moves the last bit and these literals no longer match.
TEST(RelazionePilastroFigures, WorkedExamplesBitForBit) {
    // Trace for the worked example: forza = 100 · 1000 = 100000 kg; σc,amm = 0.7 · (60 + (250 −
    // 150) / 4) = 0.7 · 85, which as a double lands just below 59.5; Ac = 50 · 30 = 1500; As = 8 ·
    // 3.14 · 16² / 4 / 100 ≈ 16.0768.
    const auto f = Report(kWorkedExample, kItalian).figure;
    EXPECT_EQ(f.base, 50);
    EXPECT_EQ(f.altezza, 30);
    EXPECT_EQ(f.numero, 8);
    EXPECT_EQ(f.diametro, 16);
    EXPECT_EQ(f.sforzo, 100);
    EXPECT_EQ(f.forza, 100000);
    EXPECT_EQ(f.tens_am_cls, 59.49999999999999);
    EXPECT_EQ(f.tens_am_fer, 2200);
    EXPECT_EQ(f.area_cls, 1500);
    EXPECT_EQ(f.area_fer, 16.076800000000002);
    EXPECT_EQ(f.area_omogenea, 1741.152);
    // With Ai = 1741.152: σc = 100000 / 1741.152 ≈ 57.43, σs = 15 · σc ≈ 861.50, ηc ≈ 57.43 / 59.5
    // · 100 ≈ 96.53 and ηs ≈ 861.50 / 2200 · 100 ≈ 39.16.
    EXPECT_EQ(f.tens_ef_cls, 57.4332396022863);
    EXPECT_EQ(f.tens_ef_fer, 861.4985940342945);
    EXPECT_EQ(f.uso_cls, 96.52645311308623);
    EXPECT_EQ(f.uso_fer, 39.15902700155884);

    // Ai is expected unchanged because force does not enter the section's areas; 120000 / 1741.152
    // ≈ 68.92 then drives the rest, and ηc passes 100.
    const auto g = Report(kHigherForce, kItalian).figure;
    EXPECT_EQ(g.forza, 120000);
    EXPECT_EQ(g.area_omogenea, 1741.152);
    EXPECT_EQ(g.tens_ef_cls, 68.91988752274357);
    EXPECT_EQ(g.tens_ef_fer, 1033.7983128411536);
    EXPECT_EQ(g.uso_cls, 115.83174373570348);
    EXPECT_EQ(g.uso_fer, 46.99083240187062);
}

// One row of the text suite: inputs, separators, the expected section name and every expected
// line.
struct Sheet {
    const char* name;
    DatiPilastro dati;
    Separatori sep;
    // Built as height x base and class, e.g. "Pilastro 30x50 Rbk 250"; the height keeps its
    // decimals, as in "30,5x50".
    const char* nome_sezione;
    // Every line of the four chapters, in order, as "description | symbol | formula | value |
    // unit".
    std::vector<std::string> righe;
};

// gtest prints a parameter through this overload, so a failure shows only the row's name and not
// the whole struct.
void PrintTo(const Sheet& c, std::ostream* os) {
    *os << c.name;
}

// Each chapter adds a "== title" line and then one line per row with five fields joined by " | ";
// an empty field leaves two spaces between bars, as in "Classe del calcestruzzo |  |  | Rbk 250 |
// ".
std::vector<std::string> Lines(const RelazioneVerifica& r) {
    std::vector<std::string> lines;
    for (const auto& capitolo : r.capitoli) {
        lines.push_back("== " + capitolo.titolo);
        for (const RigaRelazione& riga : capitolo.righe) {
            lines.push_back(riga.descrizione + " | " + riga.simbolo + " | " + riga.formula + " | " +
                            riga.valore + " | " + riga.unita);
        }
    }
    return lines;
}

class RelazionePilastroWrites : public testing::TestWithParam<Sheet> {};

TEST_P(RelazionePilastroWrites, EveryLineWithTheRunsFigures) {
    const RelazioneVerifica r = Report(GetParam().dati, GetParam().sep);
    // The section name comes from the inputs, not from the figures, so it is compared on its own.
    EXPECT_EQ(r.nome_sezione, GetParam().nome_sezione);
    // Vector equality also catches a missing, extra or reordered line. Operands in a formula are
    // shown rounded while each value comes from the unrounded figure: in
    // DecimalSideAndThousandBars σc = 10000 / 18481 ≈ 0.5411, so σs reads 8,12 although the
    // formula shows 15 · 0,54. kItalian writes 1.741,15 and kEnglish 1,741.15, and a bar count is
    // grouped without decimals, as in 1.000.
    EXPECT_EQ(Lines(r), GetParam().righe);
}

// The sheet shows the same eight texts as the window, whatever the inputs.
TEST_P(RelazionePilastroWrites, SameTextsAsTheVerification) {
    // The verification runs on its own from the same inputs; the ASSERT ends the test if it
    // failed, since std::get on the wrong alternative would throw.
    const RelazioneVerifica r = Report(GetParam().dati, GetParam().sep);
    const auto verifica = VerificaPilastro(GetParam().dati, GetParam().sep);
    ASSERT_TRUE(std::holds_alternative<EsitoVerifica>(verifica));
    const auto& esito = std::get<EsitoVerifica>(verifica);
    EXPECT_EQ(r.esito.AreaFer, esito.AreaFer);
    EXPECT_EQ(r.esito.AreaCls, esito.AreaCls);
    EXPECT_EQ(r.esito.TensAmFer, esito.TensAmFer);
    EXPECT_EQ(r.esito.TensAmCls, esito.TensAmCls);
    EXPECT_EQ(r.esito.TensEfFer, esito.TensEfFer);
    EXPECT_EQ(r.esito.TensEfCls, esito.TensEfCls);
    EXPECT_EQ(r.esito.VerCls, esito.VerCls);
    EXPECT_EQ(r.esito.VerFer, esito.VerFer);
}

// The expected lines are long, and clang-format splits them into adjacent literals.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
INSTANTIATE_TEST_SUITE_P(
    Sheets, RelazionePilastroWrites,
    testing::Values(
        Sheet{"WorkedExample",
              kWorkedExample,
              kItalian,
              "Pilastro 30x50 Rbk 250",
              {
                  "== Dati",
                  "Base della sezione | b |  | 50,00 | cm",
                  "Altezza della sezione | h |  | 30,00 | cm",
                  "Classe del calcestruzzo |  |  | Rbk 250 | ",
                  "Tipo di acciaio |  |  | Feb44K | ",
                  "Numero dei ferri | n |  | 8 | ",
                  "Diametro dei ferri | d |  | 16,00 | mm",
                  "Sforzo normale | N |  | 100,00 | t",
                  "Sforzo normale in kg | N | N · 1000 = 100,00 · 1000 | 100.000,00 | kg",
                  "== Materiali",
                  "Tensione ammissibile del calcestruzzo Rbk 250 | σc,amm | 0,7 · (60 + (Rbk − "
                  "150) / 4) = 0,7 · (60 + (250 − 150) / 4) | 59,50 | kg/cm²",
                  "Tensione ammissibile dell'acciaio Feb44K | σs,amm | valore di tabella "
                  "dell'acciaio "
                  "Feb44K | 2.200,00 | kg/cm²",
                  "== Sezione",
                  "Area del calcestruzzo | Ac | b · h = 50,00 · 30,00 | 1.500,00 | cm²",
                  "Area dell'armatura | As | n · 3,14 · d² / 4 / 100 = 8 · 3,14 · 16,00² / 4 / "
                  "100 | 16,08 | cm²",
                  "Area omogeneizzata | Ai | Ac + 15 · As = 1.500,00 + 15 · 16,08 | 1.741,15 | cm²",
                  "== Tensioni e utilizzo",
                  "Tensione nel calcestruzzo | σc | N / Ai = 100.000,00 / 1.741,15 | 57,43 | "
                  "kg/cm²",
                  "Tensione nell'acciaio | σs | 15 · σc = 15 · 57,43 | 861,50 | kg/cm²",
                  "Utilizzo del calcestruzzo | ηc | σc / σc,amm · 100 = 57,43 / 59,50 · 100 | "
                  "96,53 | %",
                  "Utilizzo dell'acciaio | ηs | σs / σs,amm · 100 = 861,50 / 2.200,00 · 100 | "
                  "39,16 | %",
              }},
        Sheet{"WorkedExampleEnglish",
              kWorkedExample,
              kEnglish,
              "Pilastro 30x50 Rbk 250",
              {
                  "== Dati",
                  "Base della sezione | b |  | 50.00 | cm",
                  "Altezza della sezione | h |  | 30.00 | cm",
                  "Classe del calcestruzzo |  |  | Rbk 250 | ",
                  "Tipo di acciaio |  |  | Feb44K | ",
                  "Numero dei ferri | n |  | 8 | ",
                  "Diametro dei ferri | d |  | 16.00 | mm",
                  "Sforzo normale | N |  | 100.00 | t",
                  "Sforzo normale in kg | N | N · 1000 = 100.00 · 1000 | 100,000.00 | kg",
                  "== Materiali",
                  "Tensione ammissibile del calcestruzzo Rbk 250 | σc,amm | 0.7 · (60 + (Rbk − "
                  "150) / 4) = 0.7 · (60 + (250 − 150) / 4) | 59.50 | kg/cm²",
                  "Tensione ammissibile dell'acciaio Feb44K | σs,amm | valore di tabella "
                  "dell'acciaio "
                  "Feb44K | 2,200.00 | kg/cm²",
                  "== Sezione",
                  "Area del calcestruzzo | Ac | b · h = 50.00 · 30.00 | 1,500.00 | cm²",
                  "Area dell'armatura | As | n · 3.14 · d² / 4 / 100 = 8 · 3.14 · 16.00² / 4 / "
                  "100 | 16.08 | cm²",
                  "Area omogeneizzata | Ai | Ac + 15 · As = 1,500.00 + 15 · 16.08 | 1,741.15 | cm²",
                  "== Tensioni e utilizzo",
                  "Tensione nel calcestruzzo | σc | N / Ai = 100,000.00 / 1,741.15 | 57.43 | "
                  "kg/cm²",
                  "Tensione nell'acciaio | σs | 15 · σc = 15 · 57.43 | 861.50 | kg/cm²",
                  "Utilizzo del calcestruzzo | ηc | σc / σc,amm · 100 = 57.43 / 59.50 · 100 | "
                  "96.53 | %",
                  "Utilizzo dell'acciaio | ηs | σs / σs,amm · 100 = 861.50 / 2,200.00 · 100 | "
                  "39.16 | %",
              }},
        Sheet{"HigherForce",
              kHigherForce,
              kItalian,
              "Pilastro 30x50 Rbk 250",
              {
                  "== Dati",
                  "Base della sezione | b |  | 50,00 | cm",
                  "Altezza della sezione | h |  | 30,00 | cm",
                  "Classe del calcestruzzo |  |  | Rbk 250 | ",
                  "Tipo di acciaio |  |  | Feb44K | ",
                  "Numero dei ferri | n |  | 8 | ",
                  "Diametro dei ferri | d |  | 16,00 | mm",
                  "Sforzo normale | N |  | 120,00 | t",
                  "Sforzo normale in kg | N | N · 1000 = 120,00 · 1000 | 120.000,00 | kg",
                  "== Materiali",
                  "Tensione ammissibile del calcestruzzo Rbk 250 | σc,amm | 0,7 · (60 + (Rbk − "
                  "150) / 4) = 0,7 · (60 + (250 − 150) / 4) | 59,50 | kg/cm²",
                  "Tensione ammissibile dell'acciaio Feb44K | σs,amm | valore di tabella "
                  "dell'acciaio "
                  "Feb44K | 2.200,00 | kg/cm²",
                  "== Sezione",
                  "Area del calcestruzzo | Ac | b · h = 50,00 · 30,00 | 1.500,00 | cm²",
                  "Area dell'armatura | As | n · 3,14 · d² / 4 / 100 = 8 · 3,14 · 16,00² / 4 / "
                  "100 | 16,08 | cm²",
                  "Area omogeneizzata | Ai | Ac + 15 · As = 1.500,00 + 15 · 16,08 | 1.741,15 | cm²",
                  "== Tensioni e utilizzo",
                  "Tensione nel calcestruzzo | σc | N / Ai = 120.000,00 / 1.741,15 | 68,92 | "
                  "kg/cm²",
                  "Tensione nell'acciaio | σs | 15 · σc = 15 · 68,92 | 1.033,80 | kg/cm²",
                  "Utilizzo del calcestruzzo | ηc | σc / σc,amm · 100 = 68,92 / 59,50 · 100 | "
                  "115,83 | %",
                  "Utilizzo dell'acciaio | ηs | σs / σs,amm · 100 = 1.033,80 / 2.200,00 · 100 | "
                  "46,99 | %",
              }},
        // A side with decimals keeps them in the section's name; a count of bars is whole and
        // grouped as one.
        Sheet{
            "DecimalSideAndThousandBars",
            DatiPilastro{"30,5", "50", "Rbk 200", "1000", "12", "Feb38K Con", "10"},
            kItalian,
            "Pilastro 30,5x50 Rbk 200",
            {
                "== Dati",
                "Base della sezione | b |  | 50,00 | cm",
                "Altezza della sezione | h |  | 30,50 | cm",
                "Classe del calcestruzzo |  |  | Rbk 200 | ",
                "Tipo di acciaio |  |  | Feb38K Con | ",
                "Numero dei ferri | n |  | 1.000 | ",
                "Diametro dei ferri | d |  | 12,00 | mm",
                "Sforzo normale | N |  | 10,00 | t",
                "Sforzo normale in kg | N | N · 1000 = 10,00 · 1000 | 10.000,00 | kg",
                "== Materiali",
                "Tensione ammissibile del calcestruzzo Rbk 200 | σc,amm | 0,7 · (60 + (Rbk − "
                "150) / 4) = 0,7 · (60 + (200 − 150) / 4) | 50,75 | kg/cm²",
                "Tensione ammissibile dell'acciaio Feb38K Con | σs,amm | valore di tabella "
                "dell'acciaio Feb38K Con | 2.200,00 | kg/cm²",
                "== Sezione",
                "Area del calcestruzzo | Ac | b · h = 50,00 · 30,50 | 1.525,00 | cm²",
                "Area dell'armatura | As | n · 3,14 · d² / 4 / 100 = 1.000 · 3,14 · 12,00² / 4 / "
                "100 | 1.130,40 | cm²",
                "Area omogeneizzata | Ai | Ac + 15 · As = 1.525,00 + 15 · 1.130,40 | 18.481,00 | "
                "cm²",
                "== Tensioni e utilizzo",
                "Tensione nel calcestruzzo | σc | N / Ai = 10.000,00 / 18.481,00 | 0,54 | kg/cm²",
                "Tensione nell'acciaio | σs | 15 · σc = 15 · 0,54 | 8,12 | kg/cm²",
                "Utilizzo del calcestruzzo | ηc | σc / σc,amm · 100 = 0,54 / 50,75 · 100 | 1,07 | "
                "%",
                "Utilizzo dell'acciaio | ηs | σs / σs,amm · 100 = 8,12 / 2.200,00 · 100 | 0,37 | "
                "%",
            }}),
    [](const testing::TestParamInfo<Sheet>& info) { return std::string(info.param.name); });
// NOLINTEND(bugprone-suspicious-missing-comma)

TEST(RelazionePilastroNotes, SayHowToRedoTheFigures) {
    // The note writes 3.14 with the run's decimal separator, so it comes out as 3,14 with kItalian
    // and 3.14 with kEnglish; the ASSERT guards front() against an empty list.
    const RelazioneVerifica it = Report(kWorkedExample, kItalian);
    ASSERT_FALSE(it.note.empty());
    EXPECT_EQ(it.note.front(),
              "Nell'area dei ferri π è preso pari a 3,14, come nel calcolo del programma.");
    EXPECT_EQ(Report(kWorkedExample, kEnglish).note.front(),
              "Nell'area dei ferri π è preso pari a 3.14, come nel calcolo del programma.");
}

// One input row that both the verification and the report are expected to refuse, named for gtest
// by name.
struct Refusal {
    const char* name;
    DatiPilastro dati;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class RelazionePilastroRefuses : public testing::TestWithParam<Refusal> {};

// No report of a run that failed: the same error as the verification, field and message.
TEST_P(RelazionePilastroRefuses, WhereTheVerificationFails) {
    // Both calls get the same inputs and kItalian; comparing campo and messaggio requires the
    // report to return the verification's own error rather than one of its own wording.
    const auto verifica = VerificaPilastro(GetParam().dati, kItalian);
    const auto relazione = RelazionePilastro(GetParam().dati, kItalian);
    const auto* atteso = std::get_if<ErroreVerifica>(&verifica);
    const auto* errore = std::get_if<ErroreVerifica>(&relazione);
    ASSERT_NE(atteso, nullptr);
    ASSERT_NE(errore, nullptr);
    EXPECT_EQ(errore->campo, atteso->campo);
    EXPECT_EQ(errore->messaggio, atteso->messaggio);
}

// ZeroHomogenisedArea: Ac = 1e-200 · 1e-200 = 1e-400 underflows to 0 as a double, and As with d =
// 1e-200 does too, so Ai is 0. ForceBeyondDoubles: 1e306 t · 1000 = 1e309 is beyond the largest
// double, about 1.8e308. SteelOutsideTable differs from Feb44K only in letter case and must still
// be refused. The other rows cover a class outside the table, a unit after a number, a negative
// height, a fractional bar count and a negative force.
INSTANTIATE_TEST_SUITE_P(
    Failures, RelazionePilastroRefuses,
    testing::Values(
        Refusal{"ClassOutsideTable", {"30", "50", "Rbk 350", "8", "16", "Feb44K", "1"}},
        Refusal{"SteelOutsideTable", {"30", "50", "Rbk 250", "8", "16", "FeB44k", "1"}},
        Refusal{"UnitAfterNumber", {"30 cm", "50", "Rbk 250", "8", "16", "Feb44K", "1"}},
        Refusal{"ZeroHomogenisedArea",
                {"1e-200", "1e-200", "Rbk 250", "1", "1e-200", "Feb44K", "1"}},
        Refusal{"NegativeHeight", {"-30", "50", "Rbk 250", "8", "16", "Feb44K", "100"}},
        Refusal{"FractionOfABar", {"30", "50", "Rbk 250", "8,5", "16", "Feb44K", "100"}},
        Refusal{"TensileForce", {"30", "50", "Rbk 250", "8", "16", "Feb44K", "-100"}},
        Refusal{"ForceBeyondDoubles", {"30", "50", "Rbk 250", "8", "16", "Feb44K", "1e306"}}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
