#pragma once

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// A Windows-1252 text in UTF-8 by glibc's own converter, which owes nothing to the tool's table;
// nothing for a text with one of the five bytes that glibc leaves undefined.
inline std::optional<std::string> Utf8DaIconv(const std::string& testo) {
    std::string byte = testo;  // iconv reads through a pointer to non-const
    iconv_t conversione = iconv_open("UTF-8", "CP1252");
    if (reinterpret_cast<std::intptr_t>(conversione) == -1) {
        return std::nullopt;
    }
    std::string utf8(byte.size() * 3, '\0');
    char* in = byte.data();
    char* out = utf8.data();
    std::size_t resto_in = byte.size();
    std::size_t resto_out = utf8.size();
    const std::size_t esito = iconv(conversione, &in, &resto_in, &out, &resto_out);
    iconv_close(conversione);
    if (esito == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    utf8.resize(utf8.size() - resto_out);
    return utf8;
}
