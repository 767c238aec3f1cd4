/*
 * Builds CSV rows in one buffer. Campo and CampoSemplice put a separator before each field except
 * a row's first, and FineRiga ends the row. The bytes reach the destination through Scarica when
 * the buffer fills, after a row that passes one block, or when the caller asks. A failed write
 * sets guasto_, and after that nothing more is written.
 */
#include "scrittore_csv.hpp"

#include <cstring>

namespace sostra::cli {

namespace {

// The buffer is handed to the destination when it holds this much.
constexpr std::size_t kBlocco = std::size_t{64} << 10;

}  // namespace

ScrittoreCsv::ScrittoreCsv(Destinazione& destinazione, char separatore, std::string_view fine_riga)
    : destinazione_(destinazione),
      separatore_(separatore),
      fine_riga_(fine_riga),
      buffer_(2 * kBlocco) {
    for (const char c : {separatore, '"', '\r', '\n'}) {
        da_quotare_[static_cast<unsigned char>(c)] = true;
    }
}

bool ScrittoreCsv::RichiedeVirgolette(std::string_view testo) const {
    bool quotare = false;
    for (const char c : testo) {
        quotare = quotare || da_quotare_[static_cast<unsigned char>(c)];
    }
    return quotare;
}

bool ScrittoreCsv::Spazio(std::size_t byte) {
    // E.g. 100000 bytes used of 131072 and 40000 more: the buffer is handed over first. 200000
    // bytes never fit, even then.
    if (usati_ + byte > buffer_.size()) {
        Scarica();
    }
    return byte <= buffer_.size();
}

void ScrittoreCsv::Separa() {
    if (!inizio_riga_) {
        // One byte always fits once the buffer is handed over, so the result is not needed.
        Spazio(1);
        buffer_[usati_++] = separatore_;
    }
    inizio_riga_ = false;
}

void ScrittoreCsv::Grezzo(std::string_view byte) {
    if (Spazio(byte.size())) {
        std::memcpy(buffer_.data() + usati_, byte.data(), byte.size());
        usati_ += byte.size();
    } else if (Scarica() && !guasto_) {
        guasto_ = !destinazione_.Scrivi(byte);
    }
}

void ScrittoreCsv::CampoSemplice(std::string_view testo) {
    Separa();
    Grezzo(testo);
}

void ScrittoreCsv::Campo(std::string_view testo) {
    Separa();
    // Copied and checked in one pass; quoted afresh in the rare case that it must be.
    if (Spazio(testo.size())) {
        char* const inizio = buffer_.data() + usati_;
        char* fuori = inizio;
        bool quotare = false;
        for (const char c : testo) {
            quotare = quotare || da_quotare_[static_cast<unsigned char>(c)];
            *fuori++ = c;
        }
        // When quoting is needed, the copy stays uncounted in usati_, and Quotato writes over it.
        if (!quotare) {
            usati_ += testo.size();
            return;
        }
    } else if (!RichiedeVirgolette(testo)) {
        Grezzo(testo);
        return;
    }
    Quotato(testo);
}

void ScrittoreCsv::Quotato(std::string_view testo) {
    std::string quotato;
    // Two more bytes for the quotes; each inner quote is doubled, so a"b becomes "a""b".
    quotato.reserve(testo.size() + 2);
    quotato.push_back('"');
    for (const char c : testo) {
        if (c == '"') {
            quotato.push_back('"');
        }
        quotato.push_back(c);
    }
    quotato.push_back('"');
    Grezzo(quotato);
}

void ScrittoreCsv::FineRiga() {
    Grezzo(fine_riga_);
    inizio_riga_ = true;
    // Flushing only at a row's end, once past one block, hands the destination whole rows in large
    // writes.
    if (usati_ >= kBlocco) {
        Scarica();
    }
}

bool ScrittoreCsv::Scarica() {
    if (usati_ > 0 && !guasto_) {
        guasto_ = !destinazione_.Scrivi(std::string_view(buffer_.data(), usati_));
    }
    // The buffer is emptied even on failure, so bytes written after a failure are dropped, not
    // kept.
    usati_ = 0;
    return !guasto_;
}

}  // namespace sostra::cli
