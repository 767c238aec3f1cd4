#pragma once

// The encodings in which spreadsheets save CSV: UTF-8, with or without a byte-order mark, and
// Windows-1252, the code page of "CSV (delimitato dal separatore di elenco)" in Excel on an
// Italian Windows. The work itself is done on UTF-8; Windows-1252 is decoded on the way in
// and encoded again on the way out.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "scrittore_csv.hpp"

namespace sostra::cli {

enum class Codifica { Utf8, Utf8Bom, Windows1252 };

// The encoding by its name on the command line (utf-8, utf-8-bom, windows-1252), case ignored.
std::optional<Codifica> CodificaDaNome(std::string_view nome);
std::string_view NomeCodifica(Codifica codifica);

// What a run says of an input whose encoding it found, after the input's name: nothing for
// UTF-8, which is what is expected; that a file read as Windows-1252 was not UTF-8, since its
// output is written in the same encoding.
std::string_view AvvisoCodificaRilevata(Codifica codifica);

// Appends the Windows-1252 bytes to `utf8`, decoded. Every byte decodes: the five that the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same
// number, as Windows itself reads them, so that encoding the text again gives the same bytes.
void DecodificaWindows1252(std::string_view byte, std::string& utf8);

// The Windows-1252 byte of a code point, or nothing. The no-break spaces of other widths
// (U+2007, U+202F: the thousands separator of French figures) give the no-break space 0xA0,
// which is what Windows writes for them.
std::optional<unsigned char> ByteWindows1252(char32_t punto);

// Whether every character of the UTF-8 text has a Windows-1252 byte.
bool RappresentabileInWindows1252(std::string_view utf8);

// Writes UTF-8 text to another destination in Windows-1252. A character that the code page
// does not have, and a byte that is not UTF-8, become one "?" each, as Windows writes them;
// the pieces may cut a character anywhere (a start of one left at the very end is not written:
// the pipeline writes only whole characters).
class DestinazioneWindows1252 : public Destinazione {
  public:
    explicit DestinazioneWindows1252(Destinazione& destinazione) : destinazione_(destinazione) {}
    bool Scrivi(std::string_view byte) override;
    // The characters written as "?" so far.
    std::size_t Sostituiti() const { return sostituiti_; }

  private:
    Destinazione& destinazione_;
    std::string sospesi_;  // the start of a character whose rest is in the next piece
    std::string uscita_;
    std::size_t sostituiti_ = 0;
};

}  // namespace sostra::cli
