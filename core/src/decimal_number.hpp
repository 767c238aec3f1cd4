#pragma once

#include <cstddef>
#include <cstdint>

namespace sostra::detail {

// Collects the digits of a decimal number as a parser meets them and turns them into the
// nearest double. Only the first kKeptDigits significant digits are kept, plus one sticky
// digit that stands for anything non-zero beyond them: no double needs more than 767
// significant digits to be told from its neighbours, so the rounding stays exact for texts
// of any length, and the work never touches the heap.
class DecimalNumber {  // NOLINT(cppcoreguidelines-pro-type-member-init): see digits_
  public:
    enum class Kind { Finite, Overflow, Underflow };

    struct Result {
        Kind kind;
        double magnitude;  // only for Kind::Finite; 0 when every digit was 0
    };

    // Inline: the parsers call these once per character.
    void AddIntegerDigit(char digit) {
        if (count_ == 0 && digit == '0') {
            return;  // a leading zero
        }
        Keep(digit);
        if (point_ < kSaturation) {
            ++point_;
        }
    }

    void AddFractionDigit(char digit) {
        if (count_ == 0 && digit == '0') {
            if (point_ > -kSaturation) {
                --point_;
            }
            return;
        }
        Keep(digit);
    }

    void AddExponentDigit(char digit) {
        if (exponent_ < kSaturation) {
            exponent_ = exponent_ * 10 + (digit - '0');
        }
    }

    void SetExponentNegative() { exponent_negative_ = true; }

    // The magnitude of the number read; the sign is the caller's.
    Result ToDouble() const;

  private:
    static constexpr std::size_t kKeptDigits = 800;
    // Up to 19 digits fit in 64 bits; they are exact in a double up to 2^53.
    static constexpr std::size_t kFastDigits = 19;
    // Far beyond any text that fits in memory, and far from the limits of int64.
    static constexpr std::int64_t kSaturation = 1'000'000'000'000'000;

    void Keep(char digit) {
        if (count_ < kKeptDigits) {
            digits_[count_++] = digit;
            if (count_ <= kFastDigits) {
                leading_ = leading_ * 10 + static_cast<std::uint64_t>(digit - '0');
            }
        } else if (digit != '0') {
            sticky_ = true;
        }
    }

    // Significant digits, leading zeros dropped. Left unset on purpose: only the first count_
    // are ever read, and clearing 800 bytes for every number would double the cost of "30".
    // cppcheck-suppress uninitMemberVar
    char digits_[kKeptDigits];
    std::size_t count_ = 0;
    bool sticky_ = false;        // a non-zero digit was dropped after the kept ones
    std::uint64_t leading_ = 0;  // the first kFastDigits kept digits as an integer
    // The number is 0.digits_ x 10^(point_ + signed exponent).
    std::int64_t point_ = 0;
    std::int64_t exponent_ = 0;
    bool exponent_negative_ = false;
};

}  // namespace sostra::detail
