#pragma once

// The files of the batch tool: the input read in blocks, standard output, and an output file
// written atomically (a temporary file beside it, renamed over it at the end) or, when it is a
// device or a FIFO, straight.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "scrittore_csv.hpp"

namespace sostra::cli {

// Why a system call failed, in Italian, from its errno.
std::string Motivo(int errore);

// An open file descriptor read in blocks.
class Ingresso {
  public:
    // Standard input for "" or "-", else the named file. Nothing, and the reason in
    // `motivo`, when it cannot be opened for reading (or is a folder).
    static std::optional<Ingresso> Apri(const std::string& percorso, std::string& motivo);

    Ingresso(Ingresso&& altro) noexcept;
    Ingresso& operator=(Ingresso&&) = delete;
    Ingresso(const Ingresso&) = delete;
    Ingresso& operator=(const Ingresso&) = delete;
    ~Ingresso();

    // The next bytes into `buffer`: how many (0 at the end), or -1 with errno set.
    long Leggi(char* buffer, std::size_t capienza) const;

    // Where the reading stands, to come back to it with Torna: nothing when the input is not
    // a regular file (a pipe, a terminal), which can be read only once.
    std::optional<long long> Posizione() const;
    // Back to a place that Posizione gave; false, with errno set, when that fails.
    bool Torna(long long posizione) const;

  private:
    explicit Ingresso(int fd, bool proprio) : fd_(fd), proprio_(proprio) {}
    int fd_;
    bool proprio_;
};

// Writes to a file descriptor, all bytes or a failure; keeps the errno of the failure.
class DestinazioneFd : public Destinazione {
  public:
    explicit DestinazioneFd(int fd) : fd_(fd) {}
    bool Scrivi(std::string_view byte) override;
    int Errore() const { return errore_; }

  protected:
    int fd_;
    int errore_ = 0;
};

// The output file. A regular file, new or there already, named straight or through symbolic
// links, is written whole or not at all: the bytes go to an unnamed file (O_TMPFILE) in the
// folder of the file that the links lead to, and only Conferma gives it a short temporary name
// and renames it over that file; the links stay, and a signal, even SIGKILL, leaves nothing
// behind. Where the file system has no unnamed files a named temporary file takes its place,
// removed on SIGTERM, SIGINT and SIGHUP too. Anything else that is there (a device, a FIFO,
// /dev/stdout) is written straight into, as a shell redirection does: there is nothing to undo.
class UscitaAtomica : public DestinazioneFd {
  public:
    // How the new content of a regular file waits for Conferma: unnamed where the file system
    // allows it, else named; or named from the start (the fallback itself, for its tests).
    enum class Temporaneo : std::uint8_t { SenzaNome, ConNome };

    // Nothing, and the reason in `motivo`, when the output cannot be opened or created: a
    // folder, a missing folder, a file that the user may not write.
    static std::optional<UscitaAtomica> Crea(const std::string& percorso, std::string& motivo,
                                             Temporaneo temporaneo = Temporaneo::SenzaNome);

    UscitaAtomica(UscitaAtomica&& altra) noexcept;
    UscitaAtomica& operator=(UscitaAtomica&&) = delete;
    UscitaAtomica(const UscitaAtomica&) = delete;
    UscitaAtomica& operator=(const UscitaAtomica&) = delete;
    ~UscitaAtomica() override;  // Annulla, unless confirmed

    // Flushes the file to disk and renames it over the target (closes it, for a device). False,
    // and the reason in `motivo`, when that fails: then the target is untouched and the
    // temporary file gone. `creazione` tells whether the failure was the naming (the output
    // could not be created) rather than the writing.
    bool Conferma(std::string& motivo, bool& creazione);
    void Annulla();

  private:
    enum class Modo : std::uint8_t { Diretto, SenzaNome, ConNome };

    UscitaAtomica(int fd, Modo modo, std::string destinazione, std::string temporaneo)
        : DestinazioneFd(fd),
          modo_(modo),
          destinazione_(std::move(destinazione)),
          temporaneo_(std::move(temporaneo)) {}
    static std::optional<UscitaAtomica> Sostituto(const std::string& destinazione, mode_t permessi,
                                                  Temporaneo temporaneo, std::string& motivo);
    bool DaiNome(std::string& motivo);

    Modo modo_;
    std::string destinazione_;  // the regular file to replace: where the links lead
    std::string temporaneo_;    // the temporary name, once there is one
    bool aperta_ = true;
};

}  // namespace sostra::cli
