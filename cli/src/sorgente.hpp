#pragma once

// The input made ready for the work, in its encoding: the one named on the command line, or
// the one its bytes show. Whether a file is UTF-8 is known only at its last byte, and the
// first output byte already depends on it; so without a name the input is read whole first,
// in blocks, keeping the memory flat however large it is:
//  - a byte-order mark at the start settles it at once (UTF-8), and the input streams on;
//  - a regular file is checked to its end (or to its first byte that is not UTF-8), then
//    read again from where it started;
//  - a pipe or a terminal can be read only once: what comes is kept, in memory up to 1 MiB,
//    beyond that in an unnamed temporary file (in $TMPDIR, or /tmp) that is then read.
// A text that is not UTF-8 is read as Windows-1252, whose every byte is a character.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "codifica.hpp"
#include "file.hpp"

namespace sostra::cli {

// Why the input could not be made ready: the exit status and the message, in Italian.
struct GuastoSorgente {
    int codice;
    std::string messaggio;
};

class Sorgente {
  public:
    // `chiesta`: the encoding named on the command line, or nothing to find it from the bytes.
    // `nome`: the input as the messages name it.
    static std::variant<Sorgente, GuastoSorgente> Prepara(const Ingresso& ingresso,
                                                          std::optional<Codifica> chiesta,
                                                          const std::string& nome);

    Sorgente(Sorgente&& altra) noexcept;
    Sorgente& operator=(Sorgente&&) = delete;
    Sorgente(const Sorgente&) = delete;
    Sorgente& operator=(const Sorgente&) = delete;
    ~Sorgente();

    // The encoding of the input, which the output keeps.
    Codifica Scelta() const { return codifica_; }
    // Whether the encoding was found from the bytes rather than named.
    bool Rilevata() const { return rilevata_; }

    // The next piece of the input in its encoding (empty at the end), valid until the next call.
    // Nothing, with errno set, after a read error.
    std::optional<std::string_view> Leggi();

  private:
    explicit Sorgente(const Ingresso& ingresso);
    long LeggiBlocco();
    // Keeps a block read to learn the encoding: in memory while it fits; beyond that, a file
    // that can be read again keeps nothing, a pipe goes on in the temporary file. What failed
    // ("impossibile creare", "errore di scrittura in"), with errno set, or nothing.
    const char* Conserva(std::string_view letti, bool rileggibile, const std::string& cartella);

    const Ingresso* ingresso_;
    Codifica codifica_ = Codifica::Utf8;
    bool rilevata_ = false;
    std::string testa_;           // the first bytes, handed out before any other
    bool testa_data_ = false;     // whether they have been
    bool oltre_memoria_ = false;  // whether the input was too long to keep in memory
    int temporaneo_ = -1;         // the kept copy of a pipe, read in place of it
    bool finito_ = false;         // whether what is read now has come to its end
    std::vector<char> blocco_;    // the bytes as read
};

}  // namespace sostra::cli
