#pragma once

// One CSV checked as the page feeds it, in pieces of any size, through the batch tool's own
// pipeline. Until its bytes settle the encoding they are kept here (a byte-order mark settles
// it at the start, a byte that is not UTF-8 as soon as it comes; a file that is UTF-8 throughout
// is known only at its end); from then on they stream through, and the output is held until
// the page takes it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "elaborazione.hpp"
#include "rileva_codifica.hpp"
#include "scrittore_csv.hpp"
#include "verifica_csv.hpp"

namespace sostra::capi {

class UscitaInMemoria : public cli::Destinazione {
  public:
    bool Scrivi(std::string_view byte) override {
        byte_.append(byte);
        return true;
    }
    std::string& Byte() { return byte_; }

  private:
    std::string byte_;
};

class CsvAperto {
  public:
    // The options of the request (decimale, migliaia, separatore, progetta), or nothing.
    static std::unique_ptr<CsvAperto> Apri(const std::uint8_t* in, std::uint32_t n);

    explicit CsvAperto(cli::OpzioniElaborazione opzioni) : opzioni_(std::move(opzioni)) {}

    // The first reading, for the encoding alone: true once it is settled.
    bool Rileva(std::string_view byte);
    bool Alimenta(std::string_view byte);
    bool Fine();
    std::string& Uscita() { return uscita_.Byte(); }
    // {"codice","guasto","riepilogo","righe","verificate","non_verificate","in_errore",
    //  "codifica","avviso"}: the tool's exit status, fault and summary line, and its notice of
    //  the encoding found, which follows the input's name.
    std::string Esito() const;

  private:
    bool Avvia(cli::Codifica codifica);

    cli::OpzioniElaborazione opzioni_;
    cli::RilevaCodifica rileva_;
    bool riletto_ = false;   // the first reading has gone through the bytes
    std::string in_attesa_;  // the bytes read while the encoding is still open
    std::optional<cli::Codifica> codifica_;
    std::optional<std::string> rifiuto_;  // the numbers' separators the encoding lacks
    UscitaInMemoria uscita_;
    std::unique_ptr<cli::VerificaCsv> verifica_;
};

}  // namespace sostra::capi
