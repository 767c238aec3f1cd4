#include <optional>
#include <string_view>

#include "decimal_number.hpp"
#include "sostra/core.hpp"

namespace sostra {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads the whole text as one number in the locale's notation; the reading fails as soon as
// a character cannot belong to such a number.
class LocaleNumberReader {
  public:
    // number_ sets up its own counters; its digit buffer is filled as digits arrive.
    // cppcheck-suppress uninitMemberVar
    LocaleNumberReader(std::string_view text, const Separatori& sep)
        : text_(text), decimal_(sep.decimale), thousands_(sep.migliaia) {}

    std::optional<double> Read() {
        bool negative = false;
        if (Next() == '+' || Next() == '-') {
            negative = Next() == '-';
            ++pos_;
        }
        if (!ReadMantissa() || !ReadExponent() || pos_ != text_.size()) {
            return std::nullopt;
        }
        const auto result = number_.ToDouble();
        if (result.kind != detail::DecimalNumber::Kind::Finite) {
            return std::nullopt;
        }
        return negative ? -result.magnitude : result.magnitude;
    }

  private:
    char Next() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    // An empty separator never matches, so no loop can stand still on it.
    bool Skip(std::string_view separator) {
        if (separator.empty() || Next() != separator.front() ||
            !text_.substr(pos_).starts_with(separator)) {
            return false;
        }
        pos_ += separator.size();
        return true;
    }

    // Digits, with thousands separators anywhere before the decimal separator and no need for
    // groups of three. Either side of the decimal separator may be empty, as with strtod and
    // ".": ",5" reads 0.5 and "5," reads 5 in an Italian locale. At least one digit overall.
    bool ReadMantissa() {
        bool digit_seen = false;
        bool decimal_seen = false;
        for (;;) {
            const char c = Next();
            if (IsDigit(c)) {
                if (decimal_seen) {
                    number_.AddFractionDigit(c);
                } else {
                    number_.AddIntegerDigit(c);
                }
                digit_seen = true;
                ++pos_;
            } else if (!decimal_seen && Skip(decimal_)) {
                // Tried before the thousands separator: where both match, the decimal one wins.
                decimal_seen = true;
            } else if (decimal_seen || !Skip(thousands_)) {
                break;  // only digits follow the decimal separator
            }
        }
        return digit_seen;
    }

    // Optional; once the letter is there, at least one digit must follow.
    bool ReadExponent() {
        if (Next() != 'e' && Next() != 'E') {
            return true;
        }
        ++pos_;
        if (Next() == '+' || Next() == '-') {
            if (Next() == '-') {
                number_.SetExponentNegative();
            }
            ++pos_;
        }
        if (!IsDigit(Next())) {
            return false;
        }
        for (; IsDigit(Next()); ++pos_) {
            number_.AddExponentDigit(Next());
        }
        return true;
    }

    std::string_view text_;
    std::string_view decimal_;
    std::string_view thousands_;
    std::size_t pos_ = 0;
    detail::DecimalNumber number_;
};

}  // namespace

std::optional<double> ConvertiNumero(std::string_view testo, const Separatori& sep) {
    return LocaleNumberReader(TrimBlanks(testo), sep).Read();
}

}  // namespace sostra
