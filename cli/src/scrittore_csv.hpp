#pragma once

// Writes CSV as RFC 4180 describes it, quoting a field only where it must: when it holds the
// separator, a quote, a CR or a LF. The bytes go out in blocks to a destination.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sostra::cli {

// Where the bytes go: standard output, a file, or memory in the tests.
class Destinazione {
  public:
    Destinazione() = default;
    virtual ~Destinazione() = default;
    Destinazione(const Destinazione&) = delete;
    Destinazione& operator=(const Destinazione&) = delete;
    Destinazione(Destinazione&&) = delete;
    Destinazione& operator=(Destinazione&&) = delete;

    // False when the bytes could not all be written.
    virtual bool Scrivi(std::string_view byte) = 0;
};

class ScrittoreCsv {
  public:
    ScrittoreCsv(Destinazione& destinazione, char separatore, std::string_view fine_riga);
    ~ScrittoreCsv() = default;
    ScrittoreCsv(const ScrittoreCsv&) = delete;
    ScrittoreCsv& operator=(const ScrittoreCsv&) = delete;
    ScrittoreCsv(ScrittoreCsv&&) = delete;
    ScrittoreCsv& operator=(ScrittoreCsv&&) = delete;

    // Bytes as they are, outside any field (a byte-order mark).
    void Grezzo(std::string_view byte);
    // The next field of the current row.
    void Campo(std::string_view testo);
    // The next field, which the caller knows needs no quotes (see RichiedeVirgolette).
    void CampoSemplice(std::string_view testo);
    // Whether the text must be quoted: it holds the separator, a quote, a CR or a LF.
    bool RichiedeVirgolette(std::string_view testo) const;
    // Ends the current row with the line end.
    void FineRiga();
    // Hands what is kept to the destination. False once any write has failed.
    bool Scarica();
    bool Guasto() const { return guasto_; }

  private:
    // Room for `byte` more bytes in the buffer, handing it over first if need be; false when
    // even an empty buffer cannot hold them.
    bool Spazio(std::size_t byte);
    void Separa();
    void Quotato(std::string_view testo);

    Destinazione& destinazione_;
    char separatore_;
    std::string fine_riga_;
    std::array<bool, 256> da_quotare_{};
    std::vector<char> buffer_;
    std::size_t usati_ = 0;
    bool inizio_riga_ = true;
    bool guasto_ = false;
};

}  // namespace sostra::cli
