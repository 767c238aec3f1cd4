#pragma once

// The replies of the check's functions, as JSON texts: the same figures, verdicts and messages
// as the windows show, since they come from the same core.

#include <cstdint>
#include <string>

namespace sostra::capi {

// {"ok":true} or {"ok":false,"campo":"AltzSez","messaggio":"…"}: the first empty field.
std::string RispostaControlla(const std::uint8_t* in, std::uint32_t n);
// {"ok":true,"esito":{…}} or {"ok":false,"campo":…|null,"messaggio":"…"}.
std::string RispostaVerifica(const std::uint8_t* in, std::uint32_t n);
// The report: name, verdicts, chapters, notes, figures and the drawing.
std::string RispostaRelazione(const std::uint8_t* in, std::uint32_t n);
// incognita: 0 NumFer, 1 AltzSez, 2 LatoQuadrato.
std::string RispostaControllaProgetto(const std::uint8_t* in, std::uint32_t n,
                                      std::uint32_t incognita);
std::string RispostaProgetto(const std::uint8_t* in, std::uint32_t n, std::uint32_t incognita);

// {"ok":false,"campo":null,"messaggio":…}: a request refused before any check.
std::string RispostaRifiutata(const std::string& messaggio);

}  // namespace sostra::capi
