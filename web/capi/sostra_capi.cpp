// The exports of the page's module (and of its native twin): each keeps its reply in one
// string, valid until the next call.
#include "sostra_capi.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "csv_aperto.hpp"
#include "risposte.hpp"

namespace {

// One reply string shared by every export; each new reply overwrites it, so a pointer returned
// earlier is only good until the next call that answers.
std::string& Risposta() {
    static std::string risposta;
    return risposta;
}

// Moves the reply into the shared string and hands out its bytes; the caller reads the length with
// sostra_risposta_lunghezza, since the JSON text is not counted by a terminator.
const std::uint8_t* Rispondi(std::string testo) {
    Risposta() = std::move(testo);
    return reinterpret_cast<const std::uint8_t*>(Risposta().data());
}

// The open CSVs; a handle is its slot's index plus one, so that 0 is none.
std::vector<std::unique_ptr<sostra::capi::CsvAperto>>& Aperti() {
    static std::vector<std::unique_ptr<sostra::capi::CsvAperto>> aperti;
    return aperti;
}

// Handle h maps to slot h-1: 0, a number past the end, or a closed slot (whose empty pointer gives
// nullptr) all yield nullptr, e.g. h=3 with two slots.
sostra::capi::CsvAperto* Aperto(std::uint32_t h) {
    auto& aperti = Aperti();
    return h == 0 || h > aperti.size() ? nullptr : aperti[h - 1].get();
}

// A null pointer becomes an empty view whatever n says, so a caller may pass null with any length.
std::string_view Byte(const std::uint8_t* p, std::uint32_t n) {
    return p == nullptr ? std::string_view()
                        : std::string_view(reinterpret_cast<const char*>(p), n);
}

}  // namespace

extern "C" {

// A zero size is raised to one byte, so an empty request still asks malloc for a real block.
std::uint8_t* sostra_alloca(std::uint32_t n) {
    return static_cast<std::uint8_t*>(std::malloc(n == 0 ? 1 : n));
}

void sostra_libera(std::uint8_t* p) {
    std::free(p);
}

std::uint32_t sostra_risposta_lunghezza(void) {
    return static_cast<std::uint32_t>(Risposta().size());
}

const std::uint8_t* sostra_controlla(const std::uint8_t* in, std::uint32_t n) {
    return Rispondi(sostra::capi::RispostaControlla(in, n));
}

const std::uint8_t* sostra_verifica(const std::uint8_t* in, std::uint32_t n) {
    return Rispondi(sostra::capi::RispostaVerifica(in, n));
}

const std::uint8_t* sostra_relazione(const std::uint8_t* in, std::uint32_t n) {
    return Rispondi(sostra::capi::RispostaRelazione(in, n));
}

const std::uint8_t* sostra_controlla_progetto(const std::uint8_t* in, std::uint32_t n,
                                              std::uint32_t incognita) {
    return Rispondi(sostra::capi::RispostaControllaProgetto(in, n, incognita));
}

const std::uint8_t* sostra_progetta(const std::uint8_t* in, std::uint32_t n,
                                    std::uint32_t incognita) {
    return Rispondi(sostra::capi::RispostaProgetto(in, n, incognita));
}

// Reuses the first closed slot before growing: with slots [A, empty, C] the new CSV takes index 1
// and gets handle 2.
std::uint32_t sostra_csv_apri(const std::uint8_t* in, std::uint32_t n) {
    auto aperto = sostra::capi::CsvAperto::Apri(in, n);
    if (!aperto) {
        return 0;
    }
    auto& aperti = Aperti();
    for (std::size_t i = 0; i < aperti.size(); ++i) {
        if (!aperti[i]) {
            aperti[i] = std::move(aperto);
            return static_cast<std::uint32_t>(i + 1);
        }
    }
    aperti.push_back(std::move(aperto));
    return static_cast<std::uint32_t>(aperti.size());
}

std::uint32_t sostra_csv_alimenta(std::uint32_t h, const std::uint8_t* p, std::uint32_t n) {
    auto* aperto = Aperto(h);
    return aperto != nullptr && aperto->Alimenta(Byte(p, n)) ? 1 : 0;
}

std::uint32_t sostra_csv_fine(std::uint32_t h) {
    auto* aperto = Aperto(h);
    return aperto != nullptr && aperto->Fine() ? 1 : 0;
}

const std::uint8_t* sostra_csv_uscita(std::uint32_t h) {
    auto* aperto = Aperto(h);
    return aperto == nullptr ? nullptr
                             : reinterpret_cast<const std::uint8_t*>(aperto->Uscita().data());
}

std::uint32_t sostra_csv_uscita_lunghezza(std::uint32_t h) {
    auto* aperto = Aperto(h);
    return aperto == nullptr ? 0 : static_cast<std::uint32_t>(aperto->Uscita().size());
}

void sostra_csv_svuota(std::uint32_t h) {
    if (auto* aperto = Aperto(h)) {
        aperto->Uscita().clear();
    }
}

// An unknown or closed handle still gets a JSON refusal naming the number, through the same shared
// reply string.
const std::uint8_t* sostra_csv_esito(std::uint32_t h) {
    auto* aperto = Aperto(h);
    return Rispondi(aperto == nullptr ? sostra::capi::RispostaRifiutata(
                                            "nessun CSV aperto con il numero " + std::to_string(h))
                                      : aperto->Esito());
}

// Closing empties the slot but keeps it in the vector, so other handles keep their numbers;
// closing twice does nothing, since the second lookup finds nullptr.
void sostra_csv_chiudi(std::uint32_t h) {
    if (Aperto(h) != nullptr) {
        Aperti()[h - 1].reset();
    }
}

}  // extern "C"
