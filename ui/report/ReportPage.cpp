/*
 * Lays out the one-page report in device pixels, then paints it. LayOutReport composes the whole
 * sheet through Compose, which uses a Composer to measure each block with the device's font
 * metrics and record its text box or rule in a ReportLayout while a running y moves down the page.
 * If the content ends below the page, the sheet is composed again in type 0.9 times smaller, until
 * it fits or the scale would fall under 0.2. PaintReport takes the finished layout and draws its
 * rules, then its texts, then the section drawing in the box set aside for it.
 */
#include "report/ReportPage.hpp"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <limits>

#include "report/ReportTesti.hpp"
#include "report/SectionDrawing.hpp"

namespace sostra::ui {

namespace {

constexpr char kFace[] = "Liberation Sans";
constexpr double kBodyPt = 9;
constexpr double kSmallPt = 7.5;
constexpr double kTitlePt = 15;
constexpr double kSubtitlePt = 11;
constexpr double kChapterPt = 10.5;
// A sheet taller than the page is set again in type this much smaller, down to the floor.
constexpr double kShrink = 0.9;
// With kShrink the scales tried are 1, 0.9, 0.81 and so on down to 0.9^15 ≈ 0.206; one more step
// would give 0.185, below this floor, so a sheet is composed at most 16 times.
constexpr double kSmallestScale = 0.2;

QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Writes the sheet from the top down, one block at a time, keeping track of the height used.
class Composer {
  public:
    // page is the area inside the margins, in device pixels; the left and right given to Put and
    // Rule are offsets from its left edge, while top and y are absolute.
    Composer(QPagedPaintDevice& device, const QRectF& page, double pxPerMm, double scale)
        : device_(device), page_(page), mm_(pxPerMm), scale_(scale) {}

    // Every point size is multiplied by the sheet's scale, so one factor shrinks every block at
    // once: at scale 0.81 the 9 pt body becomes 7.29 pt.
    QFont Font(double points, bool bold = false, bool italic = false) const {
        QFont font(QString::fromLatin1(kFace));
        font.setPointSizeF(points * scale_);
        font.setBold(bold);
        font.setItalic(italic);
        return font;
    }

    double Mm(double millimetres) const { return millimetres * mm_; }

    // Places `text` in the column from `left` to `right` at height `top`; returns its height.
    double Put(const QString& text, double left, double right, double top, const QFont& font,
               int flags, bool emphasis = false) {
        // Measured on the device itself, so the wrapping matches the resolution the text is
        // painted at.
        const QFontMetricsF metrics(font, &device_);
        // Lines break between words; only a word wider than its column (a figure of hundreds
        // of digits) is broken wherever it must.
        int wrap = flags | Qt::TextWordWrap;
        const QStringList words = text.split(u' ');
        if (std::any_of(words.begin(), words.end(), [&](const QString& word) {
                return metrics.horizontalAdvance(word) > right - left;
            })) {
            wrap |= Qt::TextWrapAnywhere;
        }
        // The box is a quarter of the int range tall, so boundingRect never clips and returns the
        // full wrapped height; the stored box then takes exactly that height.
        const QRectF room(page_.left() + left, top, right - left,
                          std::numeric_limits<int>::max() / 4.0);
        const double height = metrics.boundingRect(room, wrap, text).height();
        // Only recorded here; nothing is painted until PaintReport.
        layout_.texts.push_back(
            {text, QRectF(room.left(), top, room.width(), height), font, wrap, emphasis});
        return height;
    }

    // A negative right, the default, runs the rule to the page's right edge.
    void Rule(double y, double left = 0, double right = -1) {
        layout_.rules.emplace_back(page_.left() + left, y,
                                   page_.left() + (right < 0 ? page_.width() : right), y);
    }

    ReportLayout& Layout() { return layout_; }

  private:
    QPagedPaintDevice& device_;
    QRectF page_;
    double mm_;
    double scale_;
    ReportLayout layout_;
};

struct Column {
    double left, right;
};

// A line of the data: description, symbol, value and unit; a formula goes underneath.
double DataRow(Composer& c, const RigaRelazione& riga, double width, double y) {
    const QFont body = c.Font(kBodyPt);
    // Columns as fractions of the data width: description 0 to 50 %, symbol 52 to 62 %, value 62
    // to 88 % right-aligned, unit 90 to 100 %.
    const Column descrizione{0, 0.50 * width};
    const Column simbolo{0.52 * width, 0.62 * width};
    const Column valore{0.62 * width, 0.88 * width};
    const Column unita{0.90 * width, width};
    // The row's height is the taller of description and value; a formula then starts below that,
    // in small italics indented 3 mm, and adds its own height.
    double height =
        c.Put(Qs(riga.descrizione), descrizione.left, descrizione.right, y, body, Qt::AlignLeft);
    c.Put(Qs(riga.simbolo), simbolo.left, simbolo.right, y, body, Qt::AlignLeft);
    height = std::max(height,
                      c.Put(Qs(riga.valore), valore.left, valore.right, y, body, Qt::AlignRight));
    c.Put(Qs(riga.unita), unita.left, unita.right, y, body, Qt::AlignLeft);
    if (!riga.formula.empty()) {
        height += c.Put(Qs(riga.formula), c.Mm(3), valore.right, y + height,
                        c.Font(kSmallPt, false, true), Qt::AlignLeft);
    }
    return height + c.Mm(1.2);
}

// A line of a calculation: description, then "symbol = formula", then "= value unit".
double CalculationRow(Composer& c, const RigaRelazione& riga, double width, double y) {
    const QFont body = c.Font(kBodyPt);
    const Column descrizione{0, 0.27 * width};
    const Column formula{0.285 * width, 0.80 * width};
    const Column valore{0.80 * width, 0.915 * width};
    const Column unita{0.93 * width, width};
    // The middle column reads as an equation ending in "=": symbol "N" with formula "A·σ" gives "N
    // = A·σ =", and with no formula just "N =".
    QString calcolo = Qs(riga.simbolo);
    if (!riga.formula.empty()) {
        calcolo += QStringLiteral(" = ") + Qs(riga.formula);
    }
    calcolo += QStringLiteral(" =");
    double height =
        c.Put(Qs(riga.descrizione), descrizione.left, descrizione.right, y, body, Qt::AlignLeft);
    height = std::max(height, c.Put(calcolo, formula.left, formula.right, y, body, Qt::AlignLeft));
    height = std::max(height, c.Put(Qs(riga.valore), valore.left, valore.right, y,
                                    c.Font(kBodyPt, true), Qt::AlignRight));
    c.Put(Qs(riga.unita), unita.left, unita.right, y, body, Qt::AlignLeft);
    return height + c.Mm(1.4);
}

double Chapter(Composer& c, const QString& title, double left, double right, double y) {
    const double height = c.Put(title, left, right, y, c.Font(kChapterPt, true), Qt::AlignLeft);
    // The rule sits 0.4 mm under the title across the same column; the 1.8 mm added to the
    // returned height keeps the next block clear of it.
    c.Rule(y + height + c.Mm(0.4), left, right);
    return height + c.Mm(1.8);
}

// The whole sheet at one type scale; its bottom tells whether it fits the page.
ReportLayout Compose(QPagedPaintDevice& device, const QRectF& page, double pxPerMm, double scale,
                     const ReportSheet& sheet, double& bottom) {
    Composer c(device, page, pxPerMm, scale);
    const RelazioneVerifica& r = sheet.relazione;
    const double width = page.width();
    double y = page.top();

    // Heading.
    const QFont small = c.Font(kSmallPt);
    // Program and date share one line, so y advances only by the date's height, plus 2 mm.
    c.Put(sheet.programma, 0, width / 2, y, small, Qt::AlignLeft);
    y += c.Put(sheet.quando, width / 2, width, y, small, Qt::AlignRight) + c.Mm(2);
    y +=
        c.Put(QString::fromUtf8(kReportTitolo), 0, width, y, c.Font(kTitlePt, true), Qt::AlignLeft);
    y += c.Put(QString::fromUtf8(kReportMetodo), 0, width, y, c.Font(kSubtitlePt), Qt::AlignLeft);
    y += c.Mm(1.5);
    y += c.Put(QString::fromUtf8(kReportRelazione).arg(Qs(r.nome_sezione)), 0, width, y,
               c.Font(kSubtitlePt, true), Qt::AlignLeft);
    c.Rule(y + c.Mm(1.5));
    y += c.Mm(5);

    // The data beside the drawing of the section.
    const double dataWidth = 0.5 * width;
    const double drawingLeft = dataWidth + c.Mm(8);
    const double top = y;
    // Chapter 0 fills the left half, so capitoli needs at least one chapter.
    y += Chapter(c, QStringLiteral("1. ") + Qs(r.capitoli[0].titolo), 0, dataWidth, y);
    for (const RigaRelazione& riga : r.capitoli[0].righe) {
        y += DataRow(c, riga, dataWidth, y);
    }
    // The drawing's heading starts at the same top, in the right column 8 mm past the data.
    const double drawingTop =
        top + Chapter(c, QString::fromUtf8(kReportDisegno), drawingLeft, width, top);
    // The drawing box ends level with the data or 70 mm below its heading, scaled with the type,
    // whichever is lower: at scale 0.9 the minimum is 63 mm.
    const double drawingBottom = std::max(y, drawingTop + c.Mm(70) * scale);
    c.Layout().drawing = QRectF(page.left() + drawingLeft, drawingTop, width - drawingLeft,
                                drawingBottom - drawingTop);
    y = drawingBottom + c.Mm(4);

    // Materials, section, stresses.
    for (std::size_t i = 1; i < r.capitoli.size(); ++i) {
        // The remaining chapters span the full width and are numbered from 2, so index 1 prints as
        // "2.".
        y += Chapter(c, QStringLiteral("%1. %2").arg(i + 1).arg(Qs(r.capitoli[i].titolo)), 0, width,
                     y);
        for (const RigaRelazione& riga : r.capitoli[i].righe) {
            y += CalculationRow(c, riga, width, y);
        }
        y += c.Mm(3);
    }

    // The verdicts as the window shows them.
    y += Chapter(c, QString::fromUtf8(kReportEsito).arg(r.capitoli.size() + 1), 0, width, y);
    for (const std::string* verdetto : {&r.esito.VerCls, &r.esito.VerFer}) {
        // A verdict starting with "ATTENZIONE" is flagged, and PaintReport paints it dark red; the
        // verdicts' chapter is numbered after the last one, so 4 chapters give "5.".
        const bool attenzione = verdetto->starts_with("ATTENZIONE");
        y += c.Put(Qs(*verdetto), c.Mm(3), width, y, c.Font(kBodyPt + 1, true), Qt::AlignLeft,
                   attenzione) +
             c.Mm(1.2);
    }
    y += c.Mm(3);

    // Notes.
    y += c.Put(QString::fromUtf8(kReportNote), 0, width, y, c.Font(kSmallPt, true), Qt::AlignLeft);
    for (const std::string& nota : r.note) {
        y += c.Put(QStringLiteral("– ") + Qs(nota), c.Mm(2), width, y, small, Qt::AlignLeft);
    }

    // The foot line, at the bottom of the page.
    const QString piede = QString::fromUtf8(kReportPiede).arg(sheet.programma);
    // The foot is measured before it is placed, since its top depends on its own height.
    const QFontMetricsF metrics(small, &device);
    const double footWidth = 0.82 * width;
    const double footHeight =
        metrics.boundingRect(QRectF(0, 0, footWidth, page.height()), Qt::TextWordWrap, piede)
            .height();
    // The foot's bottom edge lies on the page's, whatever height the content took.
    const double footTop = page.bottom() - footHeight;
    c.Rule(footTop - c.Mm(1.5));
    c.Put(piede, 0, footWidth, footTop, small, Qt::AlignLeft);
    c.Put(QString::fromUtf8(kReportPagina), footWidth, width, footTop, small, Qt::AlignRight);
    // Shifted so it compares directly with page.bottom(): bottom exceeds it exactly when y plus a
    // 4 mm gap passes the foot's top, and by as much as they overlap.
    bottom = y + c.Mm(4) - footTop + page.bottom();

    // Takes the recorded texts and rules out of the Composer, then adds the page, density and
    // scale that PaintReport needs.
    ReportLayout layout = std::move(c.Layout());
    layout.page = page;
    layout.pxPerMm = pxPerMm;
    layout.fontScale = scale;
    return layout;
}

}  // namespace

QString ReportTitle(const ReportSheet& sheet) {
    return QString::fromUtf8(kReportNomeDocumento).arg(Qs(sheet.relazione.nome_sezione));
}

QPageLayout ReportPageLayout() {
    // A4 is 210 × 297 mm, so these margins leave 174 × 269 mm to lay out.
    return {QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 14, 18, 14),
            QPageLayout::Millimeter};
}

ReportLayout LayOutReport(QPagedPaintDevice& device, const ReportSheet& sheet) {
    // Only the horizontal dpi is read and used for both axes: 1200 dpi gives 47.24 px/mm.
    const int dpi = device.logicalDpiX();
    const double pxPerMm = dpi / 25.4;
    const QRect paint = device.pageLayout().paintRectPixels(dpi);
    // Only the paint rect's size is kept; the page rectangle starts at the origin.
    const QRectF page(0, 0, paint.width(), paint.height());
    double scale = 1;
    double bottom = 0;
    ReportLayout layout = Compose(device, page, pxPerMm, scale, sheet, bottom);
    while (bottom > page.bottom() && scale * kShrink >= kSmallestScale) {
        scale *= kShrink;
        layout = Compose(device, page, pxPerMm, scale, sheet, bottom);
    }
    return layout;
}

bool PaintReport(QPagedPaintDevice& device, const ReportSheet& sheet) {
    // The whole layout, shrinking included, is done before the painter begins.
    const ReportLayout layout = LayOutReport(device, sheet);
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    QPen rule(Qt::black);
    // Rules are 0.25 mm wide at any resolution.
    rule.setWidthF(0.25 * layout.pxPerMm);
    painter.setPen(rule);
    for (const QLineF& line : layout.rules) {
        painter.drawLine(line);
    }
    for (const PlacedText& text : layout.texts) {
        painter.setFont(text.font);
        painter.setPen(text.emphasis ? QColor(170, 0, 0) : QColor(Qt::black));
        painter.drawText(text.box, text.flags, text.text);
    }
    QFont drawingFont(QString::fromLatin1(kFace));
    // The drawing's labels shrink with the rest of the type.
    drawingFont.setPointSizeF(kSmallPt * layout.fontScale);
    painter.setFont(drawingFont);
    painter.setPen(Qt::black);
    DrawSection(painter, layout.drawing, layout.pxPerMm, sheet.relazione.figure, sheet.separatori);
    // A painter that fails to finish also gives false.
    return painter.end();
}

}  // namespace sostra::ui
