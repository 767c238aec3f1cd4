/*
 * Serialises a section drawing as one JSON object. A small string builder appends numbers, escaped
 * strings, points, segments and raw punctuation. DisegnoJson calls it in a fixed order: frame,
 * scale, section rectangle or null, dimension lines, bars, caption, and finally the line widths
 * and fill colour. The builder's text is moved out once, at the end.
 */
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "sostra/disegno.hpp"

namespace sostra {

namespace {

// A small writer for the drawing's few shapes: figures in their shortest exact form, texts
// with JSON's escapes.
class Scrittore {
  public:
    // JSON has no NaN or infinity, so any non-finite figure is written as null.
    void Numero(double valore) {
        if (!std::isfinite(valore)) {
            testo_ += "null";
            return;
        }
        // to_chars without a format gives the shortest digits that read back to the same double.
        // 32 characters are more than any double needs.
        std::array<char, 32> cifre{};
        auto* const fine = std::to_chars(cifre.data(), cifre.data() + cifre.size(), valore).ptr;
        testo_.append(cifre.data(), fine);
    }

    void Testo(std::string_view valore) {
        testo_ += '"';
        for (const char c : valore) {
            switch (c) {
                case '"':
                    testo_ += "\\\"";
                    break;
                case '\\':
                    testo_ += "\\\\";
                    break;
                case '\n':
                    testo_ += "\\n";
                    break;
                case '\r':
                    testo_ += "\\r";
                    break;
                case '\t':
                    testo_ += "\\t";
                    break;
                default:
                    // The cast matters because char may be signed. Bytes of 0x80 and above, such
                    // as those of UTF-8 "Ø" in the caption, are copied unchanged.
                    if (static_cast<unsigned char>(c) < 0x20) {
                        std::array<char, 8> codice{};
                        std::snprintf(codice.data(), codice.size(), "\\u%04x",
                                      static_cast<unsigned>(c));
                        testo_ += codice.data();
                    } else {
                        testo_ += c;
                    }
            }
        }
        testo_ += '"';
    }

    void Chiave(std::string_view nome) {
        Testo(nome);
        testo_ += ':';
    }

    void Punto(const PuntoMm& p) {
        testo_ += '[';
        Numero(p.x);
        testo_ += ',';
        Numero(p.y);
        testo_ += ']';
    }

    void Segmento(const SegmentoMm& s) {
        testo_ += '[';
        Numero(s.da.x);
        testo_ += ',';
        Numero(s.da.y);
        testo_ += ',';
        Numero(s.a.x);
        testo_ += ',';
        Numero(s.a.y);
        testo_ += ']';
    }

    void Parola(std::string_view parola) { testo_ += parola; }

    // This can only be called on an rvalue. It moves the text out, leaving the writer empty, so it
    // comes last.
    std::string Risultato() && { return std::move(testo_); }

  private:
    std::string testo_;
};

}  // namespace

std::string DisegnoJson(const DisegnoSezioneRisultato& disegno) {
    Scrittore j;
    const RiquadroDisegno& r = disegno.riquadro;
    j.Parola("{");
    j.Chiave("riquadro");
    j.Parola("{");
    j.Chiave("larghezza");
    j.Numero(r.larghezza);
    j.Parola(",");
    j.Chiave("altezza");
    j.Numero(r.altezza);
    j.Parola(",");
    j.Chiave("riga");
    j.Numero(r.riga);
    j.Parola(",");
    j.Chiave("didascalia");
    j.Numero(r.didascalia);
    j.Parola("},");
    j.Chiave("scala");
    j.Numero(disegno.scala);
    j.Parola(",");
    j.Chiave("testo_scala");
    j.Testo(disegno.testo_scala);
    j.Parola(",");
    j.Chiave("sezione");
    // There is no section rectangle when the scale is out of range. The key is then written as
    // null.
    if (const auto& s = disegno.sezione) {
        j.Parola("{");
        j.Chiave("x");
        j.Numero(s->x);
        j.Parola(",");
        j.Chiave("y");
        j.Numero(s->y);
        j.Parola(",");
        j.Chiave("larghezza");
        j.Numero(s->larghezza);
        j.Parola(",");
        j.Chiave("altezza");
        j.Numero(s->altezza);
        j.Parola("}");
    } else {
        j.Parola("null");
    }
    j.Parola(",");
    j.Chiave("quote");
    j.Parola("[");
    for (std::size_t i = 0; i < disegno.quote.size(); ++i) {
        const QuotaMm& q = disegno.quote[i];
        // A comma goes before every element except the first, so no trailing comma is left.
        j.Parola(i == 0 ? "{" : ",{");
        j.Chiave("linea");
        j.Segmento(q.linea);
        j.Parola(",");
        j.Chiave("tacche");
        j.Parola("[");
        // Each dimension has two ticks, one at each end of its line.
        j.Segmento(q.tacche[0]);
        j.Parola(",");
        j.Segmento(q.tacche[1]);
        j.Parola("],");
        j.Chiave("testo");
        j.Punto(q.testo);
        j.Parola(",");
        j.Chiave("verticale");
        j.Parola(q.verticale ? "true" : "false");
        j.Parola(",");
        j.Chiave("scritta");
        j.Testo(q.scritta);
        j.Parola("}");
    }
    j.Parola("],");
    j.Chiave("ferri");
    j.Parola("[");
    for (std::size_t i = 0; i < disegno.ferri.size(); ++i) {
        const CerchioMm& f = disegno.ferri[i];
        // Each bar is a compact array [x, y, radius] in mm.
        j.Parola(i == 0 ? "[" : ",[");
        j.Numero(f.centro.x);
        j.Parola(",");
        j.Numero(f.centro.y);
        j.Parola(",");
        j.Numero(f.raggio);
        j.Parola("]");
    }
    j.Parola("],");
    j.Chiave("didascalia");
    j.Testo(disegno.didascalia);
    j.Parola(",");
    j.Chiave("tratto_contorno");
    j.Numero(kTrattoContornoMm);
    j.Parola(",");
    j.Chiave("tratto_quote");
    j.Numero(kTrattoQuoteMm);
    j.Parola(",");
    j.Chiave("riempimento");
    // The concrete grey is written as a "#rrggbb" colour string from its three components.
    std::array<char, 8> grigio{};
    std::snprintf(grigio.data(), grigio.size(), "#%02x%02x%02x", kGrigioCls[0], kGrigioCls[1],
                  kGrigioCls[2]);
    j.Testo(grigio.data());
    j.Parola("}");
    return std::move(j).Risultato();
}

}  // namespace sostra
