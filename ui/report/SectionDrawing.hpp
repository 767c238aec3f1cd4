#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "sostra/core.hpp"
#include "sostra/relazione.hpp"

class QPainter;

namespace sostra::ui {

// Where the bars go in a drawing: the program knows how many bars there are, not where they
// stand, so they are spread as a designer would start: one in each corner, the rest shared
// out among the sides in proportion to their length and evenly spaced along each. Fewer than
// four bars take the corners one by one, starting at opposite ones; a single bar stands in
// the middle. `core` is the rectangle through the bar centres.
std::vector<QPointF> BarCentres(const QRectF& core, int bars);

// The scale, as the k of "1:k", at which a section of `widthMm` by `heightMm` fits in a box
// of `boxWidthMm` by `boxHeightMm` on paper: the smallest of the usual scales 1, 2, 2.5 and 5
// times a power of ten (2.5 only from 25 up) that fits. Below 1 the drawing is an enlargement.
double DrawingScale(double widthMm, double heightMm, double boxWidthMm, double boxHeightMm);

// "1:10", "1:2,5" is never made; "2:1" for an enlargement.
QString ScaleText(double scale);

// Draws the section of `figure` to scale in `box` (device pixels, `pxPerMm` of them to a paper
// millimetre): the concrete outline, its dimension lines with the sides written by FormatoCifre,
// and the bars as circles of their diameter behind a cover, labelled as an indicative
// arrangement. A section that cannot be drawn to scale (a side not positive, or a scale
// beyond any drawing) gets a line saying so instead, and so do bars that cannot be drawn.
void DrawSection(QPainter& painter, const QRectF& box, double pxPerMm,
                 const FigureRelazione& figure, const Separatori& sep);

}  // namespace sostra::ui
