#include "decimal_number.hpp"

#include <fast_float/fast_float.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace sostra::detail {

namespace {

// 0.d x 10^310 is at least 10^309, beyond the largest double; 0.d x 10^-324 is below half
// the smallest subnormal. Between these limits the parser of the library decides.
constexpr std::int64_t kSurelyOverflows = 310;
constexpr std::int64_t kSurelyUnderflows = -324;

}  // namespace

DecimalNumber::Result DecimalNumber::ToDouble() const {
    if (count_ == 0) {
        return {Kind::Finite, 0.0};
    }
    const std::int64_t order = point_ + (exponent_negative_ ? -exponent_ : exponent_);
    if (order >= kSurelyOverflows) {
        return {Kind::Overflow, 0.0};
    }
    if (order <= kSurelyUnderflows) {
        return {Kind::Underflow, 0.0};
    }

    // Most typed numbers are a few digits times a small power of ten. When the digits and the
    // power are both exact in a double, one multiplication or division rounds correctly.
    const std::int64_t scale = order - static_cast<std::int64_t>(count_);
    if (count_ <= kFastDigits && leading_ <= (std::uint64_t{1} << 53) && scale >= -22 &&
        scale <= 22) {
        static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const auto digits = static_cast<double>(leading_);
        return {Kind::Finite,
                scale >= 0 ? digits * kPowersOfTen[scale] : digits / kPowersOfTen[-scale]};
    }

    // "0." digits [sticky] "e" order
    char text[2 + kKeptDigits + 1 + 1 + 8];
    char* out = text;
    *out++ = '0';
    *out++ = '.';
    std::memcpy(out, digits_, count_);
    out += count_;
    if (sticky_) {
        *out++ = '1';
    }
    *out++ = 'e';
    out = std::to_chars(out, text + sizeof text, order).ptr;

    // fast_float rounds exactly, as std::from_chars does, and is there where the standard
    // library lacks from_chars for doubles (libc++ 14, which the page is built with).
    double magnitude = 0.0;
    const auto [end, error] = fast_float::from_chars(text, out, magnitude);
    // The text is well formed, so the only error is a result out of range.
    if (error != std::errc{}) {
        return {order > 0 ? Kind::Overflow : Kind::Underflow, 0.0};
    }
    if (!std::isfinite(magnitude)) {
        return {Kind::Overflow, 0.0};
    }
    if (magnitude == 0.0) {
        return {Kind::Underflow, 0.0};
    }
    return {Kind::Finite, magnitude};
}

}  // namespace sostra::detail
