// Arbitrary bytes through the batch tool's reader and its whole pipeline. The reader must read
// them as libcsv does (records, lines, errors); the pipeline must give the same output and
// exit status whatever the pieces its input comes in, and write exactly one row for every row
// it reads, each with one of the three verdicts of the column Esito. Read as Windows-1252, the
// same bytes must decode and encode back unchanged, and the pipeline's output must go out in
// Windows-1252 without a character lost; UTF-8 checked in pieces must be checked as whole.
// Under a design option the pipeline may change only rows that the check alone puts in error,
// and each row it changes is one the check verifies with the proposal written in.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "codifica.hpp"
#include "elaborazione.hpp"
#include "fuzz_checks.hpp"
#include "lettore_csv.hpp"
#include "lettore_libcsv.hpp"
#include "sostra/progetto.hpp"
#include "utf8.hpp"

namespace {

using sostra::cli::Elaborazione;
using sostra::cli::LettoreCsv;
using sostra::cli::LettoreLibcsv;
using sostra::cli::RecordCsv;

class Memoria : public sostra::cli::Destinazione {
  public:
    bool Scrivi(std::string_view byte) override {
        testo.append(byte);
        return true;
    }
    std::string testo;
};

struct Letto {
    std::vector<std::vector<std::string>> record;
    std::vector<std::size_t> righe;
    std::optional<sostra::cli::ErroreCsv> errore;
};

template <typename Lettore>
Letto Leggi(std::string_view testo, char separatore, std::size_t pezzo) {
    Letto letto;
    Lettore lettore(separatore, [&letto](const RecordCsv& r) {
        letto.record.emplace_back(r.campi.begin(), r.campi.end());
        letto.righe.push_back(r.riga);
        return true;
    });
    bool avanti = true;
    for (std::size_t da = 0; avanti && da < testo.size(); da += pezzo) {
        avanti = lettore.Alimenta(testo.substr(da, pezzo));
    }
    if (avanti) {
        lettore.Fine();
    }
    letto.errore = lettore.Errore();
    return letto;
}

struct Corsa {
    int codice;
    std::string uscita;
    sostra::cli::Conteggi conti;
    std::optional<char> separatore;
};

Corsa Elabora(std::string_view ingresso, const sostra::Separatori& numeri,
              std::optional<char> separatore, std::size_t pezzo,
              std::size_t* sostituiti_in_windows1252 = nullptr,
              std::optional<sostra::Incognita> progetta = std::nullopt) {
    Memoria memoria;
    sostra::cli::DestinazioneWindows1252 in_windows1252(memoria);
    sostra::cli::Destinazione& destinazione =
        sostituiti_in_windows1252 != nullptr
            ? static_cast<sostra::cli::Destinazione&>(in_windows1252)
            : memoria;
    Elaborazione elaborazione({numeri, separatore, std::nullopt, progetta}, destinazione);
    bool avanti = true;
    for (std::size_t da = 0; avanti && da < ingresso.size(); da += pezzo) {
        avanti = elaborazione.Alimenta(ingresso.substr(da, pezzo));
    }
    if (avanti) {
        elaborazione.Fine();
    }
    if (sostituiti_in_windows1252 != nullptr) {
        *sostituiti_in_windows1252 = in_windows1252.Sostituiti();
    }
    return {elaborazione.Codice(), memoria.testo, elaborazione.Conti(), elaborazione.Separatore()};
}

// The bytes read as Windows-1252, then written again, `pezzo` bytes at a time.
std::string Windows1252AndBack(std::string_view byte, std::size_t pezzo, std::size_t& sostituiti) {
    std::string utf8;
    sostra::cli::DecodificaWindows1252(byte, utf8);
    Memoria memoria;
    sostra::cli::DestinazioneWindows1252 in_windows1252(memoria);
    for (std::size_t da = 0; da < utf8.size(); da += pezzo) {
        in_windows1252.Scrivi(std::string_view(utf8).substr(da, pezzo));
    }
    sostituiti = in_windows1252.Sostituiti();
    return memoria.testo;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view SenzaBom(std::string_view testo) {
    if (testo.starts_with(kBom)) {
        testo.remove_prefix(kBom.size());
    }
    return testo;
}

// Where each of `nomi` stands in the header.
template <std::size_t N>
std::array<std::size_t, N> Colonne(const std::vector<std::string>& intestazione,
                                   const std::string_view (&nomi)[N]) {
    std::array<std::size_t, N> dove{};
    for (std::size_t k = 0; k < N; ++k) {
        const auto trovata = std::find_if(
            intestazione.begin(), intestazione.end(),
            [&](const std::string& cella) { return sostra::cli::NominaColonna(cella, nomi[k]); });
        fuzz::Require(trovata != intestazione.end(), "the output names every column");
        dove[k] = static_cast<std::size_t>(trovata - intestazione.begin());
    }
    return dove;
}

// The same rows under a design option: a row differs only where the check alone gives ERRORE,
// and a row with a verdict has the eight results of VerificaPilastro over the inputs it shows;
// a row the design changed into one with a verdict is verified.
void ConfrontaProgetto(const Corsa& senza, const Corsa& con, const sostra::Separatori& numeri) {
    fuzz::Require(
        con.conti.righe == senza.conti.righe && (con.codice == 65) == (senza.codice == 65),
        "the design reads the same rows");
    const std::string_view uscita = SenzaBom(con.uscita);
    if (uscita.empty()) {
        return;
    }
    const char separatore = *con.separatore;
    const Letto prima = Leggi<LettoreCsv>(SenzaBom(senza.uscita), separatore, senza.uscita.size());
    const Letto dopo = Leggi<LettoreCsv>(uscita, separatore, uscita.size());
    fuzz::Require(!dopo.errore && dopo.record.size() == prima.record.size(),
                  "the design writes one row for every row read");
    const auto ingressi = Colonne(dopo.record.front(), sostra::cli::kColonneIngresso);
    const auto risultati = Colonne(dopo.record.front(), sostra::cli::kColonneRisultato);
    const std::size_t esito = risultati[8];
    for (std::size_t r = 1; r < dopo.record.size(); ++r) {
        const auto& riga = dopo.record[r];
        const bool cambiata = riga != prima.record[r];
        fuzz::Require(!cambiata || prima.record[r][esito] == "ERRORE",
                      "the design changes only rows in error without it");
        if (riga[esito] == "ERRORE") {
            continue;
        }
        fuzz::Require(!cambiata || riga[esito] == "VERIFICATO", "a designed row is verified");
        const sostra::DatiPilastro dati{riga[ingressi[0]], riga[ingressi[1]], riga[ingressi[2]],
                                        riga[ingressi[3]], riga[ingressi[4]], riga[ingressi[5]],
                                        riga[ingressi[6]]};
        const auto verifica = sostra::VerificaPilastro(dati, numeri);
        const auto* v = std::get_if<sostra::EsitoVerifica>(&verifica);
        fuzz::Require(v != nullptr, "a row with a verdict is one the check computes");
        const std::array<const std::string*, 8> testi{&v->AreaFer,   &v->AreaCls,   &v->TensAmFer,
                                                      &v->TensAmCls, &v->TensEfFer, &v->TensEfCls,
                                                      &v->VerCls,    &v->VerFer};
        for (std::size_t k = 0; k < testi.size(); ++k) {
            fuzz::Require(riga[risultati[k]] == *testi[k],
                          "a row's results are those of the check of what it shows");
        }
    }
}

}  // namespace

// The first byte picks the numbers' locale, the field separator (or none: found in the
// header) and the size of the pieces; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const unsigned controllo = data[0];
    const std::string_view ingresso(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto& numeri = fuzz::kSeparatorSets[controllo % fuzz::kSeparatorSets.size()];
    const std::optional<char> separatori[] = {std::nullopt, ';', ',', '\t'};
    const std::optional<char> separatore = separatori[(controllo >> 2) & 3];
    const std::size_t pezzo = 1 + (controllo >> 4);

    // The reader, against libcsv.
    const char per_leggere = separatore.value_or(';');
    const Letto nostro = Leggi<LettoreCsv>(ingresso, per_leggere, pezzo);
    const Letto riferimento =
        Leggi<LettoreLibcsv>(ingresso, per_leggere, std::max<std::size_t>(ingresso.size(), 1));
    fuzz::Require(nostro.record == riferimento.record, "the reader reads the records of libcsv");
    fuzz::Require(nostro.righe == riferimento.righe, "the reader counts the lines of libcsv");
    fuzz::Require(nostro.errore.has_value() == riferimento.errore.has_value(),
                  "the reader fails where libcsv fails");
    if (nostro.errore && nostro.errore->messaggio.find("MiB") == std::string::npos) {
        fuzz::Require(nostro.errore->riga == riferimento.errore->riga,
                      "the reader names the line that libcsv names");
    }

    // The encodings: Windows-1252 loses no byte; UTF-8 in pieces is UTF-8 whole.
    std::size_t sostituiti = 0;
    fuzz::Require(Windows1252AndBack(ingresso, pezzo, sostituiti) == ingresso && sostituiti == 0,
                  "every byte comes back from Windows-1252 as it was");
    sostra::cli::ControlloUtf8 utf8;
    for (std::size_t da = 0; da < ingresso.size(); da += pezzo) {
        utf8.Aggiungi(ingresso.substr(da, pezzo));
    }
    fuzz::Require(utf8.Fine() == sostra::cli::Utf8Valido(ingresso),
                  "UTF-8 checked in pieces is checked as whole");

    // The pipeline on the same bytes read as Windows-1252: its output, from decoded input and
    // the tool's own texts, all goes out in Windows-1252.
    std::string decodificato;
    sostra::cli::DecodificaWindows1252(ingresso, decodificato);
    const Corsa in_utf8 = Elabora(decodificato, numeri, separatore, pezzo);
    const Corsa in_windows1252 = Elabora(decodificato, numeri, separatore, pezzo, &sostituiti);
    fuzz::Require(sostituiti == 0, "Windows-1252 writes every character of the output");
    fuzz::Require(in_windows1252.codice == in_utf8.codice,
                  "the encoding of the output changes nothing else");
    if (numeri.migliaia.size() == 1) {
        std::string riletto;
        sostra::cli::DecodificaWindows1252(in_windows1252.uscita, riletto);
        fuzz::Require(riletto == in_utf8.uscita, "the Windows-1252 output reads back whole");
    }

    // The pipeline, in pieces and whole.
    const Corsa a_pezzi = Elabora(ingresso, numeri, separatore, pezzo);
    const Corsa intera = Elabora(ingresso, numeri, separatore, std::max<std::size_t>(size, 1));
    fuzz::Require(a_pezzi.codice == intera.codice && a_pezzi.uscita == intera.uscita,
                  "the pieces of the input change nothing");
    fuzz::Require(
        intera.codice == 0 || intera.codice == 1 || intera.codice == 2 || intera.codice == 65,
        "the exit status is 0, 1, 2 or 65");
    const auto& conti = intera.conti;
    fuzz::Require(conti.verificate + conti.non_verificate + conti.in_errore == conti.righe,
                  "every row has one verdict");

    // The design of one unknown, picked by the input's length.
    constexpr std::array<sostra::Incognita, 3> kIncognite{
        sostra::Incognita::NumFer, sostra::Incognita::AltzSez, sostra::Incognita::LatoQuadrato};
    ConfrontaProgetto(intera,
                      Elabora(ingresso, numeri, separatore, std::max<std::size_t>(size, 1), nullptr,
                              kIncognite[size % kIncognite.size()]),
                      numeri);

    // Every row read is written, once: the output read back has the header and those rows.
    const std::string_view uscita = SenzaBom(intera.uscita);
    if (uscita.empty()) {
        fuzz::Require(conti.righe == 0, "rows are written");
        return 0;
    }
    fuzz::Require(intera.separatore.has_value(), "an output has a separator");
    const Letto scritto = Leggi<LettoreCsv>(uscita, *intera.separatore, uscita.size());
    fuzz::Require(!scritto.errore, "the output is CSV");
    fuzz::Require(scritto.record.size() == conti.righe + 1,
                  "one output row for every row read, after the header");
    const auto& intestazione = scritto.record.front();
    const auto esito = std::find_if(
        intestazione.begin(), intestazione.end(),
        [](const std::string& cella) { return sostra::cli::NominaColonna(cella, "Esito"); });
    fuzz::Require(esito != intestazione.end(), "the output has the column Esito");
    const auto colonna = static_cast<std::size_t>(esito - intestazione.begin());
    for (std::size_t r = 1; r < scritto.record.size(); ++r) {
        const auto& riga = scritto.record[r];
        fuzz::Require(riga.size() >= intestazione.size(), "every row fills the header");
        fuzz::Require(riga[colonna] == "VERIFICATO" || riga[colonna] == "NON VERIFICATO" ||
                          riga[colonna] == "ERRORE",
                      "Esito is one of its three words");
    }
    if (intera.codice < 64) {
        // Without an error the pipeline has read every record of the input.
        const std::string_view senza_bom = SenzaBom(ingresso);
        const Letto letto = Leggi<LettoreCsv>(senza_bom, *intera.separatore, senza_bom.size());
        fuzz::Require(letto.record.size() == conti.righe + 1, "no row of the input is lost");
    }
    return 0;
}
