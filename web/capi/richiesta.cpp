/*
 * Splits a framed request into its fields, checking every length against the bytes that remain,
 * and turns a nine-field request into the number separators and the column's inputs.
 */
#include "richiesta.hpp"

#include <utility>

namespace sostra::capi {

namespace {

constexpr std::size_t kLunghezza = 4;

// Each byte is widened before its shift, so p[3] << 24 stays unsigned: bytes 10 01 00 00 give 0x10
// + 0x01*256 = 272.
std::uint32_t LeggiLunghezza(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string Numero(std::size_t n) {
    return std::to_string(n);
}

}  // namespace

std::variant<std::vector<std::string_view>, std::string> LeggiCampi(const std::uint8_t* in,
                                                                    std::uint32_t n,
                                                                    std::size_t attesi) {
    // A null pointer with n == 0 passes and gives no fields, which is accepted only when none are
    // expected.
    if (in == nullptr && n > 0) {
        return std::string("richiesta non valida: nessun byte all'indirizzo dato");
    }
    std::vector<std::string_view> campi;
    std::size_t posizione = 0;
    while (posizione < n) {
        const std::size_t numero = campi.size() + 1;
        // Checked before the next length is read, so any bytes after the last expected field are
        // refused.
        if (campi.size() == attesi) {
            return "richiesta non valida: più di " + Numero(attesi) + " campi";
        }
        // With n = 10 and a first field of 3 bytes, 3 bytes remain after it, so field 2 is refused
        // here.
        if (n - posizione < kLunghezza) {
            return "richiesta non valida: il campo " + Numero(numero) +
                   " finisce dentro la sua lunghezza";
        }
        const std::uint32_t lunghezza = LeggiLunghezza(in + posizione);
        posizione += kLunghezza;
        // Compared with the bytes remaining rather than as posizione + lunghezza > n, so no sum
        // can overflow.
        if (lunghezza > n - posizione) {
            return "richiesta non valida: il campo " + Numero(numero) + " dichiara " +
                   Numero(lunghezza) + " byte, ne restano " + Numero(n - posizione);
        }
        // Views into the caller's buffer, valid only while `in` is.
        campi.emplace_back(reinterpret_cast<const char*>(in + posizione), lunghezza);
        posizione += lunghezza;
    }
    if (campi.size() != attesi) {
        return "richiesta non valida: " + Numero(campi.size()) + " campi invece di " +
               Numero(attesi);
    }
    return campi;
}

std::variant<RichiestaVerifica, std::string> LeggiRichiestaVerifica(const std::uint8_t* in,
                                                                    std::uint32_t n) {
    auto letti = LeggiCampi(in, n, kCampiVerifica);
    if (auto* errore = std::get_if<std::string>(&letti)) {
        return std::move(*errore);
    }
    const auto& c = std::get<std::vector<std::string_view>>(letti);
    // Copied into strings so that the request outlives the input; fields 0-1 are the separators,
    // 2-8 the inputs in DatiPilastro's order.
    return RichiestaVerifica{
        Separatori{std::string(c[0]), std::string(c[1])},
        DatiPilastro{std::string(c[2]), std::string(c[3]), std::string(c[4]), std::string(c[5]),
                     std::string(c[6]), std::string(c[7]), std::string(c[8])},
    };
}

}  // namespace sostra::capi
