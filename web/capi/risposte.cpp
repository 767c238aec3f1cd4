/*
 * Builds the page's JSON replies for each kind of request: the frame is read with
 * LeggiRichiestaVerifica, the core's check, report or design runs on it, and the result or its
 * error goes out through ScrittoreJson. Every reply carries "ok". A refusal of the request itself
 * has "campo":null and the reason, while an error of the inputs names its field. The design entry
 * points first map the unknown's number, 0 to 2, to an Incognita and refuse any other value before
 * reading the request.
 */
#include "risposte.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "disegno_json.hpp"
#include "elaborazione.hpp"
#include "json.hpp"
#include "richiesta.hpp"
#include "sostra/core.hpp"
#include "sostra/progetto.hpp"
#include "sostra/relazione.hpp"
#include "verifica_riga.hpp"

namespace sostra::capi {

namespace {

using cli::TestoCampo;

// Campo's value indexes the batch tool's input columns, so a field bears the same name as its CSV
// column; this holds only while Campo's order matches kColonneIngresso's.
std::string_view NomeCampo(Campo campo) {
    return cli::kColonneIngresso[static_cast<std::size_t>(campo)];
}

// Writes {"ok":false,"campo":name or null,"messaggio":…}.
std::string Errore(std::optional<Campo> campo, std::string_view messaggio) {
    ScrittoreJson json;
    json.Oggetto().Chiave("ok").Booleano(false).Chiave("campo");
    if (campo) {
        json.Testo(NomeCampo(*campo));
    } else {
        json.Nullo();
    }
    json.Chiave("messaggio").Testo(messaggio).FineOggetto();
    return std::move(json.Risultato());
}

// An error of the inputs keeps the field that the core blames.
std::string Errore(const ErroreVerifica& errore) {
    return Errore(errore.campo, errore.messaggio);
}

// The eight results go out as texts, not numbers.
void ScriviEsito(ScrittoreJson& json, const EsitoVerifica& esito) {
    json.Oggetto()
        .Chiave("AreaFer")
        .Testo(esito.AreaFer)
        .Chiave("AreaCls")
        .Testo(esito.AreaCls)
        .Chiave("TensAmFer")
        .Testo(esito.TensAmFer)
        .Chiave("TensAmCls")
        .Testo(esito.TensAmCls)
        .Chiave("TensEfFer")
        .Testo(esito.TensEfFer)
        .Chiave("TensEfCls")
        .Testo(esito.TensEfCls)
        .Chiave("VerCls")
        .Testo(esito.VerCls)
        .Chiave("VerFer")
        .Testo(esito.VerFer)
        .FineOggetto();
}

void ScriviRighe(ScrittoreJson& json, const std::vector<RigaRelazione>& righe) {
    json.Lista();
    for (const RigaRelazione& riga : righe) {
        json.Oggetto()
            .Chiave("descrizione")
            .Testo(riga.descrizione)
            .Chiave("simbolo")
            .Testo(riga.simbolo)
            .Chiave("formula")
            .Testo(riga.formula)
            .Chiave("valore")
            .Testo(riga.valore)
            .Chiave("unita")
            .Testo(riga.unita)
            .FineOggetto();
    }
    json.FineLista();
}

// The figures go out as numbers in scientific form; any that is not finite becomes null.
void ScriviFigure(ScrittoreJson& json, const FigureRelazione& f) {
    json.Oggetto()
        .Chiave("base")
        .Numero(f.base)
        .Chiave("altezza")
        .Numero(f.altezza)
        .Chiave("numero")
        .Numero(f.numero)
        .Chiave("diametro")
        .Numero(f.diametro)
        .Chiave("sforzo")
        .Numero(f.sforzo)
        .Chiave("forza")
        .Numero(f.forza)
        .Chiave("tens_am_cls")
        .Numero(f.tens_am_cls)
        .Chiave("tens_am_fer")
        .Numero(f.tens_am_fer)
        .Chiave("area_cls")
        .Numero(f.area_cls)
        .Chiave("area_fer")
        .Numero(f.area_fer)
        .Chiave("area_omogenea")
        .Numero(f.area_omogenea)
        .Chiave("tens_ef_cls")
        .Numero(f.tens_ef_cls)
        .Chiave("tens_ef_fer")
        .Numero(f.tens_ef_fer)
        .Chiave("uso_cls")
        .Numero(f.uso_cls)
        .Chiave("uso_fer")
        .Numero(f.uso_fer)
        .FineOggetto();
}

// The first empty field by the checks of the window, and its message.
template <typename Controlla>
std::string PrimoVuoto(const DatiPilastro& dati, Controlla controlla) {
    std::optional<Campo> vuoto;
    std::string messaggio;
    // The window's checks run with three callbacks: one reads a field's text from dati, one keeps
    // the message shown, and one keeps the field that the focus would move to. When several
    // messages are shown, the last one stays.
    const bool pieni = controlla([&dati](Campo campo) { return TestoCampo(dati, campo); },
                                 [&messaggio](const std::string& testo) { messaggio = testo; },
                                 [&vuoto](Campo campo) { vuoto = campo; });
    // All fields filled gives the fixed {"ok":true}; otherwise the error names the field the focus
    // moved to, or null when the check moved it nowhere.
    if (pieni) {
        return "{\"ok\":true}";
    }
    return Errore(vuoto, messaggio);
}

// The same numbering as the native tool's modes: ferri 0, altezza 1, lato 2.
std::optional<Incognita> IncognitaDa(std::uint32_t numero) {
    switch (numero) {
        case 0:
            return Incognita::NumFer;
        case 1:
            return Incognita::AltzSez;
        case 2:
            return Incognita::LatoQuadrato;
        default:
            return std::nullopt;
    }
}

// The reason lists the three accepted numbers.
std::string IncognitaSconosciuta(std::uint32_t numero) {
    return RispostaRifiutata("richiesta non valida: incognita " + std::to_string(numero) +
                             " sconosciuta (0 NumFer, 1 AltzSez, 2 lato del quadrato)");
}

}  // namespace

std::string RispostaRifiutata(const std::string& messaggio) {
    return Errore(std::nullopt, messaggio);
}

std::string RispostaControlla(const std::uint8_t* in, std::uint32_t n) {
    auto richiesta = LeggiRichiestaVerifica(in, n);
    if (const auto* rifiuto = std::get_if<std::string>(&richiesta)) {
        return RispostaRifiutata(*rifiuto);
    }
    // The desktop's own check of empty fields, so the page refuses the same inputs with the same
    // messages.
    return PrimoVuoto(
        std::get<RichiestaVerifica>(richiesta).dati,
        [](const LeggiCampo& leggi, const MostraMessaggio& mostra, const SpostaFocus& sposta) {
            return ControllaDati(leggi, mostra, sposta);
        });
}

std::string RispostaVerifica(const std::uint8_t* in, std::uint32_t n) {
    auto richiesta = LeggiRichiestaVerifica(in, n);
    if (const auto* rifiuto = std::get_if<std::string>(&richiesta)) {
        return RispostaRifiutata(*rifiuto);
    }
    const auto& r = std::get<RichiestaVerifica>(richiesta);
    // A failing calculation comes back as ErroreVerifica, and its field goes out by its column
    // name.
    const auto verifica = VerificaPilastro(r.dati, r.separatori);
    if (const auto* errore = std::get_if<ErroreVerifica>(&verifica)) {
        return Errore(*errore);
    }
    ScrittoreJson json;
    json.Oggetto().Chiave("ok").Booleano(true).Chiave("esito");
    ScriviEsito(json, std::get<EsitoVerifica>(verifica));
    json.FineOggetto();
    return std::move(json.Risultato());
}

std::string RispostaRelazione(const std::uint8_t* in, std::uint32_t n) {
    auto richiesta = LeggiRichiestaVerifica(in, n);
    if (const auto* rifiuto = std::get_if<std::string>(&richiesta)) {
        return RispostaRifiutata(*rifiuto);
    }
    const auto& r = std::get<RichiestaVerifica>(richiesta);
    const auto calcolo = RelazionePilastro(r.dati, r.separatori);
    if (const auto* errore = std::get_if<ErroreVerifica>(&calcolo)) {
        return Errore(*errore);
    }
    const auto& relazione = std::get<RelazioneVerifica>(calcolo);
    ScrittoreJson json;
    // Keys in order: ok, nome_sezione, esito, capitoli (each with a title and rows), note, figure,
    // disegno.
    json.Oggetto().Chiave("ok").Booleano(true);
    json.Chiave("nome_sezione").Testo(relazione.nome_sezione);
    json.Chiave("esito");
    ScriviEsito(json, relazione.esito);
    json.Chiave("capitoli").Lista();
    for (const CapitoloRelazione& capitolo : relazione.capitoli) {
        json.Oggetto().Chiave("titolo").Testo(capitolo.titolo).Chiave("righe");
        ScriviRighe(json, capitolo.righe);
        json.FineOggetto();
    }
    json.FineLista().Chiave("note").Lista();
    for (const std::string& nota : relazione.note) {
        json.Testo(nota);
    }
    json.FineLista().Chiave("figure");
    ScriviFigure(json, relazione.figure);
    json.Chiave("disegno");
    // The drawing is computed again from the figures, with the request's separators.
    ScriviDisegno(json, relazione, r.separatori);
    json.FineOggetto();
    return std::move(json.Risultato());
}

std::string RispostaControllaProgetto(const std::uint8_t* in, std::uint32_t n,
                                      std::uint32_t incognita) {
    // The unknown is checked before the frame, so a bad number is reported even for a malformed
    // request.
    const auto scelta = IncognitaDa(incognita);
    if (!scelta) {
        return IncognitaSconosciuta(incognita);
    }
    auto richiesta = LeggiRichiestaVerifica(in, n);
    if (const auto* rifiuto = std::get_if<std::string>(&richiesta)) {
        return RispostaRifiutata(*rifiuto);
    }
    // scelta, captured by reference, is read only while PrimoVuoto runs, inside this call.
    return PrimoVuoto(std::get<RichiestaVerifica>(richiesta).dati,
                      [&scelta](const LeggiCampo& leggi, const MostraMessaggio& mostra,
                                const SpostaFocus& sposta) {
                          return ControllaDatiProgetto(*scelta, leggi, mostra, sposta);
                      });
}

std::string RispostaProgetto(const std::uint8_t* in, std::uint32_t n, std::uint32_t incognita) {
    const auto scelta = IncognitaDa(incognita);
    if (!scelta) {
        return IncognitaSconosciuta(incognita);
    }
    auto richiesta = LeggiRichiestaVerifica(in, n);
    if (const auto* rifiuto = std::get_if<std::string>(&richiesta)) {
        return RispostaRifiutata(*rifiuto);
    }
    const auto& r = std::get<RichiestaVerifica>(richiesta);
    const auto calcolo = ProgettaPilastro(r.dati, *scelta, r.separatori);
    if (const auto* errore = std::get_if<ErroreVerifica>(&calcolo)) {
        return Errore(*errore);
    }
    const auto& progetto = std::get<ProgettoPilastro>(calcolo);
    ScrittoreJson json;
    // "campi" lists, by column name, the fields that the unknown is proposed for.
    json.Oggetto().Chiave("ok").Booleano(true).Chiave("campi").Lista();
    for (const Campo campo : CampiIncognita(progetto.incognita)) {
        json.Testo(NomeCampo(campo));
    }
    json.FineLista().Chiave("proposta").Testo(progetto.proposta).Chiave("dati").Oggetto();
    // Every input column by name, with its text taken from the design's data, proposed values
    // included; each index below the column count is taken as a Campo.
    for (std::size_t i = 0; i < std::size(cli::kColonneIngresso); ++i) {
        const auto campo = static_cast<Campo>(i);
        json.Chiave(NomeCampo(campo)).Testo(TestoCampo(progetto.dati, campo));
    }
    json.FineOggetto().Chiave("derivazione");
    ScriviRighe(json, progetto.derivazione);
    // The derivation appears both as rows and as one text made by TestoDerivazione.
    json.Chiave("testo_derivazione").Testo(TestoDerivazione(progetto));
    json.Chiave("esito");
    ScriviEsito(json, progetto.esito);
    json.FineOggetto();
    return std::move(json.Risultato());
}

}  // namespace sostra::capi
