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

// Writes the digits of a whole number, without leading zeros ("0" for zero).
char* ScriviIntero(std::uint64_t numero, char* out) {
    return std::to_chars(out, out + 20, numero).ptr;
}

// Writes a whole number of up to 1024 bits, m · 2^e with m below 2^53, in decimal: its 32-bit
// limbs divided by 10^9 again and again, nine digits at a time from the right.
char* ScriviInteroGrande(std::uint64_t m, int e, char* out) {
    constexpr int kLimbi = 34;
    std::uint32_t limbi[kLimbi] = {};
    // The low 32 bits of m at bit e and the high 21 above them: the two never overlap.
    const auto poni = [&limbi](std::uint64_t parte, int bit) {
        const std::uint64_t spostata = parte << (bit % 32);
        limbi[bit / 32] |= static_cast<std::uint32_t>(spostata);
        limbi[bit / 32 + 1] |= static_cast<std::uint32_t>(spostata >> 32);
    };
    poni(m & 0xFFFFFFFFu, e);
    poni(m >> 32, e + 32);
    int usati = kLimbi;
    char rovescio[330];
    int cifre = 0;
    for (;;) {
        while (usati > 0 && limbi[usati - 1] == 0) {
            --usati;
        }
        if (usati == 0) {
            break;
        }
        std::uint64_t resto = 0;
        for (int i = usati - 1; i >= 0; --i) {
            const std::uint64_t corrente = resto << 32 | limbi[i];
            limbi[i] = static_cast<std::uint32_t>(corrente / 1'000'000'000);
            resto = corrente % 1'000'000'000;
        }
        for (int j = 0; j < 9; ++j) {
            rovescio[cifre++] = static_cast<char>('0' + resto % 10);
            resto /= 10;
        }
    }
    while (cifre > 1 && rovescio[cifre - 1] == '0') {
        --cifre;
    }
    return std::reverse_copy(rovescio, rovescio + cifre, out);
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
    if (e >= 0) {
        out = ScriviInteroGrande(m, e, out);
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
