// Any double through FormatoCifre: empty exactly when not finite; otherwise the pattern
// "##,##0.00" with exact rounding of halves away from zero, a text that ConvertiNumero
// accepts and that reads back to a figure with the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_checks.hpp"
#include "reference_numbers.hpp"
#include "sostra/core.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[sizeof(double)] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    double figure = 0.0;
    std::memcpy(&figure, bytes, sizeof figure);
    const std::size_t choice = size > sizeof bytes ? data[sizeof bytes] : 0;
    const sostra::Separatori& sep = fuzz::kSeparatorSets[choice % fuzz::kSeparatorSets.size()];

    const std::string text = sostra::FormatoCifre(figure, sep);
    if (!std::isfinite(figure)) {
        fuzz::Require(text.empty(), "a figure that is not finite has no text");
        return 0;
    }
    fuzz::Require(!text.empty(), "a finite figure has a text");
    fuzz::Require(text.find("inf") == text.npos && text.find("nan") == text.npos,
                  "a figure's text holds no inf or nan");
    fuzz::Require(fuzz::HasFigureShape(text, sep), "a figure's text has the pattern ##,##0.00");
    fuzz::Require(fuzz::SameFigure(text, fuzz::ReferenceFigure(figure, sep), sep),
                  "halves round away from zero on the exact value");

    const auto read_back = sostra::ConvertiNumero(text, sep);
    fuzz::Require(read_back.has_value(), "ConvertiNumero accepts a figure's text");
    fuzz::Require(sostra::FormatoCifre(*read_back, sep) == text,
                  "a figure's text read back gives the same text");
    return 0;
}
