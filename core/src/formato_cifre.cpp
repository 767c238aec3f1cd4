#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "sostra/core.hpp"

namespace sostra {

namespace {

// A double lies exactly halfway between two hundredths, (2k + 1) / 200, only when that
// fraction is dyadic, i.e. when 25 divides 2k + 1: the value is then an odd number of
// eighths. Such values need an ulp of 1/8 or less, so they are all below 2^50.
bool IsHalfwayBetweenHundredths(double magnitude) {
    if (!(magnitude < 0x1p50)) {
        return false;
    }
    const double eighths = magnitude * 8;  // exact: a power of two
    const auto whole = static_cast<std::uint64_t>(eighths);
    return static_cast<double>(whole) == eighths && (whole & 1) != 0;
}

}  // namespace

std::string FormatoCifre(double cifra, const Separatori& sep) {
    if (!std::isfinite(cifra)) {
        return {};
    }
    const double magnitude = std::fabs(cifra);

    // The largest double has 309 integer digits.
    char digits[309 + 1 + 3 + 10];
    const char* const first = digits;
    char* last = nullptr;
    if (IsHalfwayBetweenHundredths(magnitude)) {
        // to_chars would round this tie to even; a half goes away from zero here. Three
        // decimals write it exactly, ending in 25 or 75 (odd eighths), so dropping the 5 and
        // adding one hundredth never carries: the 2 becomes 3, the 7 becomes 8.
        last = std::to_chars(digits, std::end(digits), magnitude, std::chars_format::fixed, 3).ptr;
        --last;
        ++last[-1];
    } else {
        last = std::to_chars(digits, std::end(digits), magnitude, std::chars_format::fixed, 2).ptr;
    }

    const std::size_t integer_digits = static_cast<std::size_t>(last - first) - 3;
    const bool rounds_to_zero = last - first == 4 && std::memcmp(first, "0.00", 4) == 0;
    const bool minus = std::signbit(cifra) && !rounds_to_zero;
    const std::size_t separators = (integer_digits - 1) / 3;

    std::string text((minus ? 1 : 0) + integer_digits + separators * sep.migliaia.size() +
                         sep.decimale.size() + 2,
                     '\0');
    char* out = text.data();
    if (minus) {
        *out++ = '-';
    }
    // Groups of three from the right: the leftmost group holds what is left over.
    std::size_t group = integer_digits - 3 * separators;
    const char* digit = first;
    for (;;) {
        out = std::copy_n(digit, group, out);
        digit += group;
        if (*digit == '.') {
            break;
        }
        out = std::copy(sep.migliaia.begin(), sep.migliaia.end(), out);
        group = 3;
    }
    out = std::copy(sep.decimale.begin(), sep.decimale.end(), out);
    std::copy_n(digit + 1, 2, out);
    return text;
}

}  // namespace sostra
