/*
 * Feeds input pieces to one Elaborazione in the input's own encoding. A Windows-1252 input is
 * decoded piece by piece into a reused buffer, and the work writes through in_windows1252_, which
 * wraps the caller's destination. Any other encoding passes its bytes straight through to the
 * destination.
 */
#include "verifica_csv.hpp"

#include <utility>

namespace sostra::cli {

std::optional<std::string> SeparatoriNonScrivibili(Codifica codifica, const Separatori& numeri) {
    // Both separators are checked in one call, joined; every other encoding answers nothing.
    if (codifica != Codifica::Windows1252 ||
        RappresentabileInWindows1252(numeri.decimale + numeri.migliaia)) {
        return std::nullopt;
    }
    return "i separatori dei numeri di questa locale («" + numeri.decimale + "» e «" +
           numeri.migliaia + "») mancano in Windows-1252";
}

OpzioniElaborazione VerificaCsv::ConMarca(OpzioniElaborazione opzioni, Codifica codifica) {
    opzioni.bom = codifica == Codifica::Utf8Bom;
    return opzioni;
}

// in_windows1252_ is declared before elaborazione_, so it is built first and can be handed to it.
VerificaCsv::VerificaCsv(Codifica codifica, OpzioniElaborazione opzioni, Destinazione& destinazione)
    : codifica_(codifica),
      in_windows1252_(destinazione),
      elaborazione_(ConMarca(std::move(opzioni), codifica),
                    codifica == Codifica::Windows1252 ? in_windows1252_ : destinazione) {}

bool VerificaCsv::Alimenta(std::string_view byte) {
    if (codifica_ != Codifica::Windows1252) {
        return elaborazione_.Alimenta(byte);
    }
    // Every Windows-1252 byte is a whole character: the pieces decode one by one.
    decodificato_.clear();
    // The buffer is cleared first, so only this piece is fed.
    DecodificaWindows1252(byte, decodificato_);
    return elaborazione_.Alimenta(decodificato_);
}

}  // namespace sostra::cli
