// Any text through ConvertiNumero in three locales: an accepted value is finite, is what the
// C library reads from the same number, and its formatted text is accepted in turn; a plain
// number in range is never refused.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.hpp"
#include "reference_numbers.hpp"
#include "sostra/core.hpp"

namespace {

bool HasDigit(std::string_view text) {
    return text.find_first_of("0123456789") != text.npos;
}

// The only letters a number in any locale may hold are the exponent's.
bool HasForeignLetter(std::string_view text) {
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter && c != 'e' && c != 'E') {
            return true;
        }
    }
    return false;
}

void CheckIn(std::string_view text, const sostra::Separatori& sep) {
    const auto value = sostra::ConvertiNumero(text, sep);
    const auto plain = fuzz::ReferencePlainNumber(text, sep);
    if (!value) {
        fuzz::Require(!plain || !plain->in_range, "a plain number in range is accepted");
        return;
    }
    fuzz::Require(std::isfinite(*value), "an accepted value is finite");
    fuzz::Require(HasDigit(text) && !HasForeignLetter(text),
                  "an accepted text has digits and no letter but the exponent's");
    if (plain) {
        fuzz::Require(*value == plain->value, "ConvertiNumero reads what strtod reads");
    }
    const std::string shown = sostra::FormatoCifre(*value, sep);
    fuzz::Require(sostra::ConvertiNumero(shown, sep).has_value(),
                  "the text of an accepted value is accepted again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const sostra::Separatori& sep : fuzz::kSeparatorSets) {
        CheckIn(text, sep);
    }
    return 0;
}
