// The page's C interface on any bytes. Every reply must be one valid JSON text, whatever the
// request: a frame cut short, a length past the end, any bytes in the texts (the page parses
// each reply, and a reply that does not parse would leave the user without a message). The
// input is read twice: as it comes, which tries the framing, and cut at each '|' into texts
// framed properly, which reaches the checks, the report, its drawing and the designs.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "sostra_capi.h"

namespace {

void Valida(const std::uint8_t* risposta) {
    const std::string_view testo(reinterpret_cast<const char*>(risposta),
                                 sostra_risposta_lunghezza());
    if (!nlohmann::json::accept(testo)) {
        __builtin_trap();
    }
}

void Prova(const std::string& richiesta) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(richiesta.data());
    const auto n = static_cast<std::uint32_t>(richiesta.size());
    Valida(sostra_controlla(in, n));
    Valida(sostra_verifica(in, n));
    Valida(sostra_relazione(in, n));
    // 3 is no unknown: the interface must refuse it in words.
    for (std::uint32_t incognita = 0; incognita <= 3; ++incognita) {
        Valida(sostra_controlla_progetto(in, n, incognita));
        Valida(sostra_progetta(in, n, incognita));
    }
}

std::string Inquadra(std::string_view testi) {
    std::string richiesta;
    for (;;) {
        const std::size_t fine = testi.find('|');
        const std::string_view testo = testi.substr(0, fine);
        const auto lunghezza = static_cast<std::uint32_t>(testo.size());
        for (int byte = 0; byte < 4; ++byte) {
            richiesta += static_cast<char>(lunghezza >> (8 * byte) & 0xFF);
        }
        richiesta += testo;
        if (fine == std::string_view::npos) {
            return richiesta;
        }
        testi.remove_prefix(fine + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string byte(reinterpret_cast<const char*>(data), size);
    Prova(byte);
    Prova(Inquadra(byte));
    return 0;
}
