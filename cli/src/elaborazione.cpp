/*
 * Runs the batch check of a CSV stream: bytes wait in `Interno::inizio` until `Avvia` can find the
 * header's end, its line end and the field separator. `Avvia` then builds a `LettoreCsv` whose
 * callback `Record` sends the first record to `Intestazione` and each later one to `Riga`. Both
 * write through a `ScrittoreCsv` that `Avvia` built on the same separator and line end. Any fault
 * goes through `Ferma`, which keeps only the first code and message and flushes the output. From
 * then on `Alimenta` and `Fine` return false, and `Codice` reports the fault instead of the row
 * counts.
 */
#include "elaborazione.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "lettore_csv.hpp"
#include "progetta_riga.hpp"
#include "utf8.hpp"
#include "verifica_riga.hpp"

namespace sostra::cli {

namespace {

constexpr std::size_t kIngressi = std::size(kColonneIngresso);
constexpr std::size_t kRisultati = std::size(kColonneRisultato);
// Marks "no column": as the largest `size_t` it can never equal a real column index.
constexpr std::size_t kNessuna = static_cast<std::size_t>(-1);

// The separators that the header may use, in the order in which a tie is settled.
constexpr std::array<char, 3> kSeparatori{';', ',', '\t'};

// Only space and tab count as blanks, so a stray CR in a header cell still makes it fail to match
// a name.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// For example, `Quanti(1, "campo", "campi")` gives "1 campo" and `Quanti(3, ...)` gives "3 campi".
std::string Quanti(std::size_t n, const char* uno, const char* molti) {
    return std::to_string(n) + " " + (n == 1 ? uno : molti);
}

std::string NomeSeparatore(char separatore) {
    // A tab is spelled out as tab, since it is invisible; any other separator is shown in quotes,
    // as in "\";\"".
    return separatore == '\t' ? std::string("tab") : std::string("\"") + separatore + "\"";
}

// Where the header of `testo` starts (after any empty lines) and ends (at the first line end
// outside quotes, or at the end of what there is).
std::pair<std::size_t, std::size_t> LimitiIntestazione(std::string_view testo) {
    std::size_t da = 0;
    // Empty lines before the header are skipped, so the header's first line is the first one with
    // any byte in it.
    while (da < testo.size() && (testo[da] == '\r' || testo[da] == '\n')) {
        ++da;
    }
    std::size_t a = da;
    bool tra_virgolette = false;
    for (; a < testo.size(); ++a) {
        const char c = testo[a];
        // A doubled quote inside a quoted field toggles twice, so the state is right again after
        // it.
        if (c == '"') {
            tra_virgolette = !tra_virgolette;
        } else if (!tra_virgolette && (c == '\r' || c == '\n')) {
            break;
        }
    }
    // When no line end is found outside quotes, `a` equals `testo.size()`, and that is how `Avvia`
    // knows the header may not be whole yet.
    return {da, a};
}

// The fields of the header read with each separator: the one that shows the most of the seven
// input names wins, then the one that gives more fields.
char RilevaSeparatore(std::string_view intestazione) {
    // If no separator scores above {0, 0}, the semicolon stays.
    char scelto = kSeparatori.front();
    std::pair<std::size_t, std::size_t> migliore{0, 0};
    for (const char separatore : kSeparatori) {
        std::pair<std::size_t, std::size_t> punti{0, 0};
        // Each input name is counted at most once per separator, however many cells match it. The
        // callback returns false so that the reader stops after the first record.
        LettoreCsv lettore(separatore, [&punti](const RecordCsv& record) {
            for (const std::string_view nome : kColonneIngresso) {
                for (const std::string_view cella : record.campi) {
                    if (NominaColonna(cella, nome)) {
                        ++punti.first;
                        break;
                    }
                }
            }
            punti.second = record.campi.size();
            return false;  // the header is all it takes
        });
        lettore.Alimenta(intestazione);
        lettore.Fine();
        // A header too wide for the reader stops it before any field is seen: the separator
        // that splits it past the limit is still the one that gives the most fields, so that
        // the reading stops on that limit, the real fault, and not on columns that seem missing.
        const auto separati = static_cast<std::size_t>(
            std::count(intestazione.begin(), intestazione.end(), separatore));
        // Only a reader fault together with enough separators for the field limit gets this score.
        // Since pairs compare name count first, zero names here loses to any separator that shows
        // a real name.
        if (lettore.Errore() && separati >= kMaxCampiRecord) {
            punti = {0, separati + 1};
        }
        // The strict comparison lets the earlier separator in `kSeparatori` keep a tie.
        if (punti > migliore) {
            migliore = punti;
            scelto = separatore;
        }
    }
    return scelto;
}

}  // namespace

// Trims spaces and tabs on both sides, then compares without case, so " Rbk\t" names Rbk.
bool NominaColonna(std::string_view cella, std::string_view nome) {
    while (!cella.empty() && IsBlank(cella.front())) {
        cella.remove_prefix(1);
    }
    while (!cella.empty() && IsBlank(cella.back())) {
        cella.remove_suffix(1);
    }
    return UgualiSenzaMaiuscole(cella, nome);
}

// All the run's state lives here, shared by the reading callbacks and the public methods.
struct Elaborazione::Interno {
    OpzioniElaborazione opzioni;
    Destinazione& destinazione;

    // Until the header has been found, the bytes wait here.
    std::string inizio;
    bool avviato = false;
    char separatore = ';';
    std::unique_ptr<ScrittoreCsv> scrittore;
    std::unique_ptr<LettoreCsv> lettore;

    // The header: its width, where each input column stands, which of the ten result columns
    // each column is (kNessuna for the others), and the result columns added at the end.
    bool intestazione_letta = false;
    std::size_t larghezza = 0;
    std::array<std::size_t, kIngressi> ingresso{};
    std::vector<std::size_t> risultato_di;
    std::vector<std::size_t> aggiunte;
    // The columns where a designed row's proposal goes (kNessuna for none).
    std::array<std::size_t, 2> progettate{kNessuna, kNessuna};
    // Whether the texts of the results other than Messaggio never need quotes with this
    // separator: their figures and fixed lines are then copied without a look.
    bool risultati_semplici = false;

    DatiPilastro dati;
    EsitoRiga esito;
    Conteggi conti;
    int codice_guasto = 0;
    std::string guasto;

    Interno(OpzioniElaborazione o, Destinazione& d) : opzioni(std::move(o)), destinazione(d) {}

    // Every fault code passed to `Ferma` is nonzero, so a stored code means the work has stopped.
    bool Fermo() const { return codice_guasto != 0; }

    // Stops the work at a fault. What has been written so far goes out.
    void Ferma(int codice, std::string messaggio) {
        // Only the first fault is kept; later ones, raised while unwinding, are dropped.
        if (Fermo()) {
            return;
        }
        codice_guasto = codice;
        guasto = std::move(messaggio);
        // The rows written so far are flushed. If that flush fails, the fault is reported as an
        // I/O one even when it began as a data error.
        if (scrittore && !scrittore->Scarica() && codice != kErroreIO) {
            codice_guasto = kErroreIO;
            guasto = "impossibile scrivere l'uscita";
        }
    }

    void FermaAllaRiga(std::size_t riga, const std::string& messaggio) {
        Ferma(kDatiErrati, "riga " + std::to_string(riga) + ": " + messaggio);
    }

    void DaLettore() {
        // The reader's error carries its own line number, which goes into the message.
        if (const auto& errore = lettore->Errore()) {
            FermaAllaRiga(errore->riga, errore->messaggio);
        }
    }

    bool ControllaScrittura() {
        // Checked after every record, so a failed write stops the reading at once.
        if (scrittore->Guasto()) {
            Ferma(kErroreIO, "impossibile scrivere l'uscita");
            return false;
        }
        return true;
    }

    // Finds the header's end, the line end and the field separator; then starts the reader
    // on what has come. False while more bytes are needed to know.
    bool Avvia(bool fine) {
        std::string_view testo = inizio;
        // Unless the input has ended, at least as many bytes as the UTF-8 byte-order mark are
        // awaited, so that a mark split across pieces is still seen.
        if (testo.size() < kBomUtf8.size() && !fine) {
            return false;
        }
        const bool bom = testo.starts_with(kBomUtf8);
        if (bom) {
            testo.remove_prefix(kBomUtf8.size());
        }
        // Checked after any UTF-8 mark has been taken off, so both byte orders of UTF-16 are
        // caught at the very start.
        if (testo.starts_with("\xFF\xFE") || testo.starts_with("\xFE\xFF")) {
            FermaAllaRiga(1, "il file è in UTF-16: salvarlo come CSV in UTF-8");
            return false;
        }
        const auto [da, a] = LimitiIntestazione(testo);
        // A header ending in CR, or with no line end at all, keeps CR LF for the output.
        std::string fine_riga = "\r\n";
        if (a < testo.size()) {
            if (testo[a] == '\r' && a + 1 == testo.size() && !fine) {
                return false;  // CR, or CR LF?
            }
            if (testo[a] == '\n') {
                fine_riga = "\n";
            }
        } else if (!fine && testo.size() <= kMaxByteRecord) {
            return false;
        }
        // The input ended with only empty lines, or nothing at all.
        if (fine && da == testo.size()) {
            FermaAllaRiga(1, "il file è vuoto: manca la riga d'intestazione");
            return false;
        }
        separatore =
            opzioni.separatore ? *opzioni.separatore : RilevaSeparatore(testo.substr(da, a - da));
        scrittore = std::make_unique<ScrittoreCsv>(destinazione, separatore, fine_riga);
        // Without an explicit choice, the output gets a byte-order mark exactly when the input had
        // one.
        if (opzioni.bom.value_or(bom)) {
            scrittore->Grezzo(kBomUtf8);
        }
        lettore = std::make_unique<LettoreCsv>(
            separatore, [this](const RecordCsv& record) { return Record(record); });
        avviato = true;
        // The whole buffer, without its mark, goes to the reader, including the empty lines before
        // the header.
        if (!lettore->Alimenta(testo)) {
            DaLettore();
        }
        // From here on bytes go straight to the reader, so the buffer is released.
        inizio.clear();
        inizio.shrink_to_fit();
        return true;
    }

    bool Record(const RecordCsv& record) {
        if (Fermo()) {
            return false;
        }
        // Returning false makes the reader stop, and so does a write fault found after the record.
        const bool avanti = intestazione_letta ? Riga(record) : Intestazione(record);
        return avanti && ControllaScrittura();
    }

    // Where each of the seven input and ten result columns stands; false at a name twice.
    bool MappaColonne(const RecordCsv& record, std::array<std::size_t, kRisultati>& risultato) {
        const auto celle = record.campi;
        // Records the first column with a name. A second column with the same name stops the run,
        // giving both 1-based positions, e.g. "la 2ª e la 5ª".
        const auto segna = [&](std::size_t& dove, std::string_view nome, std::size_t colonna) {
            if (dove != kNessuna) {
                FermaAllaRiga(record.riga, "l'intestazione ha due colonne " + std::string(nome) +
                                               " (la " + std::to_string(dove + 1) + "ª e la " +
                                               std::to_string(colonna + 1) + "ª)");
                return false;
            }
            dove = colonna;
            return true;
        };
        for (std::size_t colonna = 0; colonna < celle.size(); ++colonna) {
            for (std::size_t k = 0; k < kIngressi; ++k) {
                if (NominaColonna(celle[colonna], kColonneIngresso[k]) &&
                    !segna(ingresso[k], kColonneIngresso[k], colonna)) {
                    return false;
                }
            }
            for (std::size_t k = 0; k < kRisultati; ++k) {
                if (!NominaColonna(celle[colonna], kColonneRisultato[k])) {
                    continue;
                }
                if (!segna(risultato[k], kColonneRisultato[k], colonna)) {
                    return false;
                }
                // Marks the column as result k, so that `Riga` writes the result there in place of
                // the input's cell.
                risultato_di[colonna] = k;
            }
        }
        return true;
    }

    // False, after saying which, when one of the seven input columns is missing.
    bool ColonneComplete(std::size_t riga) {
        // Missing names are joined by ", ", e.g. "mancano le colonne Rbk, Ferri (campi separati da
        // \";\")"; naming the separator hints at a wrong one.
        std::string mancanti;
        std::size_t quante = 0;
        for (std::size_t k = 0; k < kIngressi; ++k) {
            if (ingresso[k] == kNessuna) {
                mancanti += (quante++ == 0 ? "" : ", ") + std::string(kColonneIngresso[k]);
            }
        }
        if (quante > 0) {
            FermaAllaRiga(riga,
                          std::string(quante == 1 ? "manca la colonna " : "mancano le colonne ") +
                              mancanti + " (campi separati da " + NomeSeparatore(separatore) + ")");
        }
        return quante == 0;
    }

    void ColonneProgettate() {
        // Reset first, so a run without design has no designed column. `at` throws if the unknown
        // has more than two fields.
        progettate.fill(kNessuna);
        if (!opzioni.progetta) {
            return;
        }
        std::size_t k = 0;
        for (const Campo campo : CampiIncognita(*opzioni.progetta)) {
            progettate.at(k++) = ingresso[static_cast<std::size_t>(campo)];
        }
    }

    bool Intestazione(const RecordCsv& record) {
        // The header's width becomes the width every row is checked against.
        larghezza = record.campi.size();
        ingresso.fill(kNessuna);
        risultato_di.assign(larghezza, kNessuna);
        std::array<std::size_t, kRisultati> risultato{};
        risultato.fill(kNessuna);
        if (!MappaColonne(record, risultato) || !ColonneComplete(record.riga)) {
            return false;
        }
        ColonneProgettate();
        // Header cells are written back as they were, then the names of absent result columns
        // follow in their fixed order.
        for (const std::string_view cella : record.campi) {
            scrittore->Campo(cella);
        }
        aggiunte.clear();
        for (std::size_t k = 0; k < kRisultati; ++k) {
            if (risultato[k] == kNessuna) {
                aggiunte.push_back(k);
                scrittore->Campo(kColonneRisultato[k]);
            }
        }
        scrittore->FineRiga();
        // Turns false if any of these texts would need quotes, e.g. with a comma as both field
        // separator and decimal mark.
        risultati_semplici = true;
        for (const std::string_view testo :
             {std::string_view(opzioni.numeri.decimale), std::string_view(opzioni.numeri.migliaia),
              std::string_view("-0123456789"), kClsOk, kClsNo, kFerOk, kFerNo,
              std::string_view(TestoStato(cli::Stato::Verificato)),
              std::string_view(TestoStato(cli::Stato::NonVerificato)),
              std::string_view(TestoStato(cli::Stato::Errore))}) {
            risultati_semplici = risultati_semplici && !scrittore->RichiedeVirgolette(testo);
        }
        intestazione_letta = true;
        return true;
    }

    void ScriviRisultato(const EsitoRiga& esito, std::size_t k) const {
        // `k + 1 < kRisultati` leaves out Messaggio, the last column, whose free text always goes
        // through the quoting `Campo`.
        if (risultati_semplici && k + 1 < kRisultati) {
            scrittore->CampoSemplice(Valore(esito, k));
        } else {
            scrittore->Campo(Valore(esito, k));
        }
    }

    // k 0 to 7 are the eight figures and lines in `kColonneRisultato` order; 8 is Esito from the
    // state, and 9 is Messaggio.
    static std::string_view Valore(const EsitoRiga& esito, std::size_t k) {
        const EsitoVerifica& r = esito.risultati;
        const std::array<const std::string*, 8> testi{&r.AreaFer,   &r.AreaCls,   &r.TensAmFer,
                                                      &r.TensAmCls, &r.TensEfFer, &r.TensEfCls,
                                                      &r.VerCls,    &r.VerFer};
        if (k < testi.size()) {
            return *testi[k];
        }
        return k == testi.size() ? std::string_view(TestoStato(esito.stato)) : esito.messaggio;
    }

    bool Riga(const RecordCsv& record) {
        const auto campi = record.campi;
        // A row of the wrong width is not a fault: it is written with state Errore, empty results
        // and no proposal, and the run goes on.
        if (campi.size() != larghezza) {
            esito.stato = cli::Stato::Errore;
            esito.risultati = EsitoVerifica{};
            esito.proposta.clear();
        }
        if (campi.size() < larghezza) {
            // For example, a header of 9 columns and a row of 7 fields gives "La riga ha 2 campi
            // in meno dell'intestazione".
            esito.messaggio = "La riga ha " + Quanti(larghezza - campi.size(), "campo", "campi") +
                              " in meno dell'intestazione";
        } else if (campi.size() > larghezza) {
            esito.messaggio = "La riga ha " + Quanti(campi.size() - larghezza, "campo", "campi") +
                              " in più dell'intestazione";
        } else {
            // In the same order as `kColonneIngresso`, so `testi[k]` receives the cell of input
            // column k.
            std::string* const testi[] = {&dati.AltzSez,  &dati.BaseSez, &dati.Rbk,
                                          &dati.NumFer,   &dati.DiaFer,  &dati.Ferri,
                                          &dati.SforzNorm};
            for (std::size_t k = 0; k < kIngressi; ++k) {
                const std::string_view campo = campi[ingresso[k]];
                // Unlike a width mismatch, bytes that are not UTF-8 in an input column stop the
                // whole run.
                if (!Utf8Valido(campo)) {
                    FermaAllaRiga(record.riga,
                                  "il campo " + std::string(kColonneIngresso[k]) +
                                      " non è testo UTF-8 (salvare il file come CSV in UTF-8)");
                    return false;
                }
                testi[k]->assign(campo);
            }
            if (opzioni.progetta) {
                ProgettaRiga(dati, *opzioni.progetta, opzioni.numeri, esito);
            } else {
                VerificaRiga(dati, opzioni.numeri, esito);
            }
        }
        // Each header column gets its result, or the proposal if the column is designed and a
        // proposal exists, or else the input's cell. A short row is padded with empty fields.
        for (std::size_t colonna = 0; colonna < larghezza; ++colonna) {
            const std::size_t k = risultato_di[colonna];
            if (k != kNessuna) {
                ScriviRisultato(esito, k);
            } else if (!esito.proposta.empty() &&
                       (colonna == progettate[0] || colonna == progettate[1])) {
                scrittore->Campo(esito.proposta);
            } else {
                scrittore->Campo(colonna < campi.size() ? campi[colonna] : std::string_view());
            }
        }
        // The added result columns come after the header's own columns, and any fields beyond the
        // header's width follow them unchanged.
        for (const std::size_t k : aggiunte) {
            ScriviRisultato(esito, k);
        }
        for (std::size_t colonna = larghezza; colonna < campi.size(); ++colonna) {
            scrittore->Campo(campi[colonna]);
        }
        scrittore->FineRiga();
        // Every written row is counted under exactly one of the three states.
        ++conti.righe;
        switch (esito.stato) {
            case cli::Stato::Verificato:
                ++conti.verificate;
                break;
            case cli::Stato::NonVerificato:
                ++conti.non_verificate;
                break;
            case cli::Stato::Errore:
                ++conti.in_errore;
                break;
        }
        return true;
    }
};

Elaborazione::Elaborazione(OpzioniElaborazione opzioni, Destinazione& destinazione)
    : s_(std::make_unique<Interno>(std::move(opzioni), destinazione)) {}

Elaborazione::~Elaborazione() = default;

bool Elaborazione::Alimenta(std::string_view byte) {
    if (s_->Fermo()) {
        return false;
    }
    // Until the reader has started, pieces pile up and `Avvia` is retried on the whole buffer,
    // since it may still be waiting for more bytes.
    if (!s_->avviato) {
        s_->inizio.append(byte);
        s_->Avvia(false);
    } else if (!s_->lettore->Alimenta(byte)) {
        s_->DaLettore();
    }
    return !s_->Fermo();
}

bool Elaborazione::Fine() {
    if (s_->Fermo()) {
        return false;
    }
    // With the input ended, `Avvia` returns false only after a fault, so a false here is already
    // reported.
    if (!s_->avviato && !s_->Avvia(true)) {
        return false;
    }
    if (!s_->lettore->Fine()) {
        s_->DaLettore();
    }
    // The reader ended without delivering any record as a header.
    if (!s_->Fermo() && !s_->intestazione_letta) {
        s_->FermaAllaRiga(1, "il file è vuoto: manca la riga d'intestazione");
    }
    // A final flush; its failure is the only fault a clean input can still meet here.
    if (!s_->Fermo() && !s_->scrittore->Scarica()) {
        s_->Ferma(kErroreIO, "impossibile scrivere l'uscita");
    }
    return !s_->Fermo();
}

void Elaborazione::Interrompi() {
    // Flushes without checking the result, and records no fault.
    if (s_->scrittore) {
        s_->scrittore->Scarica();
    }
}

int Elaborazione::Codice() const {
    // A fault comes first; then any row in error gives 2, any row not verified gives 1, and
    // otherwise 0.
    if (s_->Fermo()) {
        return s_->codice_guasto;
    }
    if (s_->conti.in_errore > 0) {
        return kInErrore;
    }
    return s_->conti.non_verificate > 0 ? kNonVerificato : kTuttoVerificato;
}

const std::string& Elaborazione::Guasto() const {
    return s_->guasto;
}

const Conteggi& Elaborazione::Conti() const {
    return s_->conti;
}

std::optional<char> Elaborazione::Separatore() const {
    // Before the start no separator has been chosen yet.
    if (!s_->avviato) {
        return std::nullopt;
    }
    return s_->separatore;
}

std::string Riepilogo(const Conteggi& conti) {
    // For example, "righe 3: verificate 2, non verificate 1, in errore 0".
    return "righe " + std::to_string(conti.righe) + ": verificate " +
           std::to_string(conti.verificate) + ", non verificate " +
           std::to_string(conti.non_verificate) + ", in errore " + std::to_string(conti.in_errore);
}

}  // namespace sostra::cli
