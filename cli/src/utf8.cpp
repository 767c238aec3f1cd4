#include "utf8.hpp"

#include <cstddef>

namespace sostra::cli {

bool Utf8Valido(std::string_view byte) {
    const std::size_t n = byte.size();
    std::size_t i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(byte[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t seguiti = 0;
        // The range of the first continuation byte narrows where the first byte alone would
        // allow an overlong form, a surrogate or a code point beyond U+10FFFF.
        unsigned char minimo = 0x80;
        unsigned char massimo = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            seguiti = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            seguiti = 2;
            minimo = c == 0xE0 ? 0xA0 : 0x80;
            massimo = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            seguiti = 3;
            minimo = c == 0xF0 ? 0x90 : 0x80;
            massimo = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (n - i <= seguiti) {
            return false;
        }
        for (std::size_t k = 1; k <= seguiti; ++k) {
            const auto s = static_cast<unsigned char>(byte[i + k]);
            const unsigned char basso = k == 1 ? minimo : 0x80;
            const unsigned char alto = k == 1 ? massimo : 0xBF;
            if (s < basso || s > alto) {
                return false;
            }
        }
        i += seguiti + 1;
    }
    return true;
}

}  // namespace sostra::cli
