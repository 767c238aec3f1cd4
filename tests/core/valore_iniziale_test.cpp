/*
 * Checks ValoreIniziale, which reads the number at the start of a text as a double. Each
 * parameterised suite feeds it the text of a Case and compares the result exactly with the
 * expected double. The suites cover leading numbers, texts that read as 0, numbers beyond a
 * double, very long texts and every byte or pair of bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sostra/core.hpp"

namespace {

using namespace std::string_literals;
using sostra::ValoreIniziale;
using Limits = std::numeric_limits<double>;

struct Case {
    const char* name;
    // A std::string rather than a pointer, so that cases built with the s suffix, such as
    // NulByteEnds, keep an embedded NUL byte and the bytes after it.
    std::string text;
    // Compared with EXPECT_EQ, so it must be the exact double the text rounds to, not a value
    // close to it.
    double expected;
};

// gtest prints a parameter through this overload in failure messages, so only the case name
// appears instead of a byte dump of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Gives gtest the suffix of each test's name; names must not repeat within one instantiation.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class ValoreInizialeReadsNumber : public testing::TestWithParam<Case> {};

TEST_P(ValoreInizialeReadsNumber, GivesTheNearestDouble) {
    // Exact comparison: "1.2.3" must give the double nearest 1.2, since the second point ends the
    // number, and "2,5" gives 2, since a comma is no decimal mark here.
    EXPECT_EQ(ValoreIniziale(GetParam().text), GetParam().expected)
        << "text: \"" << GetParam().text << '"';
}

// Blanks, tabs and line feeds are skipped anywhere, even inside the exponent, while any other
// character, a second point, a second exponent or an inner sign ends the number; an exponent
// without digits is dropped, so "1e+" gives 1.
INSTANTIATE_TEST_SUITE_P(
    LeadingNumber, ValoreInizialeReadsNumber,
    testing::Values(
        Case{"PointFraction", "0.5", 0.5}, Case{"BarePointFraction", ".5", 0.5},
        Case{"StopsAtComma", "2,5", 2}, Case{"Negative", "-3", -3},
        Case{"UnitAfterNumber", "30 cm", 30}, Case{"InnerBlankRemoved", "1 000", 1000},
        Case{"SecondPointEnds", "1.2.3", 1.2}, Case{"Exponent", "1e3", 1000},
        Case{"PlusSign", "+5", 5}, Case{"NegativeBarePoint", "-.5", -0.5},
        Case{"TrailingPoint", "5.", 5}, Case{"BlanksTabsLineFeedsAnywhere", " \t\n-\t3\n0 ", -30},
        Case{"BlanksInsideExponent", "1 e - 3", 0.001},
        Case{"ExponentLetterWithoutDigits", "1e", 1}, Case{"ExponentSignWithoutDigits", "1e+", 1},
        Case{"ExponentDoubleSign", "1e+-3", 1}, Case{"CapitalNegativeExponent", "1E-2", 0.01},
        Case{"PointAfterExponentEnds", "1e3.5", 1000}, Case{"SecondExponentEnds", "1e3e4", 1000},
        Case{"LettersAfter", "12abc", 12}, Case{"InnerSignEnds", "2-3", 2},
        Case{"LeadingZeros", "007", 7}, Case{"NearestDoubleOfOneTenth", "0.1", 0.1},
        Case{"NearestDoubleOfPiAsTyped", "3.14", 3.14},
        Case{"NineteenDigits", "1234567890123456789", 1234567890123456789.0},
        Case{"NulByteEnds",
             "5\0"s
             "3",
             5},
        Case{"InvalidUtf8Ends", "5\xff\xfe"s, 5}, Case{"LoneContinuationByteEnds", "7\x80", 7},
        Case{"LargestDouble", "1.7976931348623157e308", Limits::max()},
        Case{"SmallestNormal", "2.2250738585072014e-308", Limits::min()},
        Case{"SmallestSubnormal", "4.9406564584124654e-324", Limits::denorm_min()}),
    CaseName);

// The input checks take a leading number of 0 for an empty field.
class ValoreInizialeReadsZero : public testing::TestWithParam<Case> {};

// Each text gives 0, either because no number starts it or because its number is a zero;
// "0e999999" stays 0 instead of overflowing.
TEST_P(ValoreInizialeReadsZero, GivesZero) {
    EXPECT_EQ(ValoreIniziale(GetParam().text), 0.0) << "text: \"" << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    NoLeadingNumber, ValoreInizialeReadsZero,
    testing::Values(Case{"Empty", "", 0}, Case{"ThreeBlanks", "   ", 0},
                    Case{"TabsAndLineFeeds", "\t\n \n", 0}, Case{"Letters", "abc", 0},
                    Case{"Zero", "0", 0}, Case{"ZeroWithDecimals", "0.00", 0},
                    Case{"NegativeZero", "-0", 0}, Case{"PositiveZero", "+0", 0},
                    Case{"ZeroWithExponent", "0e5", 0}, Case{"ZeroWithHugeExponent", "0e999999", 0},
                    Case{"CommaFraction", "0,5", 0}, Case{"UnitBeforeNumber", "cm 30", 0},
                    Case{"PointOnly", ".", 0}, Case{"SignOnly", "-", 0}, Case{"TwoSigns", "+-5", 0},
                    Case{"DoubleMinus", "--5", 0}, Case{"ExponentWithoutMantissa", "e5", 0},
                    Case{"PointAndExponentOnly", ".e5", 0}, Case{"HexPrefix", "0x10", 0},
                    Case{"Infinity", "inf", 0}, Case{"NotANumber", "nan", 0},
                    Case{"FullwidthDigit", "\uff11", 0},
                    Case{"InvalidUtf8First",
                         "\xff\xfe"
                         "5",
                         0},
                    Case{"NulByteFirst",
                         "\0"
                         "5"s,
                         0}),
    CaseName);

// Numbers beyond a double: a non-zero number never reads as 0, or the check would take a
// filled field for an empty one.
class ValoreInizialeOutOfRange : public testing::TestWithParam<Case> {};

// Overflow gives an infinity of the text's sign, and underflow gives denorm_min of that sign. This
// holds even for 2e-324, which is below half of denorm_min and would otherwise round to 0.
TEST_P(ValoreInizialeOutOfRange, SaturatesWithItsSign) {
    EXPECT_EQ(ValoreIniziale(GetParam().text), GetParam().expected)
        << "text: \"" << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    BeyondDouble, ValoreInizialeOutOfRange,
    testing::Values(Case{"Overflow", "1e309", Limits::infinity()},
                    Case{"NegativeOverflow", "-1e309", -Limits::infinity()},
                    Case{"RoundsUpToOverflow", "1.7976931348623159e308", Limits::infinity()},
                    Case{"HugeExponent", "1e99999999999999999999999999", Limits::infinity()},
                    Case{"Underflow", "1e-400", Limits::denorm_min()},
                    Case{"NegativeUnderflow", "-1e-400", -Limits::denorm_min()},
                    Case{"RoundsDownToZero", "2e-324", Limits::denorm_min()},
                    Case{"HugeNegativeExponent", "1e-99999999999999999999999999",
                         Limits::denorm_min()}),
    CaseName);

// Digit runs far longer than any double needs must still round to the nearest double.
class ValoreInizialeLongText : public testing::TestWithParam<Case> {};

// In HalfwayTiesToEven the digits are 2^53 + 1 followed by zeros and must round to 2^53, while a 1
// after two thousand zeros turns the result to 2^53 + 2, so every digit must count.
TEST_P(ValoreInizialeLongText, RoundsExactly) {
    EXPECT_EQ(ValoreIniziale(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    LongTexts, ValoreInizialeLongText,
    testing::Values(
        Case{"LongIntegerOverflows", "1" + std::string(400, '0'), Limits::infinity()},
        Case{"LongIntegerWithNegativeExponent", "1" + std::string(400, '0') + "e-400", 1},
        Case{"LongLeadingZerosWithExponent", "0." + std::string(400, '0') + "1e400", 0.1},
        Case{"LongLeadingZerosUnderflow", "0." + std::string(1000, '0') + "1",
             Limits::denorm_min()},
        // 2^53 + 1 lies halfway between 2^53 and 2^53 + 2 and goes to the even one...
        Case{"HalfwayTiesToEven", "9007199254740993." + std::string(1000, '0'), 9007199254740992.0},
        // ...unless a non-zero digit stands anywhere after it, however far.
        Case{"DigitFarBeyondBreaksTie", "9007199254740993." + std::string(2000, '0') + "1",
             9007199254740994.0},
        Case{"ThousandsOfThrees", "0." + std::string(5000, '3'), 1.0 / 3.0},
        Case{"LongExponentDigits", "1e" + std::string(10000, '0') + "5", 1e5},
        Case{"LongBlankRun", std::string(100000, ' ') + "7", 7},
        Case{"LongZeroRun", std::string(100000, '0') + "e999999", 0}),
    CaseName);

// Any byte, alone or in a pair, reads without fault as at most a two-digit number.
TEST(ValoreInizialeAnyBytes, ReadsEverySingleByteAndPair) {
    // Covers all 256 values a char can hold, the NUL byte and those above 127 included, and all
    // 65536 pairs.
    for (int first = 0; first < 256; ++first) {
        const std::string one(1, static_cast<char>(first));
        // Only an ASCII digit alone gives a non-zero value: byte 55, the character 7, gives 7, and
        // any other single byte gives 0.
        const double expected = first >= '0' && first <= '9' ? first - '0' : 0;
        EXPECT_EQ(ValoreIniziale(one), expected) << "byte " << first;
        for (int second = 0; second < 256; ++second) {
            const double value = ValoreIniziale(one + static_cast<char>(second));
            // Two bytes hold at most two digits, so the result must be finite and no larger than
            // 99 in size; ASSERT ends the test at the first bad pair instead of reporting
            // thousands.
            ASSERT_TRUE(std::isfinite(value) && std::fabs(value) <= 99)
                << "bytes " << first << ", " << second << " read " << value;
        }
    }
}

}  // namespace
