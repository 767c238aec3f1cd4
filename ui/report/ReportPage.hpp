#pragma once

#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <vector>

#include "report/ReportSheet.hpp"

class QPagedPaintDevice;
class QPainter;

namespace sostra::ui {

// The page of a report: A4 portrait, with margins wide enough for any printer.
QPageLayout ReportPageLayout();

// One page laid out in device pixels, before anything is painted: every piece of text with its
// box, the rules, and the box of the section drawing.
struct PlacedText {
    QString text;
    QRectF box;
    QFont font;
    int flags;  // Qt::AlignmentFlag | Qt::TextFlag
    bool emphasis = false;
};

struct ReportLayout {
    QRectF page;  // the area inside the margins
    std::vector<PlacedText> texts;
    std::vector<QLineF> rules;
    QRectF drawing;
    double pxPerMm = 1;
    double fontScale = 1;  // below 1 when huge figures needed a smaller type to fit the page
};

// Lays the sheet out on `device`, whose page layout must already be set. Everything fits in
// the margins on one page: figures too long for their column wrap, and a sheet still too tall
// is set in a smaller type.
ReportLayout LayOutReport(QPagedPaintDevice& device, const ReportSheet& sheet);

// Lays the sheet out and paints it on `device` (a PDF writer or a printer). False when the
// device cannot be painted on.
bool PaintReport(QPagedPaintDevice& device, const ReportSheet& sheet);

}  // namespace sostra::ui
