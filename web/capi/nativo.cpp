// sostra-capi-nativo MODE: the page's C interface on the desktop's compiler, for the tests that
// hold the page's figures to the desktop's byte for byte. Reads framed nine-field requests back
// to back from standard input until its end and writes each reply on a line of its own.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "sostra_capi.h"

namespace {

struct Modo {
    std::string_view nome;
    int incognita;  // -1: not a design
    const std::uint8_t* (*verifica)(const std::uint8_t*, std::uint32_t);
    const std::uint8_t* (*progetto)(const std::uint8_t*, std::uint32_t, std::uint32_t);
};

constexpr Modo kModi[] = {
    {"controlla", -1, sostra_controlla, nullptr},
    {"verifica", -1, sostra_verifica, nullptr},
    {"relazione", -1, sostra_relazione, nullptr},
    {"progetta-ferri", 0, nullptr, sostra_progetta},
    {"progetta-altezza", 1, nullptr, sostra_progetta},
    {"progetta-lato", 2, nullptr, sostra_progetta},
    {"controlla-ferri", 0, nullptr, sostra_controlla_progetto},
    {"controlla-altezza", 1, nullptr, sostra_controlla_progetto},
    {"controlla-lato", 2, nullptr, sostra_controlla_progetto},
};

constexpr int kCampi = 9;

// Appends up to `n` bytes of standard input, a block at a time so that a length that no
// input fills asks for no more memory than the input brings; false when it ends first.
bool Leggi(std::vector<std::uint8_t>& richiesta, std::size_t n) {
    constexpr std::size_t kBlocco = std::size_t{1} << 20;
    while (n > 0) {
        const std::size_t prima = richiesta.size();
        const std::size_t blocco = n < kBlocco ? n : kBlocco;
        richiesta.resize(prima + blocco);
        const std::size_t letti = std::fread(richiesta.data() + prima, 1, blocco, stdin);
        richiesta.resize(prima + letti);
        if (letti < blocco) {
            return false;
        }
        n -= blocco;
    }
    return true;
}

// The next request, as many bytes of it as there are. False at the end of the input.
bool ProssimaRichiesta(std::vector<std::uint8_t>& richiesta) {
    richiesta.clear();
    for (int campo = 0; campo < kCampi; ++campo) {
        if (!Leggi(richiesta, 4)) {
            return !richiesta.empty();
        }
        const std::uint8_t* l = richiesta.data() + richiesta.size() - 4;
        const std::uint32_t lunghezza =
            l[0] | l[1] << 8 | l[2] << 16 | static_cast<std::uint32_t>(l[3]) << 24;
        if (!Leggi(richiesta, lunghezza)) {
            return true;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const Modo* modo = nullptr;
    for (const Modo& questo : kModi) {
        if (argc == 2 && questo.nome == argv[1]) {
            modo = &questo;
        }
    }
    if (modo == nullptr) {
        std::fputs(
            "Uso: sostra-capi-nativo controlla|verifica|relazione|progetta-ferri|"
            "progetta-altezza|progetta-lato|controlla-ferri|controlla-altezza|"
            "controlla-lato < richieste\n",
            stderr);
        return 64;
    }
    std::vector<std::uint8_t> richiesta;
    while (ProssimaRichiesta(richiesta)) {
        const auto n = static_cast<std::uint32_t>(richiesta.size());
        const std::uint8_t* risposta =
            modo->incognita < 0
                ? modo->verifica(richiesta.data(), n)
                : modo->progetto(richiesta.data(), n, static_cast<std::uint32_t>(modo->incognita));
        std::fwrite(risposta, 1, sostra_risposta_lunghezza(), stdout);
        std::fputc('\n', stdout);
    }
    return std::ferror(stdout) != 0 || std::fflush(stdout) != 0 ? 74 : 0;
}
