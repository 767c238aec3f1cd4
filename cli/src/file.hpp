#pragma once

// The files of the batch tool: the input read in blocks, standard output, and an output file
// written atomically (a temporary file beside it, renamed over it at the end).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// The output file, written under a temporary name in the same folder and renamed over the
// target only by Conferma: until then, and after Annulla, the target is as it was.
class UscitaAtomica : public DestinazioneFd {
  public:
    // Nothing, and the reason in `motivo`, when the temporary file cannot be created.
    static std::optional<UscitaAtomica> Crea(const std::string& percorso, std::string& motivo);

    UscitaAtomica(UscitaAtomica&& altra) noexcept;
    UscitaAtomica& operator=(UscitaAtomica&&) = delete;
    UscitaAtomica(const UscitaAtomica&) = delete;
    UscitaAtomica& operator=(const UscitaAtomica&) = delete;
    ~UscitaAtomica() override;  // Annulla, unless confirmed

    // Flushes the file to disk and renames it over the target. False, and the reason in
    // `motivo`, when that fails: then the target is untouched and the temporary file gone.
    // `creazione` tells whether the failure was the rename (the output could not be created).
    bool Conferma(std::string& motivo, bool& creazione);
    void Annulla();

  private:
    UscitaAtomica(int fd, std::string percorso, std::string temporaneo)
        : DestinazioneFd(fd), percorso_(std::move(percorso)), temporaneo_(std::move(temporaneo)) {}
    std::string percorso_;
    std::string temporaneo_;
    bool aperta_ = true;
};

}  // namespace sostra::cli
