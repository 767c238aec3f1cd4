/*
 * Writes the core's section drawing into the reply through ScrittoreJson, with small helpers for
 * points, segments and the fill colour; the second ScriviDisegno first computes the drawing from a
 * report's figures in the report's box.
 */
#include "disegno_json.hpp"

#include <array>

namespace sostra::capi {

namespace {

// A point as a two-number list [x,y]; a segment below is [x1,y1,x2,y2], start then end.
void Punto(ScrittoreJson& json, const PuntoMm& p) {
    json.Lista().Numero(p.x).Numero(p.y).FineLista();
}

void Segmento(ScrittoreJson& json, const SegmentoMm& s) {
    json.Lista().Numero(s.da.x).Numero(s.da.y).Numero(s.a.x).Numero(s.a.y).FineLista();
}

// Each component becomes two lowercase hex digits, high then low: 128 gives 128/16=8 and 128%16=0,
// so "80", and {128,64,255} gives "#8040ff"; the final %16 keeps every index inside the sixteen
// digits.
std::string ColoreHtml(const std::array<int, 3>& rgb) {
    constexpr std::string_view kCifre = "0123456789abcdef";
    std::string colore = "#";
    for (const int componente : rgb) {
        colore += kCifre[static_cast<unsigned>(componente) / 16 % 16];
        colore += kCifre[static_cast<unsigned>(componente) % 16];
    }
    return colore;
}

}  // namespace

void ScriviDisegno(ScrittoreJson& json, const DisegnoSezioneRisultato& disegno) {
    const RiquadroDisegno& r = disegno.riquadro;
    json.Oggetto().Chiave("riquadro").Oggetto();
    json.Chiave("larghezza").Numero(r.larghezza).Chiave("altezza").Numero(r.altezza);
    json.Chiave("riga").Numero(r.riga).Chiave("didascalia").Numero(r.didascalia);
    json.FineOggetto();
    json.Chiave("scala").Numero(disegno.scala).Chiave("testo_scala").Testo(disegno.testo_scala);
    json.Chiave("sezione");
    // With no section the key is still written, with null as its value.
    if (const auto& s = disegno.sezione) {
        json.Oggetto().Chiave("x").Numero(s->x).Chiave("y").Numero(s->y);
        json.Chiave("larghezza").Numero(s->larghezza).Chiave("altezza").Numero(s->altezza);
        json.FineOggetto();
    } else {
        json.Nullo();
    }
    json.Chiave("quote").Lista();
    for (const QuotaMm& quota : disegno.quote) {
        json.Oggetto().Chiave("linea");
        Segmento(json, quota.linea);
        json.Chiave("tacche").Lista();
        // Both ticks of a dimension go into one list of two segments.
        Segmento(json, quota.tacche[0]);
        Segmento(json, quota.tacche[1]);
        json.FineLista().Chiave("testo");
        Punto(json, quota.testo);
        json.Chiave("verticale").Booleano(quota.verticale);
        json.Chiave("scritta").Testo(quota.scritta).FineOggetto();
    }
    json.FineLista().Chiave("ferri").Lista();
    for (const CerchioMm& ferro : disegno.ferri) {
        json.Lista().Numero(ferro.centro.x).Numero(ferro.centro.y).Numero(ferro.raggio);
        json.FineLista();
    }
    json.FineLista().Chiave("didascalia").Testo(disegno.didascalia);
    json.Chiave("tratto_contorno").Numero(kTrattoContornoMm);
    json.Chiave("tratto_quote").Numero(kTrattoQuoteMm);
    json.Chiave("riempimento").Testo(ColoreHtml(kGrigioCls)).FineOggetto();
}

void ScriviDisegno(ScrittoreJson& json, const RelazioneVerifica& relazione,
                   const Separatori& separatori) {
    // kRiquadroRelazione fixes the box that the drawing is fitted to; the request's separators are
    // passed on with the figures.
    ScriviDisegno(json, DisegnoSezione(relazione.figure, kRiquadroRelazione, separatori));
}

}  // namespace sostra::capi
