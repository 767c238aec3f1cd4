/*
 * Parses CSV as a state machine that can be fed in pieces of any size. Alimenta dispatches on
 * fase_ to one phase function at a time; each phase consumes bytes and returns where to resume, so
 * a record split across calls carries on in the next call. Field bytes pile up in testo_, with
 * each field's end offset in fini_. ChiudiRecord slices them into views in campi_, hands them to
 * the handler and clears them. riga_ and dopo_cr_ carry the line count across pieces, and Ferma
 * keeps the first error and sets fermo_, which every later step checks.
 */
#include "lettore_csv.hpp"

#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace sostra::cli {

namespace {

// Whole mebibytes, rounded down: 4 << 20 bytes gives "4 MiB".
std::string MiB(std::size_t byte) {
    return std::to_string(byte >> 20) + " MiB";
}

}  // namespace

// The first byte from `p` that is the separator, a quote, a CR or a LF; `fine` if none is.
const char* LettoreCsv::Speciale(const char* p, const char* fine) const {
#if defined(__SSE2__)
    // Sixteen bytes at a time: most fields are short, but a file is mostly plain text.
    const __m128i separatore = _mm_set1_epi8(separatore_);
    const __m128i virgoletta = _mm_set1_epi8('"');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // Only complete sixteen-byte blocks are loaded, so no load reads past fine; the shorter tail
    // is left to the byte loop below.
    while (fine - p >= 16) {
        const __m128i blocco = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i trovati = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(blocco, separatore), _mm_cmpeq_epi8(blocco, virgoletta)),
            _mm_or_si128(_mm_cmpeq_epi8(blocco, cr), _mm_cmpeq_epi8(blocco, lf)));
        // One bit per byte that matched, and the lowest set bit is the first special byte: a mask
        // of 0b1000 answers p + 3.
        const int maschera = _mm_movemask_epi8(trovati);
        if (maschera != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(maschera));
        }
        p += 16;
    }
#elif defined(__wasm_simd128__)
    // The same sixteen bytes at a time in WebAssembly's SIMD, where the page is built with it.
    const v128_t separatore = wasm_i8x16_splat(separatore_);
    const v128_t virgoletta = wasm_i8x16_splat('"');
    const v128_t cr = wasm_i8x16_splat('\r');
    const v128_t lf = wasm_i8x16_splat('\n');
    while (fine - p >= 16) {
        const v128_t blocco = wasm_v128_load(p);
        const v128_t trovati = wasm_v128_or(
            wasm_v128_or(wasm_i8x16_eq(blocco, separatore), wasm_i8x16_eq(blocco, virgoletta)),
            wasm_v128_or(wasm_i8x16_eq(blocco, cr), wasm_i8x16_eq(blocco, lf)));
        const std::uint32_t maschera = wasm_i8x16_bitmask(trovati);
        if (maschera != 0) {
            return p + __builtin_ctz(maschera);
        }
        p += 16;
    }
#endif
    // The tail under sixteen bytes, or the whole range without SIMD, goes through the class table.
    // The table marks the same four bytes as the vector compare.
    while (p < fine && classe_[static_cast<unsigned char>(*p)] == kTesto) {
        ++p;
    }
    return p;
}

// classe_ starts as all kTesto. The quote, CR and LF are set after the separator, so they keep
// their own class if the separator is one of them.
LettoreCsv::LettoreCsv(char separatore, Gestore gestore)
    : separatore_(separatore), gestore_(std::move(gestore)) {
    classe_[static_cast<unsigned char>(separatore)] = kSeparatore;
    classe_['"'] = kVirgoletta;
    classe_['\r'] = kCr;
    classe_['\n'] = kLf;
}

// Only the first error is kept, so its line stays the place where the reading first failed.
void LettoreCsv::Ferma(std::size_t riga, std::string messaggio) {
    if (!fermo_) {
        errore_ = ErroreCsv{riga, std::move(messaggio)};
    }
    fermo_ = true;
}

void LettoreCsv::Aggiungi(const char* da, const char* a) {
    const auto n = static_cast<std::size_t>(a - da);
    // The budget counts one byte per field besides the text, including the field now being read.
    // With 3 fields closed and 100 bytes kept, n more bytes fit only if 100 + n + 4 stays within
    // kMaxByteRecord.
    if (testo_.size() + n + fini_.size() + 1 > kMaxByteRecord) {
        // Inside quotes, the error points at the line where the quoted field opened, because the
        // message asks whether its closing quote is missing.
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
    // dopo_cr_ survives between calls, so a CR that ends one piece and an LF that starts the next
    // count as one line. "a\r\nb" adds 1.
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
    // The field that would go past kMaxCampiRecord stops the reading, and the error names the
    // record's first line.
    if (fini_.size() + 1 > kMaxCampiRecord) {
        Ferma(inizio_record_,
              "la riga supera il limite di " + std::to_string(kMaxCampiRecord) + " campi");
        return;
    }
    fini_.push_back(testo_.size());
}

// fine is the byte that ended the record (CR or LF), or -1 at the end of input, where no line is
// added.
void LettoreCsv::ChiudiRecord(int fine) {
    if (fermo_) {
        return;
    }
    // The views in campi_ point into testo_, so they are valid only until the clear() after the
    // handler returns.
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
    // A CR that ends the record makes a following LF count nothing in InizioRiga, so CR LF is one
    // line.
    dopo_cr_ = fine == '\r';
    fase_ = Fase::InizioRiga;
    // A stop asked by the handler sets fermo_ without errore_. This is how a caller tells a
    // deliberate stop from malformed input.
    if (!gestore_(record)) {
        fermo_ = true;
    }
    testo_.clear();
    fini_.clear();
}

// Line ends before a record are empty lines: counted, and skipped.
const char* LettoreCsv::InizioRiga(const char* p) {
    if (*p == '\n') {
        riga_ += dopo_cr_ ? 0 : 1;
        dopo_cr_ = false;
        return p + 1;
    }
    if (*p == '\r') {
        ++riga_;
        dopo_cr_ = true;
        return p + 1;
    }
    dopo_cr_ = false;
    // The first byte that is not a line end starts a record on the current line. It is not
    // consumed here.
    inizio_record_ = riga_;
    fase_ = Fase::InizioCampo;
    return p;
}

// A separator right at the start of a field goes on to Semplice, which finds it at once and closes
// an empty field.
const char* LettoreCsv::InizioCampo(const char* p) {
    inizio_campo_ = riga_;
    if (*p == '"') {
        fase_ = Fase::Virgolette;
        return p + 1;
    }
    if (*p == '\r' || *p == '\n') {
        ChiudiCampo();  // an empty last field, after a separator
        ChiudiRecord(static_cast<unsigned char>(*p));
        return p + 1;
    }
    fase_ = Fase::Semplice;
    return p;
}

const char* LettoreCsv::Semplice(const char* p, const char* fine) {
    const char* q = Speciale(p, fine);
    Aggiungi(p, q);
    // When q reaches fine, the piece ended inside a field: the phase stays Semplice, and the next
    // piece continues the same field.
    if (q == fine || fermo_) {
        return q;
    }
    switch (classe_[static_cast<unsigned char>(*q)]) {
        case kSeparatore:
            ChiudiCampo();
            fase_ = Fase::InizioCampo;
            return q + 1;
        // A quote inside an unquoted field does not advance p; fermo_ ends the loop in Alimenta.
        case kVirgoletta:
            Ferma(riga_,
                  "virgolette fuori posto: un campo che contiene virgolette va racchiuso tra "
                  "virgolette, con quelle interne raddoppiate");
            return q;
        default:
            ChiudiCampo();
            ChiudiRecord(static_cast<unsigned char>(*q));
            return q + 1;
    }
}

// Everything up to the next quote is field text, line ends included. With no quote in the piece,
// all of it is kept and the phase stays Virgolette.
const char* LettoreCsv::Virgolette(const char* p, const char* fine) {
    const auto* q =
        static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(fine - p)));
    const char* a = q != nullptr ? q : fine;
    ContaRighe(p, a);
    Aggiungi(p, a);
    if (q == nullptr) {
        return fine;
    }
    // A quote stands between a CR before it and any LF after a doubled quote, so those are two
    // line ends, not one CR LF.
    dopo_cr_ = false;
    fase_ = Fase::DopoVirgoletta;
    return q + 1;
}

// Decides what the quote just read was: half of a doubled quote, a closing quote followed by a
// separator or line end, or a fault. A piece that ends right after the quote simply waits here for
// the next byte.
const char* LettoreCsv::DopoVirgoletta(const char* p) {
    switch (classe_[static_cast<unsigned char>(*p)]) {
        case kVirgoletta:  // a doubled quote: one quote of the text
            Aggiungi(p, p + 1);
            fase_ = Fase::Virgolette;
            return p + 1;
        case kSeparatore:
            ChiudiCampo();
            fase_ = Fase::InizioCampo;
            return p + 1;
        case kCr:
        case kLf:
            ChiudiCampo();
            ChiudiRecord(static_cast<unsigned char>(*p));
            return p + 1;
        case kTesto:
            break;
    }
    Ferma(riga_,
          "virgolette fuori posto: dopo la virgoletta che chiude un campo deve venire il "
          "separatore o la fine della riga");
    return p;
}

// A phase returns p unchanged only when handing over (InizioRiga to InizioCampo to Semplice) or
// after Ferma. So every pass either moves forward or stops the loop.
bool LettoreCsv::Alimenta(std::string_view byte) {
    const char* p = byte.data();
    const char* const fine = p + byte.size();
    while (p < fine && !fermo_) {
        switch (fase_) {
            case Fase::InizioRiga:
                p = InizioRiga(p);
                break;
            case Fase::InizioCampo:
                p = InizioCampo(p);
                break;
            case Fase::Semplice:
                p = Semplice(p, fine);
                break;
            case Fase::Virgolette:
                p = Virgolette(p, fine);
                break;
            case Fase::DopoVirgoletta:
                p = DopoVirgoletta(p);
                break;
        }
    }
    return !fermo_;
}

// A record cut short without a line end is closed with -1, so riga_ stays put. After "a," the last
// field closes empty, giving "a" and "". An open quote is the only fault found here.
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
