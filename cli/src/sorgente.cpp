/*
 * Prepara reads ahead block by block until RilevaCodifica settles the encoding. It keeps what it
 * read in testa_ or, for a pipe past 1 MiB, in an unnamed temporary file. Leggi then hands out
 * testa_ first, then blocks from the temporary file or the input, and finally empty pieces.
 */
#include "sorgente.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "elaborazione.hpp"
#include "rileva_codifica.hpp"

namespace sostra::cli {

namespace {

constexpr std::size_t kBlocco = std::size_t{256} << 10;
// Up to 1 MiB read ahead stays in memory.
constexpr std::size_t kInMemoria = std::size_t{1} << 20;

std::string CartellaTemporanea() {
    const char* cartella = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return cartella != nullptr && *cartella != '\0' ? cartella : "/tmp";
}

// An unnamed file in the folder, gone with its last descriptor: O_TMPFILE where the file
// system has it, else a named one unlinked at once. -1, with errno set, when neither opens.
int FileSenzaNome(const std::string& cartella) {
    const int fd = ::open(cartella.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        return fd;
    }
    std::string modello = cartella + "/sostra2000-verifica-XXXXXX";
    // Fallback without O_TMPFILE: the name is removed at once, so the file lives only through its
    // descriptor.
    const int nominato = ::mkostemp(modello.data(), O_CLOEXEC);
    if (nominato >= 0) {
        ::unlink(modello.c_str());
    }
    return nominato;
}

GuastoSorgente ErroreLettura(const std::string& nome) {
    // Motivo reads errno here, so this must be built right after the failing call.
    return {kErroreIO, "errore di lettura (" + nome + "): " + Motivo(errno)};
}

GuastoSorgente ErroreTemporaneo(const char* fallita, const std::string& cartella,
                                const std::string& nome) {
    return {kErroreIO, std::string(fallita) + " un file temporaneo in «" + cartella +
                           "» per leggere " + nome + ": " + Motivo(errno)};
}

}  // namespace

Sorgente::Sorgente(const Ingresso& ingresso) : ingresso_(&ingresso), blocco_(kBlocco) {}

// The moved-from object's descriptor becomes -1, so only the new object closes the temporary file.
Sorgente::Sorgente(Sorgente&& altra) noexcept
    : ingresso_(altra.ingresso_),
      codifica_(altra.codifica_),
      rilevata_(altra.rilevata_),
      testa_(std::move(altra.testa_)),
      testa_data_(altra.testa_data_),
      oltre_memoria_(altra.oltre_memoria_),
      temporaneo_(std::exchange(altra.temporaneo_, -1)),
      finito_(altra.finito_),
      blocco_(std::move(altra.blocco_)) {}

Sorgente::~Sorgente() {
    if (temporaneo_ >= 0) {
        ::close(temporaneo_);
    }
}

const char* Sorgente::Conserva(std::string_view letti, bool rileggibile,
                               const std::string& cartella) {
    // E.g. with 256 KiB blocks, four blocks fill exactly 1 MiB and stay in memory; the fifth
    // pushes everything out.
    if (!oltre_memoria_ && testa_.size() + letti.size() <= kInMemoria) {
        testa_.append(letti);
        return nullptr;
    }
    if (!oltre_memoria_) {
        oltre_memoria_ = true;
        // A pipe's kept bytes go to the file first, so the file holds the input from its first
        // byte.
        if (!rileggibile) {
            temporaneo_ = FileSenzaNome(cartella);
            if (temporaneo_ < 0) {
                return "impossibile creare";
            }
            if (!DestinazioneFd(temporaneo_).Scrivi(testa_)) {
                return "errore di scrittura in";
            }
        }
        // Freed because a rereadable input is read again from its position, and a pipe's bytes are
        // now in the file.
        testa_ = std::string();
    }
    return rileggibile || DestinazioneFd(temporaneo_).Scrivi(letti) ? nullptr
                                                                    : "errore di scrittura in";
}

std::variant<Sorgente, GuastoSorgente> Sorgente::Prepara(const Ingresso& ingresso,
                                                         std::optional<Codifica> chiesta,
                                                         const std::string& nome) {
    Sorgente sorgente(ingresso);
    if (chiesta) {
        sorgente.codifica_ = *chiesta;
        return sorgente;
    }
    sorgente.rilevata_ = true;
    const std::string cartella = CartellaTemporanea();
    // A known position marks a rereadable input; that is how Conserva and the restart below tell a
    // file from a pipe.
    const std::optional<long long> posizione = ingresso.Posizione();
    RilevaCodifica rileva;
    for (;;) {
        const long n = ingresso.Leggi(sorgente.blocco_.data(), sorgente.blocco_.size());
        if (n < 0) {
            return ErroreLettura(nome);
        }
        if (n == 0) {
            sorgente.finito_ = true;
            break;
        }
        const std::string_view letti(sorgente.blocco_.data(), static_cast<std::size_t>(n));
        rileva.Aggiungi(letti);
        if (const char* fallita = sorgente.Conserva(letti, posizione.has_value(), cartella)) {
            return ErroreTemporaneo(fallita, cartella, nome);
        }
        // A mark needs only the first bytes, which are still in memory. Leggi hands testa_ out
        // first, and the input then continues without rewinding.
        if (const auto dall_inizio = rileva.DallInizio()) {
            sorgente.codifica_ = *dall_inizio;
            return sorgente;  // the rest streams on after these bytes
        }
        // A pipe is read to its end whatever Decisa says, since every byte taken from it must be
        // kept.
        if (posizione && rileva.Decisa()) {
            break;  // the first byte that is not UTF-8 settles it
        }
    }
    sorgente.codifica_ = rileva.Fine();
    // Small input read to its end: Leggi hands out testa_ and then the end, with no second read.
    if (!sorgente.oltre_memoria_ && sorgente.finito_) {
        return sorgente;  // all of it is in memory
    }
    // From the start again: of the file, or of the kept copy of the pipe.
    sorgente.finito_ = false;
    sorgente.testa_ = std::string();
    // The temporary-file branch is reached only by a pipe past 1 MiB, since a pipe that fits in
    // memory always ends up finished.
    if (posizione) {
        if (!ingresso.Torna(*posizione)) {
            return ErroreLettura(nome);
        }
    } else if (::lseek(sorgente.temporaneo_, 0, SEEK_SET) < 0) {
        return ErroreTemporaneo("errore di lettura da", cartella, nome);
    }
    return sorgente;
}

long Sorgente::LeggiBlocco() {
    if (temporaneo_ < 0) {
        return ingresso_->Leggi(blocco_.data(), blocco_.size());
    }
    for (;;) {
        const ssize_t letti = ::read(temporaneo_, blocco_.data(), blocco_.size());
        // Only an interrupted read is retried; 0 or an error goes back to Leggi.
        if (letti >= 0 || errno != EINTR) {
            return static_cast<long>(letti);
        }
    }
}

std::optional<std::string_view> Sorgente::Leggi() {
    std::string_view grezzo;
    // testa_ goes out once, on the first call; the next call frees it before reading on.
    if (!testa_data_ && !testa_.empty()) {
        testa_data_ = true;
        grezzo = testa_;
    } else {
        if (testa_data_) {
            testa_data_ = false;
            testa_ = std::string();
        }
        // Once an empty read is seen, every later call returns empty without reading.
        if (finito_) {
            return std::string_view();
        }
        const long n = LeggiBlocco();
        if (n < 0) {
            return std::nullopt;
        }
        finito_ = n == 0;
        grezzo = std::string_view(blocco_.data(), static_cast<std::size_t>(n));
    }
    return grezzo;
}

}  // namespace sostra::cli
