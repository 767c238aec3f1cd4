#include "json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "sostra/cifre_esatte.hpp"
#include "utf8.hpp"

namespace sostra::capi {

namespace {

// Keeps the first 17 digits, rounded on the rest (a half away from zero), which is enough for
// the text to read back as the same double; a carry out of the first digit moves the point.
void Arrotonda(std::string& cifre, int& decimale) {
    constexpr std::size_t kSignificative = 17;
    if (cifre.size() <= kSignificative) {
        return;
    }
    const bool su = cifre[kSignificative] >= '5';
    cifre.resize(kSignificative);
    std::size_t i = kSignificative;
    while (su && i > 0 && cifre[i - 1] == '9') {
        cifre[--i] = '0';
    }
    if (su && i == 0) {
        cifre.insert(cifre.begin(), '1');
        cifre.pop_back();
        ++decimale;
    } else if (su) {
        ++cifre[i - 1];
    }
}

// A double as "d.dddde+XX", its exact value rounded to at most 17 significant digits. Done here
// on whole numbers: libc++'s to_chars for doubles would bring in 100 KB of tables.
void AggiungiNumero(std::string& json, double numero) {
    if (numero == 0) {
        json += std::signbit(numero) ? "-0e+00" : "0e+00";
        return;
    }
    if (numero < 0) {
        json += '-';
        numero = -numero;
    }
    auto [cifre, decimale] = CifreEsatteDi(numero);
    Arrotonda(cifre, decimale);
    while (cifre.size() > 1 && cifre.back() == '0') {
        cifre.pop_back();
    }
    json += cifre.front();
    if (cifre.size() > 1) {
        json += '.';
        json.append(cifre, 1);
    }
    const int potenza = decimale - 1;
    json += potenza < 0 ? "e-" : "e+";
    const int assoluta = potenza < 0 ? -potenza : potenza;
    if (assoluta < 10) {
        json += '0';
    }
    json += std::to_string(assoluta);
}

constexpr char kEsadecimali[] = "0123456789abcdef";

// An ASCII byte that a JSON string holds as it is: no control character, quote or backslash.
bool UscitaTale(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

void AggiungiControllo(std::string& json, unsigned char c) {
    switch (c) {
        case '\b':
            json += "\\b";
            return;
        case '\f':
            json += "\\f";
            return;
        case '\n':
            json += "\\n";
            return;
        case '\r':
            json += "\\r";
            return;
        case '\t':
            json += "\\t";
            return;
        default:
            json += "\\u00";
            json += kEsadecimali[c >> 4];
            json += kEsadecimali[c & 0xF];
    }
}

}  // namespace

void AggiungiTestoJson(std::string& json, std::string_view testo) {
    json += '"';
    while (!testo.empty()) {
        // Most of a text goes out as it is: taken a run at a time, not a byte at a time.
        std::size_t tali = 0;
        while (tali < testo.size() && UscitaTale(static_cast<unsigned char>(testo[tali]))) {
            ++tali;
        }
        json.append(testo.data(), tali);
        testo.remove_prefix(tali);
        if (testo.empty()) {
            break;
        }
        const auto c = static_cast<unsigned char>(testo.front());
        if (c < 0x80) {
            if (c < 0x20) {
                AggiungiControllo(json, c);
            } else {
                json += '\\';
                json += static_cast<char>(c);
            }
            testo.remove_prefix(1);
            continue;
        }
        const cli::Carattere carattere = cli::PrimoCarattere(testo);
        if (carattere.esito == cli::Carattere::Intero) {
            json.append(testo.substr(0, carattere.byte));
            testo.remove_prefix(carattere.byte);
        } else {
            json += "\\ufffd";  // one for each byte that starts no whole character
            testo.remove_prefix(1);
        }
    }
    json += '"';
}

void ScrittoreJson::Valore() {
    if (dopo_chiave_) {
        dopo_chiave_ = false;
        return;
    }
    if (!primo_.empty()) {
        if (!primo_.back()) {
            testo_ += ',';
        }
        primo_.back() = false;
    }
}

void ScrittoreJson::Apri(char segno) {
    Valore();
    testo_ += segno;
    primo_.push_back(true);
}

ScrittoreJson& ScrittoreJson::Oggetto() {
    Apri('{');
    return *this;
}

ScrittoreJson& ScrittoreJson::FineOggetto() {
    primo_.pop_back();
    testo_ += '}';
    return *this;
}

ScrittoreJson& ScrittoreJson::Lista() {
    Apri('[');
    return *this;
}

ScrittoreJson& ScrittoreJson::FineLista() {
    primo_.pop_back();
    testo_ += ']';
    return *this;
}

ScrittoreJson& ScrittoreJson::Chiave(std::string_view nome) {
    Valore();
    AggiungiTestoJson(testo_, nome);
    testo_ += ':';
    dopo_chiave_ = true;
    return *this;
}

ScrittoreJson& ScrittoreJson::Testo(std::string_view testo) {
    Valore();
    AggiungiTestoJson(testo_, testo);
    return *this;
}

ScrittoreJson& ScrittoreJson::Numero(double numero) {
    if (!std::isfinite(numero)) {
        return Nullo();
    }
    Valore();
    AggiungiNumero(testo_, numero);
    return *this;
}

ScrittoreJson& ScrittoreJson::Intero(unsigned long long numero) {
    Valore();
    char cifre[24];
    testo_.append(cifre, std::to_chars(cifre, cifre + sizeof cifre, numero).ptr);
    return *this;
}

ScrittoreJson& ScrittoreJson::Booleano(bool valore) {
    Valore();
    testo_ += valore ? "true" : "false";
    return *this;
}

ScrittoreJson& ScrittoreJson::Nullo() {
    Valore();
    testo_ += "null";
    return *this;
}

}  // namespace sostra::capi
