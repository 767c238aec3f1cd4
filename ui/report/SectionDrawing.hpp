#pragma once

#include <QRectF>

#include "sostra/core.hpp"
#include "sostra/relazione.hpp"

class QPainter;

namespace sostra::ui {

// Paints the section drawing that the core computes for `figure` (DisegnoSezione) in `box`
// (device pixels, `pxPerMm` of them to a paper millimetre), in the painter's font: the concrete
// outline, its dimension lines, the bars, and the caption or why something is not drawn.
void DrawSection(QPainter& painter, const QRectF& box, double pxPerMm,
                 const FigureRelazione& figure, const Separatori& sep);

}  // namespace sostra::ui
