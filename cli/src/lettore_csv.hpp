#pragma once

// A streaming reader of CSV as RFC 4180 describes it: fields separated by one byte, quoted
// fields with doubled quotes and line breaks inside them, records ended by CR LF, LF or a lone
// CR. Strict: a quote inside an unquoted field, anything but a separator or a line end after a
// closing quote, and a quote left open at the end are errors. No blank is trimmed. It keeps
// one record at a time, never the file, and counts the lines so that every error can name
// where it stands. (LettoreLibcsv reads the same way over libcsv, the tests' reference.)

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sostra::cli {

// What the reader holds at most of one record, so that memory stays bounded whatever the
// input: its text (the bytes of its fields, one more for each field) and its fields.
inline constexpr std::size_t kMaxByteRecord = std::size_t{4} << 20;  // 4 MiB
inline constexpr std::size_t kMaxCampiRecord = 16384;                // the columns of a spreadsheet

struct RecordCsv {
    std::span<const std::string_view> campi;  // valid only during the call that receives it
    std::size_t riga = 0;                     // the line on which the record starts, from 1
};

struct ErroreCsv {
    std::size_t riga = 0;   // the line where the fault stands, from 1
    std::string messaggio;  // Italian, without the line
};

class LettoreCsv {
  public:
    // Receives each record in order; answering false stops the reading (Alimenta and Fine
    // then answer false, without an error of the reader's own). Lines without any character
    // are no records: they are skipped, and counted.
    using Gestore = std::function<bool(const RecordCsv&)>;

    LettoreCsv(char separatore, Gestore gestore);

    // The next bytes of the input, in any pieces. False once the reading has stopped.
    bool Alimenta(std::string_view byte);
    // The end of the input: the last record may lack its line end. False if the reading stops.
    bool Fine();

    // Set when the input is not CSV as above; the reading has stopped there.
    const std::optional<ErroreCsv>& Errore() const { return errore_; }

  private:
    enum class Fase : std::uint8_t {
        InizioRiga,
        InizioCampo,
        Semplice,
        Virgolette,
        DopoVirgoletta
    };
    enum Classe : std::uint8_t { kTesto, kSeparatore, kVirgoletta, kCr, kLf };

    // Each phase reads from `p` and answers where the reading goes on.
    const char* InizioRiga(const char* p);
    const char* InizioCampo(const char* p);
    const char* Semplice(const char* p, const char* fine);
    const char* Virgolette(const char* p, const char* fine);
    const char* DopoVirgoletta(const char* p);
    const char* Speciale(const char* p, const char* fine) const;
    void Aggiungi(const char* da, const char* a);
    void ContaRighe(const char* da, const char* a);
    void ChiudiCampo();
    void ChiudiRecord(int fine);
    void Ferma(std::size_t riga, std::string messaggio);

    // Read only by the sixteen-byte search; the byte loop goes by classe_.
    [[maybe_unused]] char separatore_;
    Gestore gestore_;
    std::array<Classe, 256> classe_{};
    Fase fase_ = Fase::InizioRiga;

    // The record being read: its fields' bytes one after the other, and where each ends.
    std::string testo_;
    std::vector<std::size_t> fini_;
    std::vector<std::string_view> campi_;

    std::size_t riga_ = 1;           // the line at which the reading stands
    std::size_t inizio_record_ = 1;  // the line on which the current record starts
    std::size_t inizio_campo_ = 1;   // the line on which the current field starts
    bool dopo_cr_ = false;           // the last byte was a CR that ended a line
    bool fermo_ = false;
    std::optional<ErroreCsv> errore_;
};

}  // namespace sostra::cli
