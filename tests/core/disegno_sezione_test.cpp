/*
 * Checks the section drawing: CentriFerri spreads a count of bar centres over a rectangle,
 * ScalaDisegno picks a scale that fits a section in a box, TestoScala writes that scale, and
 * DisegnoSezione puts these together into an outline, bars, two dimension lines and a caption for
 * a FigureRelazione. Each part has a parameterized fixture whose cases are named by their nome
 * field. The drawing cases share the report's box kRiquadro and check only what must hold: the
 * scale text, whether an outline and how many bars exist, how the caption starts, and that
 * everything lies inside the box. Two plain tests cover a box too small to draw in and the
 * locale's notation in the figures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "locales.hpp"
#include "sostra/disegno.hpp"
#include "sostra/relazione.hpp"

namespace sostra {

// gtest prints a failing point as its coordinates.
void PrintTo(const PuntoMm& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

}  // namespace sostra

namespace {

using namespace sostra::testing_locales;
using sostra::CentriFerri;
using sostra::DisegnoSezione;
using sostra::DisegnoSezioneRisultato;
using sostra::FigureRelazione;
using sostra::PuntoMm;
using sostra::RettangoloMm;
using sostra::RiquadroDisegno;
using sostra::ScalaDisegno;
using sostra::TestoScala;

// The box that every DisegnoSezione case is drawn in and that DentroIlRiquadro measures against.
const RiquadroDisegno kRiquadro = sostra::kRiquadroRelazione;

// One placement of bars: the rectangle their centres lie on, their count and the centres expected.
struct CasoCentri {
    const char* nome;
    RettangoloMm nucleo;
    int ferri;
    // Compared with vector equality, so the order matters as well as the points: two opposite
    // corners, the other two, then the bars along the sides.
    std::vector<PuntoMm> centri;
};

class CentriFerriTest : public ::testing::TestWithParam<CasoCentri> {};

TEST_P(CentriFerriTest, SpreadsTheBarsAsADesignerStarts) {
    const CasoCentri& caso = GetParam();
    // Vector equality needs PuntoMm's operator==; a failure prints each point through the PrintTo
    // above.
    EXPECT_EQ(CentriFerri(caso.nucleo, caso.ferri), caso.centri);
}

// Origin, width and height: {0, 0, 40, 20} is 40 wide and 20 tall, so its centre is (20, 10).
const RettangoloMm kRettangolo{0, 0, 40, 20};

// By the rule in the comment below, the wide 90 × 10 section has a perimeter of 200: each long
// side gets 4 · 90/200 = 1.8 of the extra bars and each short side 0.2. The floors give 1 and 0,
// and the two largest remainders, 0.8, add one more to each long side, at 30 and 60. The moved
// rectangle {5, 7, 10, 10} puts a single bar at its centre, (10, 12).
INSTANTIATE_TEST_SUITE_P(
    Disposizioni, CentriFerriTest,
    ::testing::Values(
        CasoCentri{"none", kRettangolo, 0, {}},
        CasoCentri{"one_in_the_middle", kRettangolo, 1, {{20, 10}}},
        CasoCentri{"two_at_opposite_corners", kRettangolo, 2, {{0, 0}, {40, 20}}},
        CasoCentri{"four_corners", kRettangolo, 4, {{0, 0}, {40, 20}, {40, 0}, {0, 20}}},
        // The four beyond the corners: 40/120 of them on each long side gives 1.33, on each
        // short side 0.67; one each, by the floors and then the largest remainders.
        CasoCentri{"eight_one_on_each_side",
                   kRettangolo,
                   8,
                   {{0, 0}, {40, 20}, {40, 0}, {0, 20}, {20, 0}, {40, 10}, {20, 20}, {0, 10}}},
        // A wide section takes the extra bars on its long sides, evenly spaced.
        CasoCentri{"eight_on_a_wide_section",
                   {0, 0, 90, 10},
                   8,
                   {{0, 0}, {90, 10}, {90, 0}, {0, 10}, {30, 0}, {60, 0}, {60, 10}, {30, 10}}},
        // A rectangle away from the corner of the box keeps its place.
        CasoCentri{"moved_rectangle", {5, 7, 10, 10}, 1, {{10, 12}}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A section's size, the scale denominator expected for the 70 × 50 box, and that scale written
// out.
struct CasoScala {
    const char* nome;
    double larghezza, altezza;  // the section's sides in paper mm at 1:1
    // The denominator: 10 is 1:10 and 0.5 is an enlargement, 2:1.
    double scala;
    const char* testo;
};

class ScalaDisegnoTest : public ::testing::TestWithParam<CasoScala> {};

// In a 70 x 50 mm box.
TEST_P(ScalaDisegnoTest, TakesTheSmallestUsualScaleThatFits) {
    const CasoScala& caso = GetParam();
    // 500 × 300 at 1:5 would be 100 mm wide, over 70, so 1:10. 701 at 1:10 is 70.1, just over, so
    // 1:20. 1700 × 1000 at 1:20 is 85 wide but at 1:25 is 68 × 40. 170 × 100 would fit at 1:2.5 as
    // 68 × 40, yet the expected 5 shows that scale is not offered.
    EXPECT_EQ(ScalaDisegno(caso.larghezza, caso.altezza, 70, 50), caso.scala);
    EXPECT_EQ(TestoScala(caso.scala), caso.testo);
}

INSTANTIATE_TEST_SUITE_P(
    Scale, ScalaDisegnoTest,
    ::testing::Values(CasoScala{"column_30_by_50_cm", 500, 300, 10, "1:10"},
                      CasoScala{"exactly_fits_at_1_10", 700, 500, 10, "1:10"},
                      CasoScala{"just_too_large_for_1_10", 701, 100, 20, "1:20"},
                      CasoScala{"1_25_between_20_and_50", 1700, 1000, 25, "1:25"},
                      CasoScala{"no_1_2_5", 170, 100, 5, "1:5"},
                      CasoScala{"a_wall_1_100", 6000, 300, 100, "1:100"},
                      CasoScala{"a_tiny_section_enlarged", 20, 10, 0.5, "2:1"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Sets only the four figures the drawing reads; the braces value-initialize every other member.
FigureRelazione Figure(double base, double altezza, double numero, double diametro) {
    FigureRelazione f{};
    f.base = base;
    f.altezza = altezza;
    f.numero = numero;
    f.diametro = diametro;
    return f;
}

// A point in the box counting its edges, with the origin at the box's corner; non-finite
// coordinates never pass.
bool DentroIlRiquadro(PuntoMm p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.y >= 0 &&
           p.x <= kRiquadro.larghezza && p.y <= kRiquadro.altezza;
}

// One drawing case: the figures and what the result must show.
struct CasoDisegno {
    const char* nome;
    FigureRelazione figure;
    const char* testo_scala;  // "": no scale
    bool sezione;
    // How many bar circles are drawn, which is zero whenever the bars cannot be drawn even though
    // the outline can.
    std::size_t ferri;
    const char* didascalia;  // how the caption starts
};

class DisegnoSezioneTest : public ::testing::TestWithParam<CasoDisegno> {};

TEST_P(DisegnoSezioneTest, DrawsWhatCanBeDrawnInsideItsBox) {
    const CasoDisegno& caso = GetParam();
    // Drawn with Italian separators, so the captions expected write decimals with a comma.
    const DisegnoSezioneRisultato d = DisegnoSezione(caso.figure, kRiquadro, kItalian);
    EXPECT_EQ(d.testo_scala, caso.testo_scala);
    EXPECT_EQ(d.sezione.has_value(), caso.sezione);
    EXPECT_EQ(d.ferri.size(), caso.ferri);
    EXPECT_TRUE(d.didascalia.starts_with(caso.didascalia)) << d.didascalia;
    // Without an outline there must be no dimension lines either; nothing else is checked.
    if (!d.sezione) {
        EXPECT_TRUE(d.quote.empty());
        return;
    }
    // The outline lies in what the dimension lines and the caption leave free.
    const RettangoloMm& s = *d.sezione;
    // y grows downwards here: the outline's bottom edge stays 2.5 rows above the caption band at
    // the foot of the box, and its left edge 2.5 rows from the box's left.
    EXPECT_GE(s.x, 2.5 * kRiquadro.riga);
    EXPECT_LE(s.y + s.altezza, kRiquadro.altezza - kRiquadro.didascalia - 2.5 * kRiquadro.riga);
    // ASSERT, so the loop below and its two tick indexes rest on exactly two dimension lines.
    ASSERT_EQ(d.quote.size(), 2U);
    for (const auto& quota : d.quote) {
        for (const auto& p :
             {quota.linea.da, quota.linea.a, quota.tacche[0].da, quota.tacche[1].a, quota.testo}) {
            EXPECT_TRUE(DentroIlRiquadro(p)) << quota.scritta;
        }
    }
    // Every bar within the outline, its whole circle behind the cover.
    for (const auto& ferro : d.ferri) {
        // Strict inequalities: a circle touching the outline fails as well as one crossing it.
        EXPECT_GT(ferro.centro.x - ferro.raggio, s.x) << ferro.centro.x;
        EXPECT_LT(ferro.centro.x + ferro.raggio, s.x + s.larghezza);
        EXPECT_GT(ferro.centro.y - ferro.raggio, s.y);
        EXPECT_LT(ferro.centro.y + ferro.raggio, s.y + s.altezza);
    }
}

// An outline without bars comes from a count too large, a count not whole, or a section too small
// for the cover. A side that is zero, NaN, infinite or too large for any scale gives no outline
// and an empty scale text.
INSTANTIATE_TEST_SUITE_P(
    Casi, DisegnoSezioneTest,
    ::testing::Values(CasoDisegno{"worked_example", Figure(30, 50, 8, 16), "1:10", true, 8,
                                  "Scala 1:10. Disposizione indicativa di 8 ferri Ø 16,00 mm"},
                      CasoDisegno{"a_wall", Figure(600, 20, 14, 20), "1:100", true, 14,
                                  "Scala 1:100. Disposizione indicativa di 14 ferri"},
                      CasoDisegno{"a_thousand_bars", Figure(30.5, 50, 1000, 12), "1:10", true, 0,
                                  "Scala 1:10. Ferri non rappresentabili"},
                      CasoDisegno{"a_count_not_whole", Figure(30, 50, 7.5, 16), "1:10", true, 0,
                                  "Scala 1:10. Ferri non rappresentabili"},
                      CasoDisegno{"too_small_for_the_cover", Figure(5, 5, 4, 16), "1:1", true, 0,
                                  "Scala 1:1. Ferri non rappresentabili"},
                      CasoDisegno{"a_side_of_zero", Figure(0, 50, 8, 16), "", false, 0,
                                  "Sezione non rappresentabile in scala"},
                      CasoDisegno{"a_side_not_a_number", Figure(NAN, 50, 8, 16), "", false, 0,
                                  "Sezione non rappresentabile in scala"},
                      CasoDisegno{"beyond_any_scale", Figure(1e150, 1e150, 8, 16), "", false, 0,
                                  "Sezione non rappresentabile in scala"},
                      CasoDisegno{"an_infinite_side", Figure(INFINITY, 50, 8, 16), "", false, 0,
                                  "Sezione non rappresentabile in scala"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A box with no room left once the dimension lines and the caption have theirs.
TEST(DisegnoSezione, ABoxTooSmallDrawsNothing) {
    // Here the scale is 0 when nothing can be drawn, and the whole caption is checked, not only
    // its start.
    const auto d = DisegnoSezione(Figure(30, 50, 8, 16), {10, 10, 3, 9}, kItalian);
    EXPECT_FALSE(d.sezione.has_value());
    EXPECT_EQ(d.scala, 0);
    EXPECT_EQ(d.didascalia, "Sezione non rappresentabile in scala con questi lati.");
}

// The sides and the diameter in the locale's notation, the count of bars whole.
TEST(DisegnoSezione, WritesItsFiguresInTheLocalesNotation) {
    // Under kEnglish the sides are written with a comma for thousands and a point for decimals;
    // the count of bars is written as a whole number.
    const auto d = DisegnoSezione(Figure(1200, 30.5, 1000, 12), kRiquadro, kEnglish);
    ASSERT_EQ(d.quote.size(), 2U);
    EXPECT_EQ(d.quote[0].scritta, "b = 1,200.00 cm");
    EXPECT_EQ(d.quote[1].scritta, "h = 30.50 cm");
    // The sample caption is checked word for word, its figures written in the locale passed.
    EXPECT_EQ(sostra::DidascaliaCampione(kItalian),
              "Scala 1:1000. Disposizione indicativa di 888 ferri Ø 88,00 mm lungo il perimetro, "
              "copriferro 3,00 cm: il programma non conosce la posizione dei ferri.");
}

}  // namespace
