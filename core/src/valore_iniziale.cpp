#include <limits>
#include <string_view>

#include "decimal_number.hpp"
#include "sostra/core.hpp"

namespace sostra {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

// Walks a text as if every blank, tab and line feed had been removed from it: "1 000"
// reads as 1000 and "30 cm" as 30cm.
class BlanklessCursor {
  public:
    explicit BlanklessCursor(std::string_view text) : text_(text) { SkipBlanks(); }

    // The current character; '\0' at the end, which continues no number.
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void Advance() {
        ++pos_;
        SkipBlanks();
    }

  private:
    void SkipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n')) {
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Digits with at most one "." among them; false when no digit stands there.
bool ReadMantissa(BlanklessCursor& cursor, detail::DecimalNumber& number) {
    bool digit_seen = false;
    bool point_seen = false;
    for (;; cursor.Advance()) {
        const char c = cursor.Peek();
        if (IsDigit(c)) {
            if (point_seen) {
                number.AddFractionDigit(c);
            } else {
                number.AddIntegerDigit(c);
            }
            digit_seen = true;
        } else if (c == '.' && !point_seen) {
            point_seen = true;
        } else {
            return digit_seen;
        }
    }
}

// An exponent letter without digits after it is no exponent: "1e" and "1e+" read 1.
void ReadExponent(BlanklessCursor cursor, detail::DecimalNumber& number) {
    if (cursor.Peek() != 'e' && cursor.Peek() != 'E') {
        return;
    }
    cursor.Advance();
    bool exponent_negative = false;
    if (IsSign(cursor.Peek())) {
        exponent_negative = cursor.Peek() == '-';
        cursor.Advance();
    }
    if (!IsDigit(cursor.Peek())) {
        return;
    }
    if (exponent_negative) {
        number.SetExponentNegative();
    }
    for (; IsDigit(cursor.Peek()); cursor.Advance()) {
        number.AddExponentDigit(cursor.Peek());
    }
}

}  // namespace

double ValoreIniziale(std::string_view testo) {
    BlanklessCursor cursor(testo);

    bool negative = false;
    if (IsSign(cursor.Peek())) {
        negative = cursor.Peek() == '-';
        cursor.Advance();
    }

    detail::DecimalNumber number;
    if (!ReadMantissa(cursor, number)) {
        return 0.0;
    }
    ReadExponent(cursor, number);

    using Limits = std::numeric_limits<double>;
    const auto result = number.ToDouble();
    switch (result.kind) {
        case detail::DecimalNumber::Kind::Overflow:
            return negative ? -Limits::infinity() : Limits::infinity();
        case detail::DecimalNumber::Kind::Underflow:
            // A number was typed and it is not zero, so the field must not count as empty.
            return negative ? -Limits::denorm_min() : Limits::denorm_min();
        case detail::DecimalNumber::Kind::Finite:
            break;
    }
    if (result.magnitude == 0.0) {
        return 0.0;
    }
    return negative ? -result.magnitude : result.magnitude;
}

}  // namespace sostra
