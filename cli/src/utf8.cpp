#include "utf8.hpp"

#include <cstddef>
#include <optional>

namespace sostra::cli {

namespace {

// How a sequence that starts with this byte goes on: how many continuation bytes, and the
// range of the first of them, which narrows where the first byte alone would allow an overlong
// form, a surrogate or a code point beyond U+10FFFF. Nothing follows a byte that starts none.
struct Seguito {
    std::size_t byte = 0;
    unsigned char minimo = 0x80;
    unsigned char massimo = 0xBF;
};

std::optional<Seguito> SeguitoDi(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) {
        return Seguito{1};
    }
    if (c >= 0xE0 && c <= 0xEF) {
        return Seguito{2, static_cast<unsigned char>(c == 0xE0 ? 0xA0 : 0x80),
                       static_cast<unsigned char>(c == 0xED ? 0x9F : 0xBF)};
    }
    if (c >= 0xF0 && c <= 0xF4) {
        return Seguito{3, static_cast<unsigned char>(c == 0xF0 ? 0x90 : 0x80),
                       static_cast<unsigned char>(c == 0xF4 ? 0x8F : 0xBF)};
    }
    return std::nullopt;
}

bool InRange(char c, unsigned char minimo, unsigned char massimo) {
    const auto u = static_cast<unsigned char>(c);
    return u >= minimo && u <= massimo;
}

}  // namespace

bool Utf8Valido(std::string_view byte) {
    std::size_t i = 0;
    while (i < byte.size()) {
        const auto c = static_cast<unsigned char>(byte[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const auto seguito = SeguitoDi(c);
        if (!seguito || byte.size() - i <= seguito->byte ||
            !InRange(byte[i + 1], seguito->minimo, seguito->massimo)) {
            return false;
        }
        for (std::size_t k = 2; k <= seguito->byte; ++k) {
            if (!InRange(byte[i + k], 0x80, 0xBF)) {
                return false;
            }
        }
        i += seguito->byte + 1;
    }
    return true;
}

}  // namespace sostra::cli
