#pragma once

// What every fuzz target shares: the locales it tries and how it reports a broken promise.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "sostra/core.hpp"

namespace fuzz {

// Italian, English, and one whose thousands separator is a multi-byte narrow no-break space.
inline const std::array<sostra::Separatori, 3> kSeparatorSets{{
    {",", "."},
    {".", ","},
    {",", "\u202f"},
}};

// A broken property aborts, so that libFuzzer keeps the input that broke it.
inline void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

// Whether the text has the shape of the pattern "##,##0.00": an optional "-", integer
// digits without leading zeros grouped in threes, the decimal separator and two digits.
bool HasFigureShape(std::string_view text, const sostra::Separatori& sep);

}  // namespace fuzz
