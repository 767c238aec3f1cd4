#pragma once

// The encoding of an input as its bytes show it, whatever the pieces it comes in: a byte-order
// mark at the start settles it at once; otherwise the text is UTF-8 if it is well formed to
// its end, and Windows-1252 from its first byte that is not. A UTF-16 mark gives UTF-8, for the
// work to refuse the file by name.

#include <optional>
#include <string>
#include <string_view>

#include "codifica.hpp"
#include "utf8.hpp"

namespace sostra::cli {

class RilevaCodifica {
  public:
    void Aggiungi(std::string_view pezzo);
    // What the first bytes settle (a byte-order mark), once there are enough of them.
    std::optional<Codifica> DallInizio() const;
    // The encoding, once the bytes so far settle it: by the start, or by a byte not UTF-8.
    std::optional<Codifica> Decisa() const;
    // At the end of the input: the encoding of the whole of it.
    Codifica Fine() const;

  private:
    std::string inizio_;  // the first bytes, as many as a byte-order mark has
    ControlloUtf8 controllo_;
};

}  // namespace sostra::cli
