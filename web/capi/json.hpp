#pragma once

// JSON written straight into a string, for the page's replies. Every text is escaped so that
// the result is valid JSON whatever bytes it holds: quotes, backslashes and every control
// character are escaped, and a byte that is not part of well-formed UTF-8 becomes U+FFFD.

#include <string>
#include <string_view>
#include <vector>

namespace sostra::capi {

class ScrittoreJson {
  public:
    ScrittoreJson& Oggetto();
    ScrittoreJson& FineOggetto();
    ScrittoreJson& Lista();
    ScrittoreJson& FineLista();
    // The name of the next member of the object being written.
    ScrittoreJson& Chiave(std::string_view nome);
    ScrittoreJson& Testo(std::string_view testo);
    // Seventeen significant digits at most, in scientific form ("5.5e+01"), which read back
    // as the same double; null when it is not finite.
    ScrittoreJson& Numero(double numero);
    ScrittoreJson& Intero(unsigned long long numero);
    ScrittoreJson& Booleano(bool valore);
    ScrittoreJson& Nullo();

    std::string& Risultato() { return testo_; }

  private:
    void Valore();
    void Apri(char segno);

    std::string testo_;
    std::vector<bool> primo_;  // for each open object or list: whether no member is in it yet
    bool dopo_chiave_ = false;
};

// Appends `testo` as a JSON string, quotes included.
void AggiungiTestoJson(std::string& json, std::string_view testo);

}  // namespace sostra::capi
