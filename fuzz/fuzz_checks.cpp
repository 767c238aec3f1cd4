/*
 * Checks whether a text has the "##,##0.00" shape by consuming it from the front. The two helpers
 * advance the view only on a full match, and HasFigureShape chains them: sign, leading digits,
 * thousands groups, decimal separator, two digits, end.
 */
#include "fuzz_checks.hpp"

#include <cstddef>

namespace fuzz {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes exactly `count` digits from the front of the text.
bool TakeDigits(std::string_view& text, std::size_t count) {
    if (text.size() < count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsDigit(text[i])) {
            return false;
        }
    }
    text.remove_prefix(count);
    return true;
}

bool TakeText(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected)) {
        return false;
    }
    text.remove_prefix(expected.size());
    return true;
}

}  // namespace

bool HasFigureShape(std::string_view text, const sostra::Separatori& sep) {
    // The minus is optional, so a missing one is not a failure.
    TakeText(text, "-");
    std::size_t lead = 0;
    // The first group holds one to three digits, so "1234.00" with "," for thousands is refused.
    while (lead < 3 && lead < text.size() && IsDigit(text[lead])) {
        ++lead;
    }
    if (lead == 0) {
        return false;
    }
    const bool zero_lead = text[0] == '0';
    // A leading zero must stand alone: "05.00" is refused.
    if (zero_lead && lead != 1) {
        return false;
    }
    text.remove_prefix(lead);
    bool grouped = false;
    while (TakeText(text, sep.migliaia)) {
        if (!TakeDigits(text, 3)) {
            return false;
        }
        grouped = true;
    }
    // A zero can't be followed by groups, which refuses "0,123.00".
    if (zero_lead && grouped) {
        return false;
    }
    return TakeText(text, sep.decimale) && TakeDigits(text, 2) && text.empty();
}

}  // namespace fuzz
