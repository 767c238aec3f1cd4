/*
 * Checks VerificaPilastro, which takes the seven input texts of a DatiPilastro with the locale's
 * Separatori. It returns either an EsitoVerifica of eight display texts or an ErroreVerifica
 * naming a Campo and a message. Steps first redoes the calculation on plain doubles and pins each
 * intermediate figure bit for bit, so the expected texts rest on known values. Parameterised
 * suites then check the formatted figures and verdicts, the allowable stress for each label, and
 * each kind of failure, including which error wins when several inputs are bad.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "campo_printer.hpp"
#include "locales.hpp"
#include "sostra/core.hpp"

namespace {

using namespace sostra::testing_locales;
using sostra::Campo;
using sostra::DatiPilastro;
using sostra::ErroreVerifica;
using sostra::EsitoVerifica;
using sostra::Separatori;
using sostra::VerificaPilastro;

// The verdict sentences, compared with the written texts character for character.
constexpr const char* kClsOk = "OK - Il Cls è Verificato";
constexpr const char* kClsNo = "ATTENZIONE! - Il Cls NON è Verificato";
constexpr const char* kFerOk = "OK - Il Ferro dell'Armatura è Verificato";
constexpr const char* kFerNo = "ATTENZIONE! - Il Ferro dell'Armatura NON è Verificato";

// The steps of the calculation one double operation at a time, in their order. Regrouping
// any of them moves the last bit of some figure, and the literals below would not match.
struct Figures {
    // Each figure is the raw double Steps leaves, compared with ==, so no tolerance hides a
    // changed last bit.
    double AreaCls, TensAmCls, AreaFer, HomogeneousArea, TensEfCls, TensEfFer;
};

// Mirrors the calculation on raw doubles with no rounding. rbk is an int, which matters only at
// the division by 4.0, where the fraction is kept.
Figures Steps(double altezza, double base, int rbk, double numero, double diametro, double sforzo) {
    Figures f{};
    f.AreaCls = altezza * base;
    // Real division: rbk 200 gives 12.5 and TensAmCls 50.75, where integer division would give 12
    // and 50.4. rbk 250 gives 25, and then 85 * 0.7 = 59.49999999999999, just under 59.5.
    const double quarter = (rbk - 150) / 4.0;
    const double sum = 60 + quarter;
    f.TensAmCls = sum * 0.7;
    const double square = diametro * diametro;
    const double times_pi = square * 3.14;
    const double bar = times_pi / 4;
    const double all_bars = numero * bar;
    // The total of all bars is divided by 100 once. For 8 bars of 16: 256 * 3.14 / 4 = 200.96,
    // times 8 = 1607.68, over 100 gives 16.076800000000002.
    f.AreaFer = all_bars / 100;
    const double force = sforzo * 1000;
    // The factor 15 weights AreaFer into HomogeneousArea and is applied again to TensEfCls to give
    // TensEfFer.
    const double steel = 15 * f.AreaFer;
    f.HomogeneousArea = f.AreaCls + steel;
    f.TensEfCls = force / f.HomogeneousArea;
    // Multiplying the finished TensEfCls, instead of multiplying the force by 15 before dividing,
    // is what keeps ties such as 1900 exact.
    f.TensEfFer = 15 * f.TensEfCls;
    return f;
}

TEST(VerificaPilastroSteps, WorkedExampleFiguresBitForBit) {
    // 30 by 50 gives AreaCls 1500; adding 15 * 16.0768 = 241.152 gives 1741.152, and 100 * 1000 /
    // 1741.152 gives the TensEfCls below.
    const Figures f = Steps(30, 50, 250, 8, 16, 100);
    EXPECT_EQ(f.AreaCls, 1500);
    EXPECT_EQ(f.TensAmCls, 59.49999999999999);
    EXPECT_EQ(f.AreaFer, 16.076800000000002);
    EXPECT_EQ(f.HomogeneousArea, 1741.152);
    EXPECT_EQ(f.TensEfCls, 57.4332396022863);
    EXPECT_EQ(f.TensEfFer, 861.4985940342945);

    // Only the force changes, so the areas stay the same and both stresses grow; 68.92 then
    // exceeds TensAmCls 59.50, which WorkedExampleHigherForce reports as kClsNo.
    const Figures g = Steps(30, 50, 250, 8, 16, 120);
    EXPECT_EQ(g.TensEfCls, 68.91988752274357);
    EXPECT_EQ(g.TensEfFer, 1033.7983128411536);
}

TEST(VerificaPilastroSteps, TieAndUnroundedCasesBitForBit) {
    // 20 by 20 gives 400, and 4 bars of 10 give 314 / 100 = 3.14 exactly. 35768 over 400 + 47.1 =
    // 447.1 gives exactly 80, and 15 times that is 1200, the allowable stress of Feb22K.
    const Figures tie = Steps(20, 20, 400, 4, 10, 35.768);
    EXPECT_EQ(tie.AreaFer, 3.14);
    EXPECT_EQ(tie.TensEfCls, 80);
    EXPECT_EQ(tie.TensEfFer, 1200);

    const Figures regrouping = Steps(30, 50, 250, 4, 14, 201.69336);
    EXPECT_EQ(regrouping.TensEfFer, 1900);

    const Figures bar_area = Steps(20, 20, 400, 6, 26, 70.20752);
    EXPECT_EQ(bar_area.TensEfFer, 1200);

    const Figures unrounded = Steps(20, 20, 250, 4, 10, 26.60245);
    EXPECT_EQ(unrounded.TensEfCls, 59.5);
    // 59.5 lies above 59.49999999999999 although both print as 59,50, so the verdict must compare
    // the unrounded doubles.
    EXPECT_LT(unrounded.TensAmCls, unrounded.TensEfCls);
}

// One input set with its locale and the eight texts VerificaPilastro must write; the expected
// texts are listed in the order the test compares them, AreaFer first.
struct Result {
    const char* name;
    DatiPilastro dati;
    Separatori sep;
    EsitoVerifica expected;
};

void PrintTo(const Result& c, std::ostream* os) {
    *os << c.name;
}

// Keeps the worked example's section, 30 by 50 with 8 bars of 16, and varies only the class label,
// the steel label and the force.
DatiPilastro Example(const char* rbk, const char* ferri, const char* sforzo) {
    return {"30", "50", rbk, "8", "16", ferri, sforzo};
}

class VerificaPilastroComputes : public testing::TestWithParam<Result> {};

// Every text is compared exactly, the locale's grouping and decimal marks and the verdict
// sentences included.
TEST_P(VerificaPilastroComputes, WritesEveryText) {
    const auto result = VerificaPilastro(GetParam().dati, GetParam().sep);
    const auto* esito = std::get_if<EsitoVerifica>(&result);
    // On a refused run the error's message is printed, so the report shows which input failed.
    ASSERT_NE(esito, nullptr) << std::get<ErroreVerifica>(result).messaggio;
    const EsitoVerifica& expected = GetParam().expected;
    EXPECT_EQ(esito->AreaFer, expected.AreaFer);
    EXPECT_EQ(esito->AreaCls, expected.AreaCls);
    EXPECT_EQ(esito->TensAmFer, expected.TensAmFer);
    EXPECT_EQ(esito->TensAmCls, expected.TensAmCls);
    EXPECT_EQ(esito->TensEfFer, expected.TensEfFer);
    EXPECT_EQ(esito->TensEfCls, expected.TensEfCls);
    EXPECT_EQ(esito->VerCls, expected.VerCls);
    EXPECT_EQ(esito->VerFer, expected.VerFer);
}

// The English and French cases show the same figures with other Separatori: 1,500.00, and 1 500,00
// with a narrow no-break space U+202F as the group mark. A stress equal to its allowable value is
// verified. In MinusZeroForce, -0 is accepted and printed as 0,00. In TinyPositiveInputs, areas
// below 0,005 print as 0,00 while the stresses grow large.
INSTANTIATE_TEST_SUITE_P(
    Section, VerificaPilastroComputes,
    testing::Values(
        Result{"WorkedExample",
               Example("Rbk 250", "Feb44K", "100"),
               kItalian,
               {"16,08", "1.500,00", "2.200,00", "59,50", "861,50", "57,43", kClsOk, kFerOk}},
        Result{"WorkedExampleHigherForce",
               Example("Rbk 250", "Feb44K", "120"),
               kItalian,
               {"16,08", "1.500,00", "2.200,00", "59,50", "1.033,80", "68,92", kClsNo, kFerOk}},
        Result{"WorkedExampleEnglish",
               Example("Rbk 250", "Feb44K", "100"),
               kEnglish,
               {"16.08", "1,500.00", "2,200.00", "59.50", "861.50", "57.43", kClsOk, kFerOk}},
        Result{"WorkedExampleNarrowNoBreakSpace",
               Example("Rbk 250", "Feb44K", "100"),
               kFrench,
               {"16,08", "1\u202f500,00", "2\u202f200,00", "59,50", "861,50", "57,43", kClsOk,
                kFerOk}},
        // The effective steel stress equals the allowable one exactly: verified.
        Result{"SteelTie",
               DatiPilastro{"20", "20", "Rbk 400", "4", "10", "Feb22K", "35,768"},
               kItalian,
               {"3,14", "400,00", "1.200,00", "85,75", "1.200,00", "80,00", kClsOk, kFerOk}},
        // Exactly 1900 only when 15 multiplies the finished concrete stress; 15 times the
        // force, then divided, gives 1900.0000000000002 and a wrong verdict.
        Result{"SteelTieAgainstRegrouping",
               DatiPilastro{"30", "50", "Rbk 250", "4", "14", "Feb38K", "201,69336"},
               kItalian,
               {"6,15", "1.500,00", "1.900,00", "59,50", "1.900,00", "126,67", kClsNo, kFerOk}},
        // Exactly 1200 only when all bars in mm² are divided by 100; a bar area taken in cm²
        // first gives 1200.0000000000002.
        Result{"SteelTieAgainstBarAreaInCm2",
               DatiPilastro{"20", "20", "Rbk 400", "6", "26", "Feb22K", "70,20752"},
               kItalian,
               {"31,84", "400,00", "1.200,00", "85,75", "1.200,00", "80,00", kClsOk, kFerOk}},
        // The effective concrete stress equals the allowable one exactly: verified.
        Result{"ConcreteTie",
               DatiPilastro{"20", "20", "Rbk 300", "10", "20", "Feb22K", "59,44575"},
               kItalian,
               {"31,40", "400,00", "1.200,00", "68,25", "1.023,75", "68,25", kClsOk, kFerOk}},
        // 59.5 exceeds the allowable 59.49999999999999 although both show 59,50.
        Result{"UnroundedComparison",
               DatiPilastro{"20", "20", "Rbk 250", "4", "10", "Feb22K", "26,60245"},
               kItalian,
               {"3,14", "400,00", "1.200,00", "59,50", "892,50", "59,50", kClsNo, kFerOk}},
        Result{"RealDivisionOfStrength",
               Example("Rbk 200", "Feb44K", "100"),
               kItalian,
               {"16,08", "1.500,00", "2.200,00", "50,75", "861,50", "57,43", kClsNo, kFerOk}},
        // Minus zero is no force at all, not a tension.
        Result{"MinusZeroForce",
               Example("Rbk 250", "Feb44K", "-0"),
               kItalian,
               {"16,08", "1.500,00", "2.200,00", "59,50", "0,00", "0,00", kClsOk, kFerOk}},
        // A whole number of bars written with decimals or an exponent is still whole.
        Result{"WholeBarsWrittenOtherwise",
               DatiPilastro{"30", "50", "Rbk 250", "8,000", "16", "Feb44K", "100"},
               kItalian,
               {"16,08", "1.500,00", "2.200,00", "59,50", "861,50", "57,43", kClsOk, kFerOk}},
        // The smallest sides and bars that can be built still get a verdict.
        Result{"TinyPositiveInputs",
               DatiPilastro{"0,01", "0,01", "Rbk 250", "1", "0,01", "Feb44K", "0,001"},
               kItalian,
               {"0,00", "0,00", "2.200,00", "59,50", "134.198,17", "8.946,54", kClsNo, kFerNo}},
        Result{"WholeSteelStressGrouped",
               Example("Rbk 250", "Feb32K", "100"),
               kItalian,
               {"16,08", "1.500,00", "1.600,00", "59,50", "861,50", "57,43", kClsOk, kFerOk}},
        Result{"SteelOverstressed",
               Example("Rbk 250", "Feb22K", "300"),
               kItalian,
               {"16,08", "1.500,00", "1.200,00", "59,50", "2.584,50", "172,30", kClsNo, kFerNo}},
        // Controlled FeB44k carries 2600, controlled FeB38k only 2200.
        Result{"ControlledFeb44KCarriesMore",
               Example("Rbk 250", "Feb44K Con", "300"),
               kItalian,
               {"16,08", "1.500,00", "2.600,00", "59,50", "2.584,50", "172,30", kClsNo, kFerOk}},
        Result{"ControlledFeb38KCarriesLess",
               Example("Rbk 250", "Feb38K Con", "300"),
               kItalian,
               {"16,08", "1.500,00", "2.200,00", "59,50", "2.584,50", "172,30", kClsNo, kFerNo}},
        Result{"InputsInLocaleNotation",
               DatiPilastro{"3e1", "50,0", "Rbk 250", "+8", " 16 ", "Feb44K", "0,1e3"},
               kItalian,
               {"16,08", "1.500,00", "2.200,00", "59,50", "861,50", "57,43", kClsOk, kFerOk}}),
    [](const testing::TestParamInfo<Result>& info) { return std::string(info.param.name); });

// A label as typed in a combo field and the allowable stress text it must produce with the Italian
// separators.
struct Table {
    const char* label;
    const char* expected;
};

void PrintTo(const Table& c, std::ostream* os) {
    *os << c.label;
}

class VerificaPilastroConcreteClass : public testing::TestWithParam<Table> {};

// Each class label gives (60 + (rbk - 150) / 4) * 0.7: Rbk 150 gives 60 * 0.7 = 42, and Rbk 500
// gives 147.5 * 0.7 = 103.25.
TEST_P(VerificaPilastroConcreteClass, GivesAllowableConcreteStress) {
    const auto result = VerificaPilastro(Example(GetParam().label, "Feb44K", "100"), kItalian);
    ASSERT_TRUE(std::holds_alternative<EsitoVerifica>(result));
    EXPECT_EQ(std::get<EsitoVerifica>(result).TensAmCls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ClassiCls, VerificaPilastroConcreteClass,
                         testing::Values(Table{"Rbk 150", "42,00"}, Table{"Rbk 200", "50,75"},
                                         Table{"Rbk 250", "59,50"}, Table{"Rbk 300", "68,25"},
                                         Table{"Rbk 400", "85,75"}, Table{"Rbk 500", "103,25"}));

class VerificaPilastroSteelGrade : public testing::TestWithParam<Table> {};

// Each steel label maps to its own allowable stress. The controlled labels end in " Con" with
// exactly that case, since "Feb44K con" is refused below.
TEST_P(VerificaPilastroSteelGrade, GivesAllowableSteelStress) {
    const auto result = VerificaPilastro(Example("Rbk 250", GetParam().label, "100"), kItalian);
    ASSERT_TRUE(std::holds_alternative<EsitoVerifica>(result));
    EXPECT_EQ(std::get<EsitoVerifica>(result).TensAmFer, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(TipiFerro, VerificaPilastroSteelGrade,
                         testing::Values(Table{"Feb22K", "1.200,00"}, Table{"Feb32K", "1.600,00"},
                                         Table{"Feb38K", "1.900,00"}, Table{"Feb44K", "2.200,00"},
                                         Table{"Feb38K Con", "2.200,00"},
                                         Table{"Feb44K Con", "2.600,00"}));

// campo is empty for the out-of-range error, which belongs to no single input, and names the field
// for every other failure.
struct Failure {
    const char* name;
    DatiPilastro dati;
    Separatori sep;
    std::optional<Campo> campo;
    const char* message;
};

void PrintTo(const Failure& c, std::ostream* os) {
    *os << c.name;
}

// Instantiated four times below, for unknown labels, texts that are not numbers, values no column
// can have, and figures out of range.
class VerificaPilastroFails : public testing::TestWithParam<Failure> {};

// Both the field and the full message must match, so an error reported on the wrong input fails
// the test even when the message is right.
TEST_P(VerificaPilastroFails, GivesNoResultButTheReason) {
    const auto result = VerificaPilastro(GetParam().dati, GetParam().sep);
    const auto* errore = std::get_if<ErroreVerifica>(&result);
    ASSERT_NE(errore, nullptr) << "a result where the run should fail";
    EXPECT_EQ(errore->campo, GetParam().campo);
    EXPECT_EQ(errore->messaggio, GetParam().message);
}

// Messages are compared character for character, accents and apostrophes included, so any change
// of wording must be made here too.
constexpr const char* kUnknownClass = "Classe del Cls non prevista: sceglierla dall'elenco";
constexpr const char* kUnknownSteel = "Tipo di Ferri non previsto: sceglierlo dall'elenco";
constexpr const char* kBadHeight =
    "Il valore inserito per l'Altezza della Sezione non è un numero valido";
constexpr const char* kBadBase =
    "Il valore inserito per la Base della Sezione non è un numero valido";
constexpr const char* kBadBars =
    "Il valore inserito per il Numero dei Ferri non è un numero valido";
constexpr const char* kBadDiameter =
    "Il valore inserito per il Diametro dei Ferri non è un numero valido";
constexpr const char* kBadForce = "Il valore inserito per lo Sforzo Normale non è un numero valido";
constexpr const char* kHeightNotPositive =
    "L'Altezza della Sezione del Pilastro deve essere maggiore di zero (in cm)";
constexpr const char* kBaseNotPositive =
    "La Base della Sezione del Pilastro deve essere maggiore di zero (in cm)";
constexpr const char* kBarsNotPositive =
    "Il Numero di Ferri d'Armatura deve essere maggiore di zero";
constexpr const char* kBarsNotWhole =
    "Il Numero di Ferri d'Armatura deve essere un numero intero, senza decimali";
constexpr const char* kDiameterNotPositive =
    "Il Diametro dei Ferri d'Armatura deve essere maggiore di zero (in mm)";
constexpr const char* kTension =
    "Lo Sforzo Normale non può essere negativo: il programma verifica pilastri compressi, la "
    "trazione non è prevista";
// Given with no field: it covers any intermediate figure that overflows and a homogenised area of
// zero.
constexpr const char* kOutOfRange =
    "Calcolo impossibile: i dati portano a valori fuori misura o a una sezione di area nulla";

// Unlike Example, sets all seven texts, in the order of DatiPilastro's fields.
DatiPilastro Inputs(const char* altezza, const char* base, const char* rbk, const char* numero,
                    const char* diametro, const char* ferri, const char* sforzo) {
    return {altezza, base, rbk, numero, diametro, ferri, sforzo};
}

// Labels are checked before any number is converted, the class before the steel. With Rbk 350 and
// Feb45K the class is reported, and a bad steel label wins over a height of "30 cm". Labels match
// only exactly, so another case, a trailing blank or the prompt text is refused.
INSTANTIATE_TEST_SUITE_P(
    UnknownLabel, VerificaPilastroFails,
    testing::Values(Failure{"ClassNotInTable", Example("Rbk 350", "Feb44K", "100"), kItalian,
                            Campo::Rbk, kUnknownClass},
                    Failure{"ClassOtherCase", Example("rbk 250", "Feb44K", "100"), kItalian,
                            Campo::Rbk, kUnknownClass},
                    Failure{"ClassTrailingBlank", Example("Rbk 250 ", "Feb44K", "100"), kItalian,
                            Campo::Rbk, kUnknownClass},
                    Failure{"ClassPrompt", Example("Rbk", "Feb44K", "100"), kItalian, Campo::Rbk,
                            kUnknownClass},
                    Failure{"SteelOtherCase", Example("Rbk 250", "Feb44k", "100"), kItalian,
                            Campo::Ferri, kUnknownSteel},
                    Failure{"SteelPrompt", Example("Rbk 250", "Tipo Fe", "100"), kItalian,
                            Campo::Ferri, kUnknownSteel},
                    Failure{"ClassBeforeSteel", Example("Rbk 350", "Feb45K", "100"), kItalian,
                            Campo::Rbk, kUnknownClass},
                    Failure{"SteelBeforeNumbers",
                            Inputs("30 cm", "50", "Rbk 250", "8", "16", "Feb44K con", "100"),
                            kItalian, Campo::Ferri, kUnknownSteel}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// A numeric text must convert as a whole, so "30 cm" and "1 000" are refused here, although
// ValoreIniziale reads them as 30 and 1000. Texts beyond the range of a double and the other
// locale's notation are refused too. Inputs convert in the order height, base, diameter, bars,
// force, the order in which Steps first uses them, so the first bad one in that order is reported.
INSTANTIATE_TEST_SUITE_P(
    NotANumber, VerificaPilastroFails,
    testing::Values(
        Failure{"HeightWithUnit", Inputs("30 cm", "50", "Rbk 250", "8", "16", "Feb44K", "100"),
                kItalian, Campo::AltzSez, kBadHeight},
        Failure{"BaseInnerBlank", Inputs("30", "1 000", "Rbk 250", "8", "16", "Feb44K", "100"),
                kItalian, Campo::BaseSez, kBadBase},
        Failure{"BarsWithWord", Inputs("30", "50", "Rbk 250", "8 ferri", "16", "Feb44K", "100"),
                kItalian, Campo::NumFer, kBadBars},
        Failure{"BarsUnderflow", Inputs("30", "50", "Rbk 250", "1e-400", "16", "Feb44K", "100"),
                kItalian, Campo::NumFer, kBadBars},
        Failure{"DiameterWithUnit", Inputs("30", "50", "Rbk 250", "8", "16 mm", "Feb44K", "100"),
                kItalian, Campo::DiaFer, kBadDiameter},
        Failure{"ForceWithUnit", Inputs("30", "50", "Rbk 250", "8", "16", "Feb44K", "100 t"),
                kItalian, Campo::SforzNorm, kBadForce},
        Failure{"ForceOverflow", Inputs("30", "50", "Rbk 250", "8", "16", "Feb44K", "1e400"),
                kItalian, Campo::SforzNorm, kBadForce},
        Failure{"ItalianTextInEnglishLocale",
                Inputs("1.250,5", "50", "Rbk 250", "8", "16", "Feb44K", "100"), kEnglish,
                Campo::AltzSez, kBadHeight},
        // Each input is converted at the step that first uses it, in step order.
        Failure{"HeightBeforeBase", Inputs("x", "y", "Rbk 250", "8", "16", "Feb44K", "100"),
                kItalian, Campo::AltzSez, kBadHeight},
        Failure{"BaseBeforeDiameter", Inputs("30", "y", "Rbk 250", "8", "z", "Feb44K", "100"),
                kItalian, Campo::BaseSez, kBadBase},
        Failure{"DiameterBeforeBars", Inputs("30", "50", "Rbk 250", "x", "y", "Feb44K", "100"),
                kItalian, Campo::DiaFer, kBadDiameter},
        Failure{"BarsBeforeForce", Inputs("30", "50", "Rbk 250", "x", "16", "Feb44K", "y"),
                kItalian, Campo::NumFer, kBadBars}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// A column that cannot be built, or one in tension, gets no verdict: each of these passed the
// "is it filled in?" checks and once had one (a negative area "verified", 8,5 bars).
INSTANTIATE_TEST_SUITE_P(
    Unsound, VerificaPilastroFails,
    testing::Values(
        Failure{"NegativeHeight", Inputs("-30", "50", "Rbk 250", "8", "16", "Feb44K", "100"),
                kItalian, Campo::AltzSez, kHeightNotPositive},
        Failure{"NegativeBase", Inputs("30", "-50", "Rbk 250", "8", "16", "Feb44K", "100"),
                kItalian, Campo::BaseSez, kBaseNotPositive},
        // "0,5" reads as zero to the empty-field check only in a locale with a decimal point;
        // an explicit zero converts and is refused here.
        Failure{"ZeroBaseInEnglish", Inputs("30", "0.0", "Rbk 250", "8", "16", "Feb44K", "100"),
                kEnglish, Campo::BaseSez, kBaseNotPositive},
        Failure{"NegativeBars", Inputs("30", "50", "Rbk 250", "-8", "16", "Feb44K", "100"),
                kItalian, Campo::NumFer, kBarsNotPositive},
        Failure{"FractionOfABar", Inputs("30", "50", "Rbk 250", "8,5", "16", "Feb44K", "100"),
                kItalian, Campo::NumFer, kBarsNotWhole},
        Failure{"BarsJustAboveWhole",
                Inputs("30", "50", "Rbk 250", "8,000000000000002", "16", "Feb44K", "100"), kItalian,
                Campo::NumFer, kBarsNotWhole},
        Failure{"LessThanOneBar", Inputs("30", "50", "Rbk 250", "0,5", "16", "Feb44K", "100"),
                kItalian, Campo::NumFer, kBarsNotWhole},
        Failure{"NegativeDiameter", Inputs("30", "50", "Rbk 250", "8", "-16", "Feb44K", "100"),
                kItalian, Campo::DiaFer, kDiameterNotPositive},
        Failure{"TensileForce", Inputs("30", "50", "Rbk 250", "8", "16", "Feb44K", "-100"),
                kItalian, Campo::SforzNorm, kTension},
        Failure{"SmallestTension", Inputs("30", "50", "Rbk 250", "8", "16", "Feb44K", "-4,9e-324"),
                kItalian, Campo::SforzNorm, kTension},
        // Checked as each input is converted, in the calculation's order.
        Failure{"HeightBeforeForce", Inputs("-30", "50", "Rbk 250", "8", "16", "Feb44K", "-100"),
                kItalian, Campo::AltzSez, kHeightNotPositive},
        Failure{"DiameterBeforeBars", Inputs("30", "50", "Rbk 250", "8,5", "-16", "Feb44K", "100"),
                kItalian, Campo::DiaFer, kDiameterNotPositive},
        Failure{"SteelLabelBeforeSides",
                Inputs("-30", "50", "Rbk 250", "8", "16", "Feb44K con", "100"), kItalian,
                Campo::Ferri, kUnknownSteel}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// Each of these would give a finite, wrong figure if the steps were regrouped or a step's
// overflow went unnoticed.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, VerificaPilastroFails,
    testing::Values(
        Failure{"ConcreteAreaOverflows",
                Inputs("1e200", "1e200", "Rbk 250", "8", "16", "Feb44K", "100"), kItalian,
                std::nullopt, kOutOfRange},
        Failure{"ConcreteAreaBeforeDiameter",
                Inputs("1e200", "1e200", "Rbk 250", "8", "x", "Feb44K", "100"), kItalian,
                std::nullopt, kOutOfRange},
        Failure{"DiameterSquareOverflows",
                Inputs("30", "50", "Rbk 250", "8", "1,5e154", "Feb44K", "100"), kItalian,
                std::nullopt, kOutOfRange},
        Failure{"DiameterSquareBeforeBars",
                Inputs("30", "50", "Rbk 250", "x", "1,5e154", "Feb44K", "100"), kItalian,
                std::nullopt, kOutOfRange},
        Failure{"TimesPiOverflows", Inputs("30", "50", "Rbk 250", "8", "1,2e154", "Feb44K", "100"),
                kItalian, std::nullopt, kOutOfRange},
        Failure{"TimesPiBeforeBars", Inputs("30", "50", "Rbk 250", "x", "1,2e154", "Feb44K", "100"),
                kItalian, std::nullopt, kOutOfRange},
        // All bars in mm² overflow before the division by 100 could bring them back.
        Failure{"AllBarsOverflow", Inputs("30", "50", "Rbk 250", "1e10", "1e150", "Feb44K", "100"),
                kItalian, std::nullopt, kOutOfRange},
        Failure{"AllBarsBeforeForce", Inputs("30", "50", "Rbk 250", "1e10", "1e150", "Feb44K", "x"),
                kItalian, std::nullopt, kOutOfRange},
        // Tonnes to kg overflow before the division by the area could bring them back.
        Failure{"ForceInKgOverflows", Inputs("30", "50", "Rbk 250", "8", "16", "Feb44K", "1e306"),
                kItalian, std::nullopt, kOutOfRange},
        // The homogenised area overflows; the force divided by it would read 0.
        Failure{"HomogeneousAreaOverflows",
                Inputs("1e154", "1,7e154", "Rbk 250", "1e8", "1e150", "Feb44K", "100"), kItalian,
                std::nullopt, kOutOfRange},
        // Sides and diameter so small that every area underflows to zero.
        Failure{"ZeroHomogeneousArea",
                Inputs("1e-200", "1e-200", "Rbk 250", "1", "1e-200", "Feb44K", "100"), kItalian,
                std::nullopt, kOutOfRange},
        Failure{"ConcreteStressOverflows",
                Inputs("1e-310", "1", "Rbk 250", "1", "1e-160", "Feb44K", "100"), kItalian,
                std::nullopt, kOutOfRange},
        Failure{"SteelStressOverflows",
                Inputs("1e-303", "1", "Rbk 250", "1", "1e-160", "Feb44K", "100"), kItalian,
                std::nullopt, kOutOfRange}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

}  // namespace
