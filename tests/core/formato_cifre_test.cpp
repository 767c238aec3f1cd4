/*
 * Checks FormatoCifre, which writes a double with exactly two decimals, the locale's decimal
 * separator and its thousands separator every three digits. Halves are rounded away from zero on
 * the double's exact binary value, a result of zero never carries a minus sign, and a figure that
 * is not finite gives an empty text. Case pairs one figure with its Italian and its English text
 * so that one fixture checks both locales, while LocaleCase covers the other locales one text at a
 * time. Cases are printed and named by their name field.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "locales.hpp"
#include "sostra/core.hpp"

namespace {

using namespace sostra::testing_locales;
using sostra::FormatoCifre;
using sostra::Separatori;
using Limits = std::numeric_limits<double>;

// One figure and its expected text in each of the two common locales.
struct Case {
    const char* name;
    double figure;
    const char* italian;
    const char* english;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Names each Case in gtest output; names must be unique within an instantiation.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class FormatoCifreItalianEnglish : public testing::TestWithParam<Case> {};

// Formats the same figure twice, so a case fails if either locale's text differs.
TEST_P(FormatoCifreItalianEnglish, WritesTheFigure) {
    EXPECT_EQ(FormatoCifre(GetParam().figure, kItalian), GetParam().italian);
    EXPECT_EQ(FormatoCifre(GetParam().figure, kEnglish), GetParam().english);
}

// 2^70 has more digits than a 64-bit integer holds, and the largest double is written out in all
// 309 of its digits, so the integer part must be written exactly, not through an integer
// conversion.
INSTANTIATE_TEST_SUITE_P(
    Grouping, FormatoCifreItalianEnglish,
    testing::Values(Case{"Thousands", 2200, "2.200,00", "2,200.00"},
                    Case{"OneDecimal", 5459.4, "5.459,40", "5,459.40"},
                    Case{"FourDecimals", 8.0384, "8,04", "8.04"},
                    Case{"Millions", 1234567.891, "1.234.567,89", "1,234,567.89"},
                    Case{"Zero", 0, "0,00", "0.00"}, Case{"Negative", -45.678, "-45,68", "-45.68"},
                    Case{"ThreeDigits", 999, "999,00", "999.00"},
                    Case{"FourDigits", 1000, "1.000,00", "1,000.00"},
                    Case{"SixDigits", 100000, "100.000,00", "100,000.00"},
                    Case{"NegativeThousands", -1234.5, "-1.234,50", "-1,234.50"},
                    Case{"OneHundredth", 0.01, "0,01", "0.01"},
                    Case{"BeyondSixtyFourBits", 1180591620717411303424.0,
                         "1.180.591.620.717.411.303.424,00", "1,180,591,620,717,411,303,424.00"},
                    Case{"LargestDouble", Limits::max(),
                         "179.769.313.486.231.570.814.527.423.731.704.356.798.070.567.525.844.996."
                         "598.917.476.803.157.260.780.028.538.760.589.558.632.766.878.171.540.458."
                         "953.514.382.464.234.321.326.889.464.182.768.467.546.703.537.516.986.049."
                         "910.576.551.282.076.245.490.090.389.328.944.075.868.508.455.133.942.304."
                         "583.236.903.222.948.165.808.559.332.123.348.274.797.826.204.144.723.168."
                         "738.177.180.919.299.881.250.404.026.184.124.858.368,00",
                         "179,769,313,486,231,570,814,527,423,731,704,356,798,070,567,525,844,996,"
                         "598,917,476,803,157,260,780,028,538,760,589,558,632,766,878,171,540,458,"
                         "953,514,382,464,234,321,326,889,464,182,768,467,546,703,537,516,986,049,"
                         "910,576,551,282,076,245,490,090,389,328,944,075,868,508,455,133,942,304,"
                         "583,236,903,222,948,165,808,559,332,123,348,274,797,826,204,144,723,168,"
                         "738,177,180,919,299,881,250,404,026,184,124,858,368.00"}),
    CaseName);

// Halves go away from zero, decided on the exact value of the double: only odd eighths are
// true halves, everything else is a hair above or below one.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatoCifreItalianEnglish,
    testing::Values(Case{"HalfUpOneEighth", 0.125, "0,13", "0.13"},
                    Case{"NegativeHalfAwayFromZero", -0.125, "-0,13", "-0.13"},
                    Case{"HalfUpThreeEighths", 0.375, "0,38", "0.38"},
                    Case{"HalfUpFiveEighths", 0.625, "0,63", "0.63"},
                    Case{"HalfUpSevenEighths", 0.875, "0,88", "0.88"},
                    Case{"HalfUpWithThousands", 1234567.125, "1.234.567,13", "1,234,567.13"},
                    Case{"LargestHalf", 1125899906842623.875, "1.125.899.906.842.623,88",
                         "1,125,899,906,842,623.88"},
                    Case{"AboveLargestHalves", 1125899906842624.25, "1.125.899.906.842.624,25",
                         "1,125,899,906,842,624.25"},
                    Case{"StoredBelowHalf", 1.005, "1,00", "1.00"},
                    Case{"StoredBelowHalfAgain", 2.675, "2,67", "2.67"},
                    Case{"StoredAboveHalf", 10.005, "10,01", "10.01"},
                    Case{"StoredAboveHalfCarriesToNewDigit", 99.995, "100,00", "100.00"},
                    Case{"CarryIntoNewGroup", 999.996, "1.000,00", "1,000.00"},
                    Case{"CarryIntoMillions", 999999.999, "1.000.000,00", "1,000,000.00"},
                    Case{"SmallNegativeAboveHalf", -0.005, "-0,01", "-0.01"},
                    // Zero has no sign, however it came about.
                    Case{"NegativeRoundsToZero", -0.004, "0,00", "0.00"},
                    Case{"NegativeZero", -0.0, "0,00", "0.00"},
                    Case{"SmallestSubnormal", Limits::denorm_min(), "0,00", "0.00"},
                    Case{"NegativeSmallestSubnormal", -Limits::denorm_min(), "0,00", "0.00"}),
    CaseName);

// One figure written under one set of separators.
struct LocaleCase {
    const char* name;
    Separatori sep;
    double figure;
    const char* expected;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name;
}

// Fixture for locales other than Italian and English.
class FormatoCifreOtherLocales : public testing::TestWithParam<LocaleCase> {};

TEST_P(FormatoCifreOtherLocales, WritesTheLocaleSeparators) {
    EXPECT_EQ(FormatoCifre(GetParam().figure, GetParam().sep), GetParam().expected);
}

// Separators of several bytes are written whole, and an empty thousands separator puts nothing
// between the groups.
INSTANTIATE_TEST_SUITE_P(
    Separators, FormatoCifreOtherLocales,
    testing::Values(
        LocaleCase{"NarrowNoBreakSpace", kFrench, 1234567.891, "1\u202f234\u202f567,89"},
        LocaleCase{"NarrowNoBreakSpaceCarry", kFrench, 999.996, "1\u202f000,00"},
        LocaleCase{"NarrowNoBreakSpaceNegativeHalf", kFrench, -0.125, "-0,13"},
        LocaleCase{"SwissApostrophe", kSwiss, -1234567.891, "-1\u2019234\u2019567.89"},
        LocaleCase{"ArabicSeparators", kArabic, 1234567.891, "1\u066c234\u066c567\u066b89"},
        LocaleCase{"Ungrouped", kUngrouped, 1234567.891, "1234567,89"}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

// Callers never pass such a figure; should one slip through, no text is better than a
// wrong one.
TEST(FormatoCifreNotFinite, GivesEmptyText) {
    // Both infinities and NaN give the empty text.
    EXPECT_EQ(FormatoCifre(Limits::infinity(), kItalian), "");
    EXPECT_EQ(FormatoCifre(-Limits::infinity(), kItalian), "");
    EXPECT_EQ(FormatoCifre(Limits::quiet_NaN(), kItalian), "");
}

}  // namespace
