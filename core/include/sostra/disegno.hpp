#pragma once

// The drawing of a section on the report, as plain geometry in paper millimetres: the scale,
// the concrete outline, its dimension lines, the bars and the caption. The desktop paints it
// with QPainter and the page with SVG, so both show the same drawing from the same figures.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sostra/core.hpp"
#include "sostra/relazione.hpp"

namespace sostra {

// Points, lengths and rectangles in millimetres on paper, from the top-left corner of the
// drawing's box, y downwards.
struct PuntoMm {
    double x = 0, y = 0;
    friend bool operator==(const PuntoMm&, const PuntoMm&) = default;
};

struct SegmentoMm {
    PuntoMm da, a;
};

struct RettangoloMm {
    double x = 0, y = 0, larghezza = 0, altezza = 0;
};

struct CerchioMm {
    PuntoMm centro;
    double raggio = 0;
};

// A dimension line with a 45-degree tick at each end. Its text stands centred on `testo`,
// the middle of the text's lower edge; a vertical dimension's text is turned a quarter
// anticlockwise, to be read from the right, its lower edge towards the line.
struct QuotaMm {
    SegmentoMm linea;
    std::array<SegmentoMm, 2> tacche;
    PuntoMm testo;
    bool verticale = false;
    std::string scritta;  // "b = 30,00 cm"
};

// The box the drawing fills, and the two things about its text that only the face that
// writes it knows: the height of one line and the room the caption takes at the bottom.
struct RiquadroDisegno {
    double larghezza = 0, altezza = 0;
    double riga = 0;
    double didascalia = 0;
};

// The drawing's box on the report's A4 sheet, with its 7.5 pt Liberation Sans, as the desktop
// measures it for a sheet in its usual type: what the page draws in.
inline constexpr RiquadroDisegno kRiquadroRelazione{79, 70, 2.96, 9.05};

// Concrete cover to the bars' surface, cm: the usual minimum for a column indoors.
inline constexpr double kCopriferroDisegnoCm = 3;
// The pens: the outline's, and the dimension lines' (mm); the concrete's grey fill.
inline constexpr double kTrattoContornoMm = 0.35;
inline constexpr double kTrattoQuoteMm = 0.18;
inline constexpr std::array<int, 3> kGrigioCls{232, 232, 232};

struct DisegnoSezioneRisultato {
    RiquadroDisegno riquadro;
    double scala = 0;         // the k of "1:k"; 0 when the section cannot be drawn to scale
    std::string testo_scala;  // "1:10", "2:1"; empty when there is no scale
    std::optional<RettangoloMm> sezione;  // the concrete outline; nothing: no drawing at all
    std::vector<QuotaMm> quote;           // the base below, the height on the left
    std::vector<CerchioMm> ferri;         // empty when the bars cannot be drawn
    // The caption, or why the section or its bars are not drawn: written across the box's
    // width, wrapped between words, its last line on the box's lower edge.
    std::string didascalia;
};

// Where the bars go in a drawing: the program knows how many bars there are, not where they
// stand, so they are spread as a designer would start: one in each corner, the rest shared
// out among the sides in proportion to their length and evenly spaced along each. Fewer than
// four bars take the corners one by one, starting at opposite ones; a single bar stands in
// the middle. `nucleo` is the rectangle through the bar centres.
std::vector<PuntoMm> CentriFerri(const RettangoloMm& nucleo, int ferri);

// The scale, as the k of "1:k", at which a section of `larghezza` by `altezza` mm fits in a box
// of `riquadroLarghezza` by `riquadroAltezza` mm: the smallest of the usual scales 1, 2, 2.5 and
// 5 times a power of ten (2.5 only from 25 up) that fits. Below 1 the drawing is an enlargement.
double ScalaDisegno(double larghezza, double altezza, double riquadroLarghezza,
                    double riquadroAltezza);

// "1:10"; "2:1" for an enlargement. "1:2,5" is never made.
std::string TestoScala(double scala);

// The caption under a drawing of `numero` bars of `diametro` mm at the scale `scala`.
std::string DidascaliaDisegno(std::string_view scala, double numero, double diametro,
                              const Separatori& sep);

// The longest caption a drawing has in practice: the room to keep for it is measured on it.
std::string DidascaliaCampione(const Separatori& sep);

// The section of `figure` drawn to scale in `riquadro`: the outline centred in what the
// dimension lines and the caption leave free, the bars as circles of their diameter behind
// the cover. A section that cannot be drawn to scale (a side not positive, a scale beyond any
// drawing, a box too small) gets only a caption saying so, and so do bars that cannot be drawn
// (a count not whole or beyond 400, a section too small for the cover) beside the outline.
DisegnoSezioneRisultato DisegnoSezione(const FigureRelazione& figure,
                                       const RiquadroDisegno& riquadro, const Separatori& sep);

}  // namespace sostra
