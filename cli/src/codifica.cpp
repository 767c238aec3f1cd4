/*
 * Converts text between Windows-1252 bytes and UTF-8, and maps the encoding names accepted on the
 * command line to their values. Decoding turns each byte into a code point, using kDa80 for 0x80
 * to 0x9F and the byte's own number otherwise, and then writes that code point as UTF-8. Encoding
 * goes the other way through ByteWindows1252, which searches the same table, so a decode followed
 * by an encode gives back the original bytes. DestinazioneWindows1252 encodes a stream of UTF-8
 * pieces. When a piece ends partway through a character, it keeps the start in sospesi_ and
 * finishes it with the next piece. kNomi serves both name lookups.
 */
#include "codifica.hpp"

#include <array>
#include <cstdint>

#include "utf8.hpp"

namespace sostra::cli {

namespace {

// The code points of the bytes 0x80 to 0x9F, where Windows-1252 departs from Latin-1; the
// five bytes it leaves undefined keep their own number, a C1 control. From 0xA0 on, a byte is
// the code point of the same number.
constexpr std::array<char16_t, 32> kDa80{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

// Bytes below 0x80 also return their own number. For example, 0x80 gives U+20AC and 0xE8 gives
// U+00E8.
char32_t PuntoDi(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kDa80[byte - 0x80] : byte;
}

// Writes at most three bytes, which is enough because every code point that PuntoDi returns is
// below 0x10000. For example, U+20AC becomes E2 82 AC and U+00E8 becomes C3 A8.
void AggiungiUtf8(char32_t punto, std::string& utf8) {
    if (punto < 0x80) {
        utf8.push_back(static_cast<char>(punto));
    } else if (punto < 0x800) {
        utf8.push_back(static_cast<char>(0xC0 | (punto >> 6)));
        utf8.push_back(static_cast<char>(0x80 | (punto & 0x3F)));
    } else {
        utf8.push_back(static_cast<char>(0xE0 | (punto >> 12)));
        utf8.push_back(static_cast<char>(0x80 | ((punto >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (punto & 0x3F)));
    }
}

// A single table keeps names and values paired, so CodificaDaNome and NomeCodifica always agree.
constexpr std::array<std::pair<std::string_view, Codifica>, 3> kNomi{{
    {"utf-8", Codifica::Utf8},
    {"utf-8-bom", Codifica::Utf8Bom},
    {"windows-1252", Codifica::Windows1252},
}};

}  // namespace

// A linear search that ignores case; an unknown name gives nullopt.
std::optional<Codifica> CodificaDaNome(std::string_view nome) {
    for (const auto& [testo, codifica] : kNomi) {
        if (UgualiSenzaMaiuscole(nome, testo)) {
            return codifica;
        }
    }
    return std::nullopt;
}

// A value that is not in kNomi gives an empty view.
std::string_view NomeCodifica(Codifica codifica) {
    for (const auto& [testo, questa] : kNomi) {
        if (questa == codifica) {
            return testo;
        }
    }
    return {};
}

std::string_view AvvisoCodificaRilevata(Codifica codifica) {
    return codifica == Codifica::Windows1252 ? "non è in UTF-8: letto e scritto in Windows-1252"
                                             : "";
}

// Appends to `utf8` without clearing it first. The reserve assumes one output byte per input byte,
// and ASCII bytes are copied unchanged.
void DecodificaWindows1252(std::string_view byte, std::string& utf8) {
    utf8.reserve(utf8.size() + byte.size());
    for (const char c : byte) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            utf8.push_back(c);
        } else {
            AggiungiUtf8(PuntoDi(u), utf8);
        }
    }
}

// U+0080 to U+009F fall through to the table search, so only the C1 controls listed in kDa80 get a
// byte. For example, U+2019 is found at index 0x12 and gives 0x92.
std::optional<unsigned char> ByteWindows1252(char32_t punto) {
    if (punto < 0x80 || (punto >= 0xA0 && punto <= 0xFF)) {
        return static_cast<unsigned char>(punto);
    }
    if (punto == U'\u2007' || punto == U'\u202F') {
        return 0xA0;
    }
    for (std::size_t k = 0; k < kDa80.size(); ++k) {
        if (kDa80[k] == punto) {
            return static_cast<unsigned char>(0x80 + k);
        }
    }
    return std::nullopt;
}

// Stops with false at the first character that is cut, is not valid UTF-8, or has no byte in the
// code page; an empty text gives true.
bool RappresentabileInWindows1252(std::string_view utf8) {
    while (!utf8.empty()) {
        const Carattere c = PrimoCarattere(utf8);
        if (c.esito != Carattere::Intero || !ByteWindows1252(c.punto)) {
            return false;
        }
        utf8.remove_prefix(c.byte);
    }
    return true;
}

// uscita_ collects the bytes of this call only and is passed on in a single write. The call
// returns true when there is nothing to write or when the destination accepts the bytes.
bool DestinazioneWindows1252::Scrivi(std::string_view byte) {
    uscita_.clear();
    const auto codifica = [this](const Carattere& c) {
        const auto scritto = c.esito == Carattere::Intero ? ByteWindows1252(c.punto) : std::nullopt;
        if (!scritto) {
            ++sostituiti_;
        }
        uscita_.push_back(static_cast<char>(scritto.value_or('?')));
    };
    // Up to three bytes of the new piece complete any UTF-8 start, since a character has at most
    // four bytes and at least one is held. If the bridge runs out again, its unused bytes become
    // the new held start.
    if (!sospesi_.empty()) {
        // The held start and this piece's first bytes, until the held bytes are all used.
        const std::string ponte = sospesi_ + std::string(byte.substr(0, 3));
        std::size_t usati = 0;
        while (usati < sospesi_.size()) {
            const Carattere c = PrimoCarattere(std::string_view(ponte).substr(usati));
            if (c.esito == Carattere::Troncato) {
                sospesi_ = ponte.substr(usati);
                return uscita_.empty() || destinazione_.Scrivi(uscita_);
            }
            codifica(c);
            usati += c.byte;
        }
        // After the loop, usati is at least sospesi_.size(), and the difference is the number of
        // this piece's bytes the last character took. For example, with E2 82 held and the piece
        // starting with AC, usati is 3 and one byte is skipped.
        byte.remove_prefix(usati - sospesi_.size());
        sospesi_.clear();
    }
    uscita_.reserve(byte.size());
    std::size_t i = 0;
    while (i < byte.size()) {
        const auto u = static_cast<unsigned char>(byte[i]);
        // ASCII bytes are copied without being decoded, which is the common case.
        if (u < 0x80) {
            uscita_.push_back(byte[i]);
            ++i;
            continue;
        }
        const Carattere c = PrimoCarattere(byte.substr(i));
        // A cut character at the end of the piece is held for the next call. If no further call
        // comes, it is never written.
        if (c.esito == Carattere::Troncato) {
            sospesi_ = byte.substr(i);
            break;
        }
        codifica(c);
        i += c.byte;
    }
    return uscita_.empty() || destinazione_.Scrivi(uscita_);
}

}  // namespace sostra::cli
