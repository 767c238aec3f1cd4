#include "lettore_libcsv.hpp"

#include <csv.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace sostra::cli {

namespace {

// libcsv grows the buffer of the field being read by this much at a time, and never beyond
// the limit: a longer field makes csv_parse stop with CSV_ENOMEM.
constexpr std::size_t kBlocco = std::size_t{64} << 10;
constexpr std::size_t kMaxBufferCampo = kMaxByteRecord + kBlocco;

void* CresciBuffer(void* buffer, std::size_t byte) {
    if (byte > kMaxBufferCampo) {
        return nullptr;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): libcsv frees its buffer with free()
    return std::realloc(buffer, byte);
}

// No blank is trimmed: fields are taken exactly as written.
int NessunBlank(unsigned char /*c*/) {
    return 0;
}

// Line breaks inside a quoted field: CR LF, LF and a lone CR each end one line.
std::size_t Interruzioni(std::string_view testo) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        if (testo[i] == '\n' ||
            (testo[i] == '\r' && (i + 1 == testo.size() || testo[i + 1] != '\n'))) {
            ++n;
        }
    }
    return n;
}

std::string MiB(std::size_t byte) {
    return std::to_string(byte >> 20) + " MiB";
}

}  // namespace

struct LettoreLibcsv::Stato {
    csv_parser parser{};
    Gestore gestore;
    LettoreLibcsv* lettore = nullptr;

    // The record being read: its fields' bytes one after the other, and where each ends.
    std::string testo;
    std::vector<std::size_t> fini;
    std::vector<std::string_view> campi;

    std::size_t riga = 1;           // the line at which the parser stands after its last event
    std::size_t inizio_record = 1;  // the line on which the current record starts
    bool dopo_cr = false;           // the last event was a line end by CR, nothing since
    bool fermo = false;             // the handler, or an error, has stopped the reading

    void Ferma(std::size_t dove, std::string messaggio) {
        if (!fermo) {
            lettore->errore_ = ErroreCsv{dove, std::move(messaggio)};
        }
        fermo = true;
    }

    void Campo(const char* byte, std::size_t n) {
        if (fermo) {
            return;
        }
        const std::string_view campo(byte, n);
        if (fini.empty()) {
            inizio_record = riga;
        }
        dopo_cr = false;
        if (testo.size() + n + fini.size() + 1 > kMaxByteRecord) {
            Ferma(inizio_record, "la riga supera il limite di " + MiB(kMaxByteRecord));
            return;
        }
        if (fini.size() + 1 > kMaxCampiRecord) {
            Ferma(inizio_record,
                  "la riga supera il limite di " + std::to_string(kMaxCampiRecord) + " campi");
            return;
        }
        testo.append(campo);
        fini.push_back(testo.size());
        riga += Interruzioni(campo);
    }

    void FineRecord(int c) {
        if (fermo) {
            return;
        }
        if (fini.empty()) {
            // A line end without fields: the LF of a CR LF, or an empty line.
            if (c == CSV_LF && dopo_cr) {
                dopo_cr = false;
            } else {
                ++riga;
                dopo_cr = c == CSV_CR;
            }
            inizio_record = riga;
            return;
        }
        campi.clear();
        std::size_t da = 0;
        for (const std::size_t a : fini) {
            campi.emplace_back(testo.data() + da, a - da);
            da = a;
        }
        const RecordCsv record{campi, inizio_record};
        if (c >= 0) {
            ++riga;
        }
        dopo_cr = c == CSV_CR;
        inizio_record = riga;
        if (!gestore(record)) {
            fermo = true;
        }
        testo.clear();
        fini.clear();
    }

    // libcsv's callbacks.
    static void SuCampo(void* byte, std::size_t n, void* stato) {
        static_cast<Stato*>(stato)->Campo(static_cast<const char*>(byte), n);
    }
    static void SuFineRecord(int c, void* stato) { static_cast<Stato*>(stato)->FineRecord(c); }
};

LettoreLibcsv::LettoreLibcsv(char separatore, Gestore gestore) : s_(std::make_unique<Stato>()) {
    s_->gestore = std::move(gestore);
    s_->lettore = this;
    csv_init(&s_->parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
    csv_set_delim(&s_->parser, static_cast<unsigned char>(separatore));
    csv_set_space_func(&s_->parser, NessunBlank);
    csv_set_realloc_func(&s_->parser, CresciBuffer);
    csv_set_blk_size(&s_->parser, kBlocco);
}

LettoreLibcsv::~LettoreLibcsv() {
    csv_free(&s_->parser);
}

bool LettoreLibcsv::Alimenta(std::string_view byte) {
    if (s_->fermo) {
        return false;
    }
    const std::size_t letti = csv_parse(&s_->parser, byte.data(), byte.size(), Stato::SuCampo,
                                        Stato::SuFineRecord, s_.get());
    if (s_->fermo) {
        return false;
    }
    if (letti < byte.size()) {
        csv_parser& p = s_->parser;
        const std::string_view aperto(reinterpret_cast<const char*>(p.entry_buf), p.entry_pos);
        if (csv_error(&p) == CSV_EPARSE) {
            s_->Ferma(s_->riga + Interruzioni(aperto),
                      "virgolette fuori posto: un campo che contiene virgolette va racchiuso tra "
                      "virgolette, con quelle interne raddoppiate");
        } else if (p.quoted != 0) {
            s_->Ferma(s_->riga, "un campo tra virgolette supera il limite di " +
                                    MiB(kMaxByteRecord) + ": manca la virgoletta di chiusura?");
        } else {
            s_->Ferma(s_->riga, "un campo supera il limite di " + MiB(kMaxByteRecord));
        }
        return false;
    }
    return true;
}

bool LettoreLibcsv::Fine() {
    if (s_->fermo) {
        return false;
    }
    if (csv_fini(&s_->parser, Stato::SuCampo, Stato::SuFineRecord, s_.get()) != 0) {
        s_->Ferma(
            s_->riga,
            "virgolette aperte e mai chiuse: il campo che inizia qui arriva alla fine del file");
        return false;
    }
    return !s_->fermo;
}

}  // namespace sostra::cli
