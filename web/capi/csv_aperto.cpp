/*
 * Turns a four-field request into the batch tool's options and checks the CSV fed to it. Alimenta
 * holds the bytes in in_attesa_ until the cli::RilevaCodifica settles the encoding. Avvia then
 * builds the VerificaCsv over uscita_ and hands it the held bytes, and later pieces stream
 * straight through. A refusal recorded by Avvia makes every later call return false, and Esito
 * reports whatever stage was reached.
 */
#include "csv_aperto.hpp"

#include <utility>
#include <variant>
#include <vector>

#include "json.hpp"
#include "richiesta.hpp"

namespace sostra::capi {

namespace {

constexpr std::size_t kCampiCsv = 4;

// Whether the text names a field separator, which goes into `separatore` (nothing: the one
// found in the header).
bool LeggiSeparatore(std::string_view testo, std::optional<char>& separatore) {
    // Any other text, such as "|", returns false and Apri refuses the whole request; an empty text
    // leaves the separator unset and passes.
    if (testo == ";" || testo == ",") {
        separatore = testo.front();
    } else if (testo == "\t" || testo == "tab") {
        separatore = '\t';
    } else {
        separatore.reset();
        return testo.empty();
    }
    return true;
}

// Whether the text names an unknown of the design, as --progetta does (empty: none).
bool LeggiProgetta(std::string_view testo, std::optional<Incognita>& progetta) {
    // Same rule as the separator: only these three words or an empty text are accepted.
    if (testo == "ferri") {
        progetta = Incognita::NumFer;
    } else if (testo == "altezza") {
        progetta = Incognita::AltzSez;
    } else if (testo == "lato") {
        progetta = Incognita::LatoQuadrato;
    } else {
        progetta.reset();
        return testo.empty();
    }
    return true;
}

}  // namespace

std::unique_ptr<CsvAperto> CsvAperto::Apri(const std::uint8_t* in, std::uint32_t n) {
    const auto letti = LeggiCampi(in, n, kCampiCsv);
    const auto* campi = std::get_if<std::vector<std::string_view>>(&letti);
    // A malformed frame or a count other than four fields gives nullptr; the reason LeggiCampi
    // gives is dropped here.
    if (campi == nullptr) {
        return nullptr;
    }
    cli::OpzioniElaborazione opzioni{Separatori{std::string((*campi)[0]), std::string((*campi)[1])},
                                     std::nullopt};
    if (!LeggiSeparatore((*campi)[2], opzioni.separatore) ||
        !LeggiProgetta((*campi)[3], opzioni.progetta)) {
        return nullptr;
    }
    return std::make_unique<CsvAperto>(std::move(opzioni));
}

bool CsvAperto::Avvia(cli::Codifica codifica) {
    // Set before the check below, so that Esito still reports the encoding when the separators are
    // refused.
    codifica_ = codifica;
    rifiuto_ = cli::SeparatoriNonScrivibili(codifica, opzioni_.numeri);
    if (rifiuto_) {
        return false;
    }
    verifica_ = std::make_unique<cli::VerificaCsv>(codifica, opzioni_, uscita_);
    // The bytes held while the encoding was open are checked first, in their order, before any
    // later piece; then the held copy is emptied.
    const bool avanti = verifica_->Alimenta(in_attesa_);
    in_attesa_ = std::string();
    return avanti;
}

bool CsvAperto::Rileva(std::string_view byte) {
    riletto_ = true;
    rileva_.Aggiungi(byte);
    return rileva_.Decisa().has_value();
}

bool CsvAperto::Alimenta(std::string_view byte) {
    if (rifiuto_) {
        return false;
    }
    // After a first reading the detector has already seen every byte, so it gives its verdict at
    // once (its Fine() when nothing settled it early) and Rileva has held nothing.
    if (!verifica_ && riletto_ && !Avvia(rileva_.Decisa().value_or(rileva_.Fine()))) {
        return false;
    }
    if (verifica_) {
        return verifica_->Alimenta(byte);
    }
    rileva_.Aggiungi(byte);
    // Appended before the decision below, so that Avvia also passes on the piece that settled the
    // encoding.
    in_attesa_.append(byte);
    if (const auto codifica = rileva_.Decisa()) {
        return Avvia(*codifica);
    }
    return true;
}

bool CsvAperto::Fine() {
    if (rifiuto_) {
        return false;
    }
    // A file in UTF-8 throughout is settled only here, by the detector's verdict at the end.
    if (!verifica_ && !Avvia(rileva_.Fine())) {
        return false;
    }
    return verifica_->Fine();
}

std::string CsvAperto::Esito() const {
    const cli::Conteggi vuoti;
    // With nothing fed yet the counts are zero and the code stays kTuttoVerificato.
    const cli::Conteggi& conti = verifica_ ? verifica_->Lavoro().Conti() : vuoti;
    int codice = cli::kTuttoVerificato;
    std::string guasto;
    if (rifiuto_) {
        codice = cli::kUsoErrato;
        guasto = *rifiuto_;
    } else if (verifica_) {
        codice = verifica_->Lavoro().Codice();
        guasto = verifica_->Lavoro().Guasto();
    }
    ScrittoreJson json;
    json.Oggetto()
        .Chiave("codice")
        .Intero(static_cast<unsigned>(codice))
        .Chiave("guasto")
        .Testo(guasto)
        .Chiave("riepilogo")
        .Testo(cli::Riepilogo(conti))
        .Chiave("righe")
        .Intero(conti.righe)
        .Chiave("verificate")
        .Intero(conti.verificate)
        .Chiave("non_verificate")
        .Intero(conti.non_verificate)
        .Chiave("in_errore")
        .Intero(conti.in_errore)
        .Chiave("codifica");
    if (codifica_) {
        json.Testo(cli::NomeCodifica(*codifica_));
    } else {
        json.Nullo();
    }
    // The page finds the encoding as the tool does without --codifica, and says so the same way.
    json.Chiave("avviso").Testo(codifica_ ? cli::AvvisoCodificaRilevata(*codifica_) : "");
    json.FineOggetto();
    return std::move(json.Risultato());
}

}  // namespace sostra::capi
