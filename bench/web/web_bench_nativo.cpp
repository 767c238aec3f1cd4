// Checks per second of the page's C interface built natively: the same framed requests and the
// same call (sostra_verifica: request, check, JSON reply) that web_bench.mjs times in the wasm
// module under Node. Prints one line: "nativo: N checks/s".
//
// Uso: web-bench-nativo RICHIESTE SECONDI
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sostra_capi.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Uso: web-bench-nativo RICHIESTE SECONDI\n", stderr);
        return 64;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string tutto{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> richieste;
    for (std::size_t p = 0; p < tutto.size();) {
        const std::size_t inizio = p;
        for (int campo = 0; campo < 9 && p + 4 <= tutto.size(); ++campo) {
            const auto* l = reinterpret_cast<const unsigned char*>(tutto.data() + p);
            p += 4 + (l[0] | l[1] << 8 | l[2] << 16 | static_cast<std::size_t>(l[3]) << 24);
        }
        richieste.push_back(tutto.substr(inizio, p - inizio));
    }
    if (richieste.empty()) {
        return 65;
    }
    const double secondi = std::strtod(argv[2], nullptr);
    using Orologio = std::chrono::steady_clock;
    const auto inizio = Orologio::now();
    std::uint64_t fatte = 0;
    std::uint64_t byte = 0;
    double trascorsi = 0;
    do {
        for (const std::string& r : richieste) {
            sostra_verifica(reinterpret_cast<const std::uint8_t*>(r.data()),
                            static_cast<std::uint32_t>(r.size()));
            byte += sostra_risposta_lunghezza();
        }
        fatte += richieste.size();
        trascorsi = std::chrono::duration<double>(Orologio::now() - inizio).count();
    } while (trascorsi < secondi);
    std::printf("nativo: %.0f checks/s (%llu reply bytes)\n",
                static_cast<double>(fatte) / trascorsi, static_cast<unsigned long long>(byte));
    return 0;
}
