#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "sostra/cifre_esatte.hpp"
#include "sostra/core.hpp"

namespace sostra {

namespace {

// Writes the digits of a whole number, without leading zeros ("0" for zero).
char* ScriviIntero(std::uint64_t numero, char* out) {
    return std::to_chars(out, out + 20, numero).ptr;
}

// The magnitude in hundredths, rounded to the nearest, a half away from zero, on its exact
// value: its integer digits, ".", two decimals. A double is m · 2^e with m a whole number below
// 2^53, so below 2^53 the hundredths are (100 · m) / 2^-e, which fits in 64 bits, and the bits
// shifted out say exactly whether the rest is below, at or above one half.
char* CifreFisse(double magnitude, char* out) {
    int esponente = 0;
    const double frazione = std::frexp(magnitude, &esponente);
    const auto m = static_cast<std::uint64_t>(std::ldexp(frazione, 53));
    const int e = esponente - 53;
    if (e >= 0) {  // a whole number, all of whose digits stand before the point
        const auto [cifre, decimale] = CifreEsatteDi(magnitude);
        out = std::copy(cifre.begin(), cifre.end(), out);
        out = std::fill_n(out, decimale - static_cast<int>(cifre.size()), '0');
        return std::copy_n(".00", 3, out);
    }
    std::uint64_t centesimi = 0;
    if (-e < 64) {
        const int s = -e;
        const std::uint64_t prodotto = m * 100;  // below 2^60
        centesimi = prodotto >> s;
        const std::uint64_t resto = prodotto & ((std::uint64_t{1} << s) - 1);
        if (resto >= std::uint64_t{1} << (s - 1)) {
            ++centesimi;
        }
    }  // else the magnitude is below 2^-11 hundredths: 0.00
    out = ScriviIntero(centesimi / 100, out);
    *out++ = '.';
    *out++ = static_cast<char>('0' + centesimi % 100 / 10);
    *out++ = static_cast<char>('0' + centesimi % 10);
    return out;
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
    const char* const last = CifreFisse(magnitude, digits);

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
        // CifreFisse wrote the point after the integer digits.
        if (*digit == '.') {  // NOLINT(clang-analyzer-core.UndefinedBinaryOperatorResult)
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
