#include "lettore_csv.hpp"

#include <cstring>
#include <utility>

namespace sostra::cli {

namespace {

std::string MiB(std::size_t byte) {
    return std::to_string(byte >> 20) + " MiB";
}

}  // namespace

LettoreCsv::LettoreCsv(char separatore, Gestore gestore)
    : separatore_(separatore), gestore_(std::move(gestore)) {
    classe_[static_cast<unsigned char>(separatore)] = kSeparatore;
    classe_['"'] = kVirgoletta;
    classe_['\r'] = kCr;
    classe_['\n'] = kLf;
}

void LettoreCsv::Ferma(std::size_t riga, std::string messaggio) {
    if (!fermo_) {
        errore_ = ErroreCsv{riga, std::move(messaggio)};
    }
    fermo_ = true;
}

void LettoreCsv::Aggiungi(const char* da, const char* a) {
    const auto n = static_cast<std::size_t>(a - da);
    if (testo_.size() + n + fini_.size() + 1 > kMaxByteRecord) {
        if (fase_ == Fase::Virgolette) {
            Ferma(inizio_campo_, "un campo tra virgolette supera il limite di " +
                                     MiB(kMaxByteRecord) + ": manca la virgoletta di chiusura?");
        } else {
            Ferma(inizio_record_, "la riga supera il limite di " + MiB(kMaxByteRecord));
        }
        return;
    }
    testo_.append(da, n);
}

// Line ends inside a quoted field: CR LF, LF and a lone CR each end one line.
void LettoreCsv::ContaRighe(const char* da, const char* a) {
    for (const char* p = da; p < a; ++p) {
        if (*p == '\r') {
            ++riga_;
            dopo_cr_ = true;
        } else {
            if (*p == '\n' && !dopo_cr_) {
                ++riga_;
            }
            dopo_cr_ = false;
        }
    }
}

void LettoreCsv::ChiudiCampo() {
    if (fini_.size() + 1 > kMaxCampiRecord) {
        Ferma(inizio_record_, "la riga ha più di " + std::to_string(kMaxCampiRecord) + " campi");
        return;
    }
    fini_.push_back(testo_.size());
}

void LettoreCsv::ChiudiRecord(int fine) {
    if (fermo_) {
        return;
    }
    campi_.clear();
    std::size_t da = 0;
    for (const std::size_t a : fini_) {
        campi_.emplace_back(testo_.data() + da, a - da);
        da = a;
    }
    const RecordCsv record{campi_, inizio_record_};
    if (fine >= 0) {
        ++riga_;
    }
    dopo_cr_ = fine == '\r';
    fase_ = Fase::InizioRiga;
    if (!gestore_(record)) {
        fermo_ = true;
    }
    testo_.clear();
    fini_.clear();
}

bool LettoreCsv::Alimenta(std::string_view byte) {
    const char* p = byte.data();
    const char* const fine = p + byte.size();
    while (p < fine && !fermo_) {
        switch (fase_) {
            case Fase::InizioRiga:
                // Line ends before a record are empty lines: counted, and skipped.
                if (*p == '\n') {
                    riga_ += dopo_cr_ ? 0 : 1;
                    dopo_cr_ = false;
                    ++p;
                    continue;
                }
                if (*p == '\r') {
                    ++riga_;
                    dopo_cr_ = true;
                    ++p;
                    continue;
                }
                dopo_cr_ = false;
                inizio_record_ = riga_;
                fase_ = Fase::InizioCampo;
                [[fallthrough]];
            case Fase::InizioCampo:
                inizio_campo_ = riga_;
                if (*p == '"') {
                    fase_ = Fase::Virgolette;
                    ++p;
                } else if (*p == '\r' || *p == '\n') {
                    ChiudiCampo();  // an empty last field, after a separator
                    ChiudiRecord(static_cast<unsigned char>(*p++));
                } else {
                    fase_ = Fase::Semplice;
                }
                continue;
            case Fase::Semplice: {
                const char* q = p;
                while (q < fine && classe_[static_cast<unsigned char>(*q)] == kTesto) {
                    ++q;
                }
                Aggiungi(p, q);
                p = q;
                if (p == fine || fermo_) {
                    continue;
                }
                switch (classe_[static_cast<unsigned char>(*p)]) {
                    case kSeparatore:
                        ChiudiCampo();
                        fase_ = Fase::InizioCampo;
                        ++p;
                        break;
                    case kVirgoletta:
                        Ferma(riga_,
                              "virgolette fuori posto: un campo che contiene virgolette va "
                              "racchiuso tra virgolette, con quelle interne raddoppiate");
                        break;
                    default:
                        ChiudiCampo();
                        ChiudiRecord(static_cast<unsigned char>(*p++));
                        break;
                }
                continue;
            }
            case Fase::Virgolette: {
                const auto* q = static_cast<const char*>(
                    std::memchr(p, '"', static_cast<std::size_t>(fine - p)));
                const char* a = q != nullptr ? q : fine;
                ContaRighe(p, a);
                Aggiungi(p, a);
                p = a;
                if (q != nullptr) {
                    dopo_cr_ = false;
                    fase_ = Fase::DopoVirgoletta;
                    ++p;
                }
                continue;
            }
            case Fase::DopoVirgoletta:
                switch (classe_[static_cast<unsigned char>(*p)]) {
                    case kVirgoletta:  // a doubled quote: one quote of the text
                        Aggiungi(p, p + 1);
                        dopo_cr_ = false;
                        fase_ = Fase::Virgolette;
                        ++p;
                        break;
                    case kSeparatore:
                        ChiudiCampo();
                        fase_ = Fase::InizioCampo;
                        ++p;
                        break;
                    case kCr:
                    case kLf:
                        ChiudiCampo();
                        ChiudiRecord(static_cast<unsigned char>(*p++));
                        break;
                    default:
                        Ferma(riga_,
                              "virgolette fuori posto: dopo la virgoletta che chiude un campo "
                              "deve venire il separatore o la fine della riga");
                        break;
                }
                continue;
        }
    }
    return !fermo_;
}

bool LettoreCsv::Fine() {
    if (fermo_) {
        return false;
    }
    switch (fase_) {
        case Fase::InizioRiga:
            break;
        case Fase::Virgolette:
            Ferma(inizio_campo_,
                  "virgolette aperte e mai chiuse: il campo che inizia qui arriva alla fine del "
                  "file");
            break;
        case Fase::InizioCampo:
        case Fase::Semplice:
        case Fase::DopoVirgoletta:
            ChiudiCampo();
            ChiudiRecord(-1);
            break;
    }
    return !fermo_;
}

}  // namespace sostra::cli
