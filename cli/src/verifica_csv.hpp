#pragma once

// The batch check between the input's bytes and the output's, in the input's encoding: a
// Windows-1252 input is decoded on the way in and the output encoded again on the way out, the
// work itself is done on UTF-8. The command-line tool and the page both run it; neither knows
// about files here.

#include <optional>
#include <string>
#include <string_view>

#include "codifica.hpp"
#include "elaborazione.hpp"
#include "scrittore_csv.hpp"

namespace sostra::cli {

// Why the numbers of a locale cannot be written in the encoding, or nothing when they can:
// Windows-1252 lacks some separators (the narrow no-break space has its byte, others not).
std::optional<std::string> SeparatoriNonScrivibili(Codifica codifica, const Separatori& numeri);

class VerificaCsv {
  public:
    // `opzioni.bom` is set from the encoding: the output starts with a mark when the input does.
    VerificaCsv(Codifica codifica, OpzioniElaborazione opzioni, Destinazione& destinazione);
    ~VerificaCsv() = default;
    VerificaCsv(const VerificaCsv&) = delete;
    VerificaCsv& operator=(const VerificaCsv&) = delete;
    VerificaCsv(VerificaCsv&&) = delete;
    VerificaCsv& operator=(VerificaCsv&&) = delete;

    // The next bytes of the input, in its encoding, cut anywhere. False once the work stopped.
    bool Alimenta(std::string_view byte);
    bool Fine() { return elaborazione_.Fine(); }
    void Interrompi() { elaborazione_.Interrompi(); }
    const Elaborazione& Lavoro() const { return elaborazione_; }

  private:
    static OpzioniElaborazione ConMarca(OpzioniElaborazione opzioni, Codifica codifica);

    Codifica codifica_;
    DestinazioneWindows1252 in_windows1252_;
    Elaborazione elaborazione_;
    std::string decodificato_;
};

}  // namespace sostra::cli
