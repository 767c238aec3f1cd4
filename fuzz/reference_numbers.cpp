/*
 * Gives the fuzz targets slow reference readings and writings of numbers to compare with the
 * core's. Reading a leading value drops blanks, keeps the longest prefix that forms a sign,
 * digits, one point and a complete exponent, and hands it to strtod. Reading a plain number
 * accepts only a whole text in locale form and rewrites it with "." for strtod. Both readings go
 * through ReadC. Writing a figure rounds the double's exact decimal expansion to hundredths by
 * hand, then groups thousands.
 */
#include "reference_numbers.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace fuzz {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Carriage returns are not blanks here, so a "\r" ends the leading number.
bool IsLeadingBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Pairs strtod's result with whether errno stayed clear of ERANGE.
struct Strtod {
    double value;
    bool in_range;
};

// strtod never sees a locale here: nothing in the fuzz targets calls setlocale.
Strtod ReadC(const std::string& c_text) {
    // Cleared first, so an ERANGE left over from an earlier call cannot mark this value out of
    // range.
    errno = 0;
    const double value = std::strtod(c_text.c_str(), nullptr);
    return {value, errno != ERANGE};
}

}  // namespace

double ReferenceLeadingValue(std::string_view text) {
    // Blanks are removed everywhere, not only in front, so "1 2" reads as 12 and "- 5" as -5.
    std::string s;
    for (char c : text) {
        if (!IsLeadingBlank(c)) {
            s += c;
        }
    }
    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        number += s[i++];
    }
    bool point = false;
    bool digit = false;
    bool non_zero = false;
    // Only one point is taken, so "1.2.3" reads as 1.2.
    while (i < s.size() && (IsDigit(s[i]) || (s[i] == '.' && !point))) {
        point = point || s[i] == '.';
        digit = digit || IsDigit(s[i]);
        non_zero = non_zero || (IsDigit(s[i]) && s[i] != '0');
        number += s[i++];
    }
    // A bare sign or point reads as 0 and never reaches strtod.
    if (!digit) {
        return 0.0;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        std::size_t k = j;
        while (k < s.size() && IsDigit(s[k])) {
            ++k;
        }
        // The exponent is kept only with at least one digit, so "2e" and "2e+" read as 2.
        if (k > j) {
            number += s.substr(i, k - i);
        }
    }
    const double value = ReadC(number).value;
    // strtod underflows "1e-400" to 0, but its mantissa has a non-zero digit, so it becomes
    // denorm_min. "0e5" stays 0. An overflow is left as strtod's infinity.
    if (value == 0.0 && non_zero) {
        const double tiny = std::numeric_limits<double>::denorm_min();
        return number[0] == '-' ? -tiny : tiny;
    }
    return value;
}

std::optional<PlainNumber> ReferencePlainNumber(std::string_view text,
                                                const sostra::Separatori& sep) {
    // Only spaces are trimmed, so a tab around the number makes the text fail.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    std::string number;
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i])) {
            number += text[i++];
        }
        return i > start;
    };
    auto takes = [&](std::string_view what) {
        // An empty separator never matches, which keeps the loop over thousands separators from
        // spinning when a locale has none.
        if (what.empty() || !text.substr(i).starts_with(what)) {
            return false;
        }
        i += what.size();
        return true;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number += text[i++];
    }
    if (!digits()) {
        return std::nullopt;
    }
    // Each thousands separator must be followed by digits, but group sizes are not checked:
    // "1.5000" is accepted. The separators are dropped from the text for strtod.
    while (takes(sep.migliaia)) {
        if (!digits()) {
            return std::nullopt;
        }
    }
    // The locale's decimal separator becomes "." for strtod, and digits must follow, so "5,"
    // fails.
    if (takes(sep.decimale)) {
        number += '.';
        if (!digits()) {
            return std::nullopt;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        number += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            number += text[i++];
        }
        if (!digits()) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    const Strtod read = ReadC(number);
    return PlainNumber{read.value, read.in_range};
}

std::string ReferenceFigure(double figure, const sostra::Separatori& sep) {
    // No double has more than 1074 decimals, so this is its exact value, unrounded.
    char exact[1500];
    // The figure must be finite, since "inf" has no point. Its magnitude is written with 1100
    // decimals, at most 309 integer digits plus 1101, inside the 1500 bytes. The sign is added at
    // the end.
    const auto written = std::to_chars(exact, exact + sizeof exact, std::fabs(figure),
                                       std::chars_format::fixed, 1100);
    const std::string_view full(exact, static_cast<std::size_t>(written.ptr - exact));
    const std::size_t point = full.find('.');
    std::string hundredths =
        std::string(full.substr(0, point)) + std::string(full.substr(point + 1, 2));
    // The third decimal always exists. At 5 or above, the exact value is at least half a
    // hundredth, so it rounds up. 2.675 is stored as 2.67499…, so it gives "2,67".
    if (full[point + 3] >= '5') {
        std::size_t k = hundredths.size();
        while (k > 0 && hundredths[k - 1] == '9') {
            hundredths[--k] = '0';
        }
        // When every digit is 9, the carry adds a new digit: "99999" (999.99) becomes "100000".
        if (k == 0) {
            hundredths.insert(hundredths.begin(), '1');
        } else {
            ++hundredths[k - 1];
        }
    }
    // hundredths always has at least three digits, because the integer part is at least "0", so
    // integer is never empty.
    const std::string integer = hundredths.substr(0, hundredths.size() - 2);
    std::string text;
    for (std::size_t k = 0; k < integer.size(); ++k) {
        // A separator goes before each digit that has a multiple of three digits after it: "1500"
        // gives "1.500".
        if (k > 0 && (integer.size() - k) % 3 == 0) {
            text += sep.migliaia;
        }
        text += integer[k];
    }
    text += sep.decimale;
    text += hundredths.substr(hundredths.size() - 2);
    // Zero is judged after rounding, so -0.004 gives "0,00" with no "-".
    const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
    return (std::signbit(figure) && !zero ? "-" : "") + text;
}

bool SameFigure(std::string_view core, std::string_view reference, const sostra::Separatori& sep) {
    if (core == reference) {
        return true;
    }
    const std::string zero = "0" + sep.decimale + "00";
    return reference == zero && core == "-" + zero;
}

}  // namespace fuzz
