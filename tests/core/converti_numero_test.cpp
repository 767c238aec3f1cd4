/*
 * Checks ConvertiNumero, which reads a text as a double under a pair of separators, decimal first
 * and thousands second, and gives std::nullopt when the text is not one number. Accepted cases
 * carry the exact double expected and Refused cases only the text. Each kind goes through its own
 * value-parameterized fixture. PrintTo and CaseName make gtest show and name every case by its
 * name field, so names must be distinct within an instantiation and hold only letters, digits and
 * underscores. The instantiations group cases by locale, by separators of several bytes and by
 * long texts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "locales.hpp"
#include "sostra/core.hpp"

namespace {

using namespace std::string_literals;
using namespace sostra::testing_locales;
using sostra::ConvertiNumero;
using sostra::Separatori;

// One text that must convert, with the separators it is read under.
struct Accepted {
    const char* name;
    Separatori sep;
    // A std::string rather than a char pointer, so built texts of thousands of digits and texts
    // with a NUL inside keep every byte.
    std::string text;
    // Compared with EXPECT_EQ, not a tolerance, so it must be exactly the double the text rounds
    // to.
    double expected;
};

// One text that must give no value under its separators.
struct Refused {
    const char* name;
    Separatori sep;
    std::string text;
};

// gtest prints a failing parameter with this instead of dumping the struct's bytes, so a failure
// shows only the case name; the text itself appears in the assertion messages.
void PrintTo(const Accepted& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

// Shared by both fixtures as the name generator of each instantiation.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class ConvertiNumeroAccepts : public testing::TestWithParam<Accepted> {};

// ASSERT rather than EXPECT on has_value, so a refused text stops the test before *value is read.
TEST_P(ConvertiNumeroAccepts, GivesTheNearestDouble) {
    const auto& c = GetParam();
    const std::optional<double> value = ConvertiNumero(c.text, c.sep);
    ASSERT_TRUE(value.has_value()) << "text: \"" << c.text << '"';
    EXPECT_EQ(*value, c.expected) << "text: \"" << c.text << '"';
}

// Here ',' is decimal and '.' groups thousands: "1.250,5" skips the '.' and reads 1250.5. The
// cases show that a thousands separator is dropped wherever it falls, before any digit or in
// groups of any size ("1.2.3" gives 123), that an exponent takes e or E with an optional sign, and
// that a zero mantissa with a huge exponent gives 0 rather than an overflow.
INSTANTIATE_TEST_SUITE_P(
    Italian, ConvertiNumeroAccepts,
    testing::Values(
        Accepted{"DecimalComma", kItalian, "2,5", 2.5},
        Accepted{"GroupedWithDecimals", kItalian, "1.250,5", 1250.5},
        // The other locale's decimal point is a thousands separator here.
        Accepted{"EnglishPointIsThousands", kItalian, "0.5", 5},
        Accepted{"BlanksAround", kItalian, " 30 ", 30},
        Accepted{"TabsAround", kItalian, "\t30\t", 30}, Accepted{"Negative", kItalian, "-3", -3},
        Accepted{"PlusSign", kItalian, "+3", 3},
        Accepted{"NothingBeforeComma", kItalian, ",5", 0.5},
        Accepted{"NothingAfterComma", kItalian, "5,", 5},
        Accepted{"NegativeNothingBeforeComma", kItalian, "-,5", -0.5},
        Accepted{"GroupsOfAnySize", kItalian, "1.2.3", 123},
        Accepted{"SeparatorBeforeAnyDigit", kItalian, ".5", 5},
        Accepted{"Millions", kItalian, "1.000.000", 1e6},
        Accepted{"Exponent", kItalian, "1e3", 1000},
        Accepted{"NegativeCapitalExponent", kItalian, "1,5E-2", 0.015},
        Accepted{"SignedExponent", kItalian, "2,5e+1", 25}, Accepted{"Zero", kItalian, "0", 0},
        Accepted{"ZeroWithHugeExponent", kItalian, "0e999999", 0},
        Accepted{"NearestDoubleOfOneTenth", kItalian, "0,1", 0.1},
        Accepted{"TieForce", kItalian, "35,768", 35.768},
        Accepted{"UnroundedForce", kItalian, "26,60245", 26.60245},
        Accepted{"LargestDouble", kItalian, "1,7976931348623157e308", 1.7976931348623157e308},
        Accepted{"SmallestSubnormal", kItalian, "4,9406564584124654e-324",
                 4.9406564584124654e-324}),
    CaseName<Accepted>);

// The same rules with the roles swapped: '.' is decimal and ',' groups, so "2,5" reads as 25.
INSTANTIATE_TEST_SUITE_P(
    English, ConvertiNumeroAccepts,
    testing::Values(Accepted{"DecimalPoint", kEnglish, "2.5", 2.5},
                    // The other locale's decimal comma is a thousands separator here.
                    Accepted{"ItalianCommaIsThousands", kEnglish, "2,5", 25},
                    Accepted{"GroupedWithDecimals", kEnglish, "1,250.5", 1250.5},
                    Accepted{"NothingBeforePoint", kEnglish, ".5", 0.5},
                    Accepted{"NegativeMillions", kEnglish, "-1,000,000.25", -1000000.25}),
    CaseName<Accepted>);

// Separators of two or three bytes in UTF-8 must be matched as whole byte sequences, both for
// grouping and for the decimal mark.
INSTANTIATE_TEST_SUITE_P(
    MultiByteSeparators, ConvertiNumeroAccepts,
    testing::Values(Accepted{"NarrowNoBreakSpaceGroups", kFrench, "1\u202f250,5", 1250.5},
                    Accepted{"NarrowNoBreakSpaceNegative", kFrench, "-1\u202f000", -1000},
                    Accepted{"NarrowNoBreakSpaceBlanksAround", kFrench, " 1\u202f000 ", 1000},
                    Accepted{"SwissApostropheGroups", kSwiss, "1\u2019250.5", 1250.5},
                    Accepted{"SwissApostropheMillions", kSwiss, "12\u2019345\u2019678", 12345678},
                    Accepted{"ArabicSeparators", kArabic, "1\u066c250\u066b5", 1250.5},
                    Accepted{"ArabicNothingBeforeDecimal", kArabic, "\u066b5", 0.5}),
    CaseName<Accepted>);

// An empty thousands separator means no grouping at all; empty separators both ways leave only
// digits, sign and exponent.
INSTANTIATE_TEST_SUITE_P(
    OtherSeparators, ConvertiNumeroAccepts,
    testing::Values(Accepted{"BlankGroups", kBlankGrouped, "1 000,5", 1000.5},
                    Accepted{"BlankGroupsBlanksAround", kBlankGrouped, " 1 000 ", 1000},
                    Accepted{"Ungrouped", kUngrouped, "1000,5", 1000.5},
                    Accepted{"NoSeparatorsAtAll", Separatori{"", ""}, "12", 12},
                    // Where both separators match, the decimal one wins.
                    Accepted{"SameSeparatorIsDecimal", Separatori{".", "."}, "1.5", 1.5}),
    CaseName<Accepted>);

// "0." with 300 zeros and a 1 is 1e-301, and 1e300 brings it to 0.1. In the next two cases the
// digits after the point must all be weighed: 1000 zeros keep the exact halfway point, which goes
// to the even 2^53, while a 1 two thousand places out tips it up to 2^53 + 2.
INSTANTIATE_TEST_SUITE_P(
    LongTexts, ConvertiNumeroAccepts,
    testing::Values(Accepted{"LongLeadingZerosWithExponent", kEnglish,
                             "0." + std::string(300, '0') + "1e300", 0.1},
                    // 2^53 + 1 is halfway between two doubles; a far digit breaks the tie.
                    Accepted{"HalfwayTiesToEven", kEnglish,
                             "9,007,199,254,740,993." + std::string(1000, '0'), 9007199254740992.0},
                    Accepted{"DigitFarBeyondBreaksTie", kEnglish,
                             "9,007,199,254,740,993." + std::string(2000, '0') + "1",
                             9007199254740994.0}),
    CaseName<Accepted>);

// Fixture for texts that must give no value.
class ConvertiNumeroRefuses : public testing::TestWithParam<Refused> {};

// Compares the whole optional with std::nullopt, so any value at all fails the case.
TEST_P(ConvertiNumeroRefuses, GivesNothing) {
    const auto& c = GetParam();
    EXPECT_EQ(ConvertiNumero(c.text, c.sep), std::nullopt) << "text: \"" << c.text << '"';
}

// The whole text must be a number: trailing units, a second decimal comma, a separator inside the
// exponent, hex, inf and nan are refused. A result beyond the double range or below its smallest
// subnormal is refused too, unlike the zero mantissa with a huge exponent among the accepted
// cases. In the last case the literal is split so that the "0" does not join \0 as an octal digit,
// and the s suffix keeps the NUL inside the string.
INSTANTIATE_TEST_SUITE_P(
    Italian, ConvertiNumeroRefuses,
    testing::Values(
        Refused{"UnitAfterNumber", kItalian, "30 cm"}, Refused{"Letters", kItalian, "abc"},
        Refused{"Empty", kItalian, ""}, Refused{"BlanksOnly", kItalian, "   "},
        Refused{"TabOnly", kItalian, "\t"}, Refused{"InnerBlank", kItalian, "1 000"},
        Refused{"BlankInsideExponent", kItalian, "1,5e 3"},
        Refused{"SecondDecimalComma", kItalian, "2,5,3"},
        Refused{"ThousandsAfterDecimal", kItalian, "1,500.5"},
        Refused{"ExponentWithoutDigits", kItalian, "1e"},
        Refused{"ExponentSignWithoutDigits", kItalian, "1e+"},
        Refused{"ExponentMinusWithoutDigits", kItalian, "1E-"},
        Refused{"ExponentOnly", kItalian, "e5"}, Refused{"SignOnly", kItalian, "-"},
        Refused{"PlusOnly", kItalian, "+"}, Refused{"CommaOnly", kItalian, ","},
        Refused{"ThousandsOnly", kItalian, "."}, Refused{"TwoSigns", kItalian, "+-3"},
        Refused{"DoubleMinus", kItalian, "--3"}, Refused{"BlankAfterSign", kItalian, "- 3"},
        Refused{"TrailingSign", kItalian, "3-"}, Refused{"Parentheses", kItalian, "(3)"},
        Refused{"ThousandsInExponent", kItalian, "1e3.5"},
        Refused{"DecimalInExponent", kItalian, "1e3,5"}, Refused{"HexPrefix", kItalian, "0x10"},
        Refused{"Infinity", kItalian, "inf"}, Refused{"NotANumber", kItalian, "nan"},
        Refused{"Overflow", kItalian, "1e400"}, Refused{"NegativeOverflow", kItalian, "-1e400"},
        Refused{"Underflow", kItalian, "1e-400"},
        Refused{"LongIntegerOverflow", kItalian, "1" + std::string(400, '0')},
        // Only blanks and tabs are trimmed.
        Refused{"TrailingLineFeed", kItalian, "30\n"},
        Refused{"TrailingNoBreakSpace", kItalian, "30\u00a0"},
        Refused{"InvalidUtf8After", kItalian, "30\xff"},
        Refused{"InvalidUtf8Only", kItalian, "\xff\xfe"},
        Refused{"NulByteInside", kItalian,
                "3\0"
                "0"s}),
    CaseName<Refused>);

// English grouping after the decimal point is refused just as the Italian case above refuses it.
INSTANTIATE_TEST_SUITE_P(English, ConvertiNumeroRefuses,
                         testing::Values(Refused{"ItalianGroupedIsThousandsAfterDecimal", kEnglish,
                                                 "1.250,5"},
                                         Refused{"SecondDecimalPoint", kEnglish, "2.5.1"},
                                         Refused{"UnitAfterNumber", kEnglish, "30cm"}),
                         CaseName<Refused>);

// Near misses of the locale's separators, by a similar character or by a partial byte sequence,
// are refused. The truncated case is split so that the hex escape \x80 does not swallow the
// following '2'.
INSTANTIATE_TEST_SUITE_P(
    MultiByteSeparators, ConvertiNumeroRefuses,
    testing::Values(Refused{"PlainSpaceIsNotNarrowNoBreakSpace", kFrench, "1 250,5"},
                    Refused{"NoBreakSpaceIsNotNarrowNoBreakSpace", kFrench, "1\u00a0250,5"},
                    Refused{"PointIsNoFrenchSeparator", kFrench, "1.250,5"},
                    Refused{"AsciiApostropheIsNotSwiss", kSwiss, "1'250.5"},
                    // U+202F shares its first two bytes with U+2019.
                    Refused{"SimilarBytesAreNotSwiss", kSwiss, "1\u202f250"},
                    Refused{"TruncatedSwissSeparator", kSwiss,
                            "1\xe2\x80"
                            "250"},
                    Refused{"ArabicSecondDecimal", kArabic, "1\u066b5\u066b5"},
                    Refused{"CommaIsNoArabicSeparator", kArabic, "1,5"}),
    CaseName<Refused>);

// With the same text for both separators every occurrence counts as decimal, so "1.000.5" holds a
// second decimal mark and is refused.
INSTANTIATE_TEST_SUITE_P(
    OtherSeparators, ConvertiNumeroRefuses,
    testing::Values(Refused{"UngroupedRefusesPoint", kUngrouped, "1.000"},
                    Refused{"NoSeparatorsRefusesComma", Separatori{"", ""}, "1,5"},
                    Refused{"NoSeparatorsRefusesPoint", Separatori{"", ""}, "1.5"},
                    Refused{"NoSeparatorsRefusesEmpty", Separatori{"", ""}, ""},
                    Refused{"SameSeparatorTwice", Separatori{".", "."}, "1.000.5"}),
    CaseName<Refused>);

}  // namespace
