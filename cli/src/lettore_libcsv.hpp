#pragma once

// The same reader as LettoreCsv, over Debian's libcsv in strict mode (no blank trimmed, every
// line end reported). The tool itself reads with LettoreCsv, which bench/cli measures at a
// fraction of this one's time; this one stays as the reference that the tests and the fuzz
// target hold LettoreCsv to, record for record and line for line.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lettore_csv.hpp"

namespace sostra::cli {

class LettoreLibcsv {
  public:
    using Gestore = LettoreCsv::Gestore;

    LettoreLibcsv(char separatore, Gestore gestore);
    ~LettoreLibcsv();
    LettoreLibcsv(const LettoreLibcsv&) = delete;
    LettoreLibcsv& operator=(const LettoreLibcsv&) = delete;
    LettoreLibcsv(LettoreLibcsv&&) = delete;
    LettoreLibcsv& operator=(LettoreLibcsv&&) = delete;

    // The next bytes of the input, in any pieces. False once the reading has stopped.
    bool Alimenta(std::string_view byte);
    // The end of the input: the last record may lack its line end. False if the reading stops.
    bool Fine();

    // Set when the input is not CSV as above; the reading has stopped there.
    const std::optional<ErroreCsv>& Errore() const { return errore_; }

  private:
    struct Stato;
    std::unique_ptr<Stato> s_;
    std::optional<ErroreCsv> errore_;
};

}  // namespace sostra::cli
