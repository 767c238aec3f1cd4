#pragma once

// The column check redone step by step, for a concrete class and a steel grade from the
// tables, to hold the core's figures and verdicts against.

#include <cstdint>
#include <optional>

#include "sostra/core.hpp"

namespace fuzz {

struct ReferenceFigures {
    double AreaFer, AreaCls, TensAmFer, TensAmCls, TensEfFer, TensEfCls;
};

// The six figures of the check; nothing when a numeric input is not a number in the locale,
// when the column cannot be built or is in tension (see SoundColumn), or when any step
// overflows, is invalid or divides by zero.
// Sides, diameter and number of bars above zero, the number of bars whole, the force not
// negative: only such a column gets a verdict.
bool SoundColumn(double altezza, double base, double numero, double diametro, double sforzo);

std::optional<ReferenceFigures> ReferenceCheck(const sostra::DatiPilastro& dati,
                                               const sostra::Separatori& sep, std::int16_t rbk,
                                               std::int16_t tens_am_fer);

}  // namespace fuzz
