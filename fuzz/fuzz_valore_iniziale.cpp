// Any text through ValoreIniziale: never NaN, 0 for a text of blanks only, and the leading
// number that the C library reads from the text without its blanks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.hpp"
#include "reference_numbers.hpp"
#include "sostra/core.hpp"

namespace {

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            kept += c;
        }
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = sostra::ValoreIniziale(text);
    fuzz::Require(!std::isnan(value), "ValoreIniziale is never NaN");

    const std::string stripped = WithoutBlanks(text);
    if (stripped.empty()) {
        fuzz::Require(value == 0.0, "a text of blanks only reads as 0");
    }
    fuzz::Require(sostra::ValoreIniziale(stripped) == value,
                  "blanks, tabs and line feeds do not change the reading");
    fuzz::Require(value == fuzz::ReferenceLeadingValue(text),
                  "ValoreIniziale reads the same leading number as strtod");
    return 0;
}
