#include "utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// How many bytes from the start are ASCII, eight at a time: most of a CSV file is.
std::size_t PrefissoAscii(std::string_view byte) {
    constexpr std::uint64_t kAlti = 0x8080808080808080U;
    std::size_t i = 0;
    for (; i + 8 <= byte.size(); i += 8) {
        std::uint64_t otto = 0;
        std::memcpy(&otto, byte.data() + i, 8);
        if ((otto & kAlti) != 0) {
            break;
        }
    }
    return i;
}

bool Continuazione(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

char Minuscola(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool UgualiSenzaMaiuscole(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Minuscola(x) == Minuscola(y); });
}

Carattere PrimoCarattere(std::string_view testo) {
    const auto c = static_cast<unsigned char>(testo.front());
    if (c < 0x80) {
        return {Carattere::Intero, c, 1};
    }
    const auto seguito = SeguitoDi(c);
    if (!seguito) {
        return {Carattere::Errato, 0, 1};
    }
    const unsigned char primo = seguito->byte == 1 ? 0x1F : seguito->byte == 2 ? 0x0F : 0x07;
    auto punto = static_cast<char32_t>(c & primo);
    for (std::size_t k = 1; k <= seguito->byte; ++k) {
        if (k == testo.size()) {
            return {Carattere::Troncato, 0, k};
        }
        const bool entro = k == 1 ? InRange(testo[k], seguito->minimo, seguito->massimo)
                                  : InRange(testo[k], 0x80, 0xBF);
        if (!entro) {
            return {Carattere::Errato, 0, 1};
        }
        punto = (punto << 6) | (static_cast<unsigned char>(testo[k]) & 0x3FU);
    }
    return {Carattere::Intero, punto, seguito->byte + 1};
}

bool Utf8Valido(std::string_view byte) {
    std::size_t i = 0;
    while (i < byte.size()) {
        i += PrefissoAscii(byte.substr(i));
        if (i == byte.size()) {
            break;
        }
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

void ControlloUtf8::Aggiungi(std::string_view pezzo) {
    if (!valido_ || pezzo.empty()) {
        return;
    }
    if (!sospesi_.empty()) {
        // The held start and the first bytes of this piece: one character, or still cut.
        const std::string ponte = sospesi_ + std::string(pezzo.substr(0, 3));
        const Carattere primo = PrimoCarattere(ponte);
        if (primo.esito == Carattere::Errato) {
            valido_ = false;
            return;
        }
        if (primo.esito == Carattere::Troncato) {
            sospesi_ = ponte;
            return;
        }
        pezzo.remove_prefix(primo.byte - sospesi_.size());
        sospesi_.clear();
    }
    // A character cut by the end of the piece waits for the next one.
    std::size_t taglio = pezzo.size();
    for (std::size_t indietro = 1; indietro <= 3 && indietro <= pezzo.size(); ++indietro) {
        const std::size_t da = pezzo.size() - indietro;
        if (Continuazione(pezzo[da])) {
            continue;
        }
        if (PrimoCarattere(pezzo.substr(da)).esito == Carattere::Troncato) {
            taglio = da;
        }
        break;
    }
    valido_ = Utf8Valido(pezzo.substr(0, taglio));
    sospesi_ = pezzo.substr(taglio);
}

}  // namespace sostra::cli
