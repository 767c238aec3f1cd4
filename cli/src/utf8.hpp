#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sostra::cli {

// Whether the bytes are well-formed UTF-8 (RFC 3629): no overlong form, no surrogate, nothing
// beyond U+10FFFF, no sequence cut short. NUL is a character like any other.
bool Utf8Valido(std::string_view byte);

// The byte-order mark with which a UTF-8 file may start (Excel's "CSV UTF-8" always does).
inline constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";

// The same text with the case of ASCII letters ignored; every other byte compared as it is.
bool UgualiSenzaMaiuscole(std::string_view a, std::string_view b);

// The character at the start of a text that is not empty.
struct Carattere {
    enum Esito {
        Intero,    // `punto` is its code point, `byte` its length
        Troncato,  // a well-formed start that the end of the text cuts short
        Errato,    // the first byte starts no well-formed character (`byte` is 1)
    };
    Esito esito;
    char32_t punto;
    std::size_t byte;
};
Carattere PrimoCarattere(std::string_view testo);

// Utf8Valido over a text that comes in pieces, cut anywhere.
class ControlloUtf8 {
  public:
    void Aggiungi(std::string_view pezzo);
    // Whether the pieces so far may still be the start of well-formed UTF-8.
    bool Valido() const { return valido_; }
    // At the end: whether the whole text is well-formed.
    bool Fine() const { return valido_ && sospesi_.empty(); }

  private:
    std::string sospesi_;  // the start of a character whose rest is in the next piece
    bool valido_ = true;
};

}  // namespace sostra::cli
