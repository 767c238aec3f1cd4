#pragma once

// A framed request: fields one after the other, each a 4-byte little-endian length and then
// that many bytes. Nothing is trusted: a frame cut short, a length beyond the bytes given or a
// wrong count of fields is refused with the reason, in Italian.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sostra/core.hpp"

namespace sostra::capi {

// The fields of the request, or why it is none. `n` bytes from `in`.
std::variant<std::vector<std::string_view>, std::string> LeggiCampi(const std::uint8_t* in,
                                                                    std::uint32_t n,
                                                                    std::size_t attesi);

// The nine fields of a check: the separators of the numbers, then the seven inputs.
inline constexpr std::size_t kCampiVerifica = 9;

struct RichiestaVerifica {
    Separatori separatori;
    DatiPilastro dati;
};

std::variant<RichiestaVerifica, std::string> LeggiRichiestaVerifica(const std::uint8_t* in,
                                                                    std::uint32_t n);

}  // namespace sostra::capi
