#include "report/SectionDrawing.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>

namespace sostra::ui {

namespace {

// Concrete cover to the bars' surface, cm: the usual minimum for a column indoors.
constexpr double kCoverCm = 3;
// More bars than this in one drawing would be a grey smudge, not an arrangement.
constexpr int kMostBarsDrawn = 400;
// Scales beyond these are no longer a drawing anyone could measure.
constexpr double kLargestScale = 1e6;
constexpr double kSmallestScale = 0.01;

QString Figure(double value, const Separatori& sep) {
    return QString::fromStdString(FormatoCifre(value, sep));
}

// Evenly spaced points strictly inside the segment from `a` to `b`.
void SpreadAlong(std::vector<QPointF>& out, QPointF a, QPointF b, int count) {
    for (int i = 1; i <= count; ++i) {
        const double t = static_cast<double>(i) / (count + 1);
        out.push_back(a + (b - a) * t);
    }
}

void DimensionLine(QPainter& painter, QPointF from, QPointF to, double tick, const QString& label,
                   bool vertical) {
    painter.drawLine(from, to);
    // Architectural ticks at both ends, at 45 degrees.
    const QPointF slash(tick, -tick);
    painter.drawLine(from - slash, from + slash);
    painter.drawLine(to - slash, to + slash);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double width = metrics.horizontalAdvance(label);
    const QPointF middle = (from + to) / 2;
    painter.save();
    painter.translate(middle);
    if (vertical) {
        painter.rotate(-90);
    }
    const QRectF textBox(-width / 2 - tick, -metrics.height() - tick / 2, width + 2 * tick,
                         metrics.height());
    painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignBottom, label);
    painter.restore();
}

QString Caption(const QString& scale, double numero, double diametro, const Separatori& sep) {
    return QStringLiteral(
               "Scala %1. Disposizione indicativa di %2 ferri Ø %3 mm lungo il "
               "perimetro, copriferro %4 cm: il programma non conosce la posizione "
               "dei ferri.")
        .arg(scale, QString::fromStdString(CifraEssenziale(numero, sep)), Figure(diametro, sep),
             Figure(kCoverCm, sep));
}

}  // namespace

std::vector<QPointF> BarCentres(const QRectF& core, int bars) {
    std::vector<QPointF> centres;
    if (bars <= 0) {
        return centres;
    }
    if (bars == 1) {
        centres.push_back(core.center());
        return centres;
    }
    const std::array<QPointF, 4> corners{core.topLeft(), core.bottomRight(), core.topRight(),
                                         core.bottomLeft()};
    const int atCorners = std::min(bars, 4);
    centres.assign(corners.begin(), corners.begin() + atCorners);
    const int rest = bars - atCorners;
    if (rest == 0) {
        return centres;
    }
    // Top, right, bottom, left: each side's share of the remaining bars in proportion to its
    // length, the leftovers going to the sides with the largest remainders.
    const std::array<std::pair<QPointF, QPointF>, 4> sides{{
        {core.topLeft(), core.topRight()},
        {core.topRight(), core.bottomRight()},
        {core.bottomRight(), core.bottomLeft()},
        {core.bottomLeft(), core.topLeft()},
    }};
    const double perimeter = 2 * (core.width() + core.height());
    std::array<int, 4> share{};
    std::array<double, 4> remainder{};
    int given = 0;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const double length = i % 2 == 0 ? core.width() : core.height();
        const double exact = perimeter > 0 ? rest * length / perimeter : rest / 4.0;
        share[i] = static_cast<int>(std::floor(exact));
        remainder[i] = exact - share[i];
        given += share[i];
    }
    while (given < rest) {
        auto* const largest = std::max_element(remainder.begin(), remainder.end());
        const auto i = static_cast<std::size_t>(largest - remainder.begin());
        ++share[i];
        *largest = -1;
        ++given;
    }
    for (std::size_t i = 0; i < sides.size(); ++i) {
        SpreadAlong(centres, sides[i].first, sides[i].second, share[i]);
    }
    return centres;
}

double DrawingScale(double widthMm, double heightMm, double boxWidthMm, double boxHeightMm) {
    const double needed = std::max(widthMm / boxWidthMm, heightMm / boxHeightMm);
    double decade = std::pow(10.0, std::floor(std::log10(needed)));
    for (int guard = 0; guard < 4; ++guard, decade *= 10) {
        for (const double step : {1.0, 2.0, 2.5, 5.0}) {
            const double scale = step * decade;
            if (step == 2.5 && scale < 25) {
                continue;
            }
            if (scale >= needed) {
                return scale;
            }
        }
    }
    return 10 * decade;
}

QString ScaleText(double scale) {
    if (scale < 1) {
        return QStringLiteral("%1:1").arg(std::round(1 / scale), 0, 'f', 0);
    }
    return QStringLiteral("1:%1").arg(scale, 0, 'f', 0);
}

void DrawSection(QPainter& painter, const QRectF& box, double pxPerMm,
                 const FigureRelazione& figure, const Separatori& sep) {
    painter.save();
    QFont font = painter.font();
    const QFontMetricsF metrics(font, painter.device());
    const double line = metrics.height();
    QPen pen(Qt::black);
    pen.setWidthF(0.35 * pxPerMm);
    painter.setPen(pen);

    // The caption under the drawing, as many lines as it takes; the dimension lines left of
    // and below the outline.
    const auto captionHeight = [&](const QString& text) {
        return metrics.boundingRect(QRectF(0, 0, box.width(), box.height()), Qt::TextWordWrap, text)
            .height();
    };
    const auto note = [&](const QString& text) {
        const double height = captionHeight(text);
        painter.drawText(QRectF(box.left(), box.bottom() - height, box.width(), height),
                         Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, text);
    };
    const double margin = 2.5 * line;
    const double captionRoom = captionHeight(Caption(QStringLiteral("1:1000"), 888, 88, sep));
    const QRectF area =
        box.adjusted(margin, 0.5 * line, -0.5 * line, -margin - captionRoom - 0.5 * line);

    const double base = figure.base;
    const double altezza = figure.altezza;
    const double scale =
        base > 0 && altezza > 0
            ? DrawingScale(base * 10, altezza * 10, area.width() / pxPerMm, area.height() / pxPerMm)
            : 0;
    if (!(scale >= kSmallestScale && scale <= kLargestScale)) {
        note(QStringLiteral("Sezione non rappresentabile in scala con questi lati."));
        painter.restore();
        return;
    }
    // Device pixels per centimetre of the real section.
    const double px = 10 / scale * pxPerMm;
    const QSizeF size(base * px, altezza * px);
    const QRectF outline(area.left() + (area.width() - size.width()) / 2,
                         area.top() + (area.height() - size.height()) / 2, size.width(),
                         size.height());
    painter.setBrush(QColor(232, 232, 232));
    painter.drawRect(outline);
    painter.setBrush(Qt::NoBrush);

    QPen thin(Qt::black);
    thin.setWidthF(0.18 * pxPerMm);
    painter.setPen(thin);
    const double gap = 0.9 * line;
    DimensionLine(painter, QPointF(outline.left(), outline.bottom() + gap + line),
                  QPointF(outline.right(), outline.bottom() + gap + line), 0.8 * pxPerMm,
                  QStringLiteral("b = %1 cm").arg(Figure(base, sep)), false);
    DimensionLine(painter, QPointF(outline.left() - gap - line, outline.bottom()),
                  QPointF(outline.left() - gap - line, outline.top()), 0.8 * pxPerMm,
                  QStringLiteral("h = %1 cm").arg(Figure(altezza, sep)), true);

    const QString scaleText = ScaleText(scale);
    const double numero = figure.numero;
    const double diametro = figure.diametro;
    const double inset = kCoverCm + diametro / 20;  // to the bar centres, cm
    const QRectF core = outline.adjusted(inset * px, inset * px, -inset * px, -inset * px);
    const bool whole = numero >= 1 && numero <= kMostBarsDrawn && numero == std::floor(numero);
    if (!whole || !(diametro > 0) || core.width() < 0 || core.height() < 0) {
        note(QStringLiteral("Scala %1. Ferri non rappresentabili: numero non intero o fuori "
                            "misura, oppure sezione troppo piccola per il copriferro.")
                 .arg(scaleText));
        painter.restore();
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const double radius = std::max(diametro / 20 * px, 0.15 * pxPerMm);
    for (const QPointF& centre : BarCentres(core, static_cast<int>(numero))) {
        painter.drawEllipse(centre, radius, radius);
    }
    painter.setPen(pen);
    note(Caption(scaleText, numero, diametro, sep));
    painter.restore();
}

}  // namespace sostra::ui
