/*
 * Turns the core's section drawing, computed in paper millimetres, into painted device pixels.
 * DrawSection measures the painter's font and a sample caption so the core knows the box's room
 * and the height of labels and caption, lets DisegnoSezione compute outline, dimensions, bars and
 * caption, and paints them through Carta, which maps millimetres from the box's top-left corner to
 * pixels. PaintDimension draws one dimension's line, ticks and label, turning vertical labels.
 * Painter state is saved and restored around both, leaving the caller's pen, brush and font
 * unchanged.
 */
#include "report/SectionDrawing.hpp"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QString>

#include "sostra/disegno.hpp"

namespace sostra::ui {

namespace {

QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Paper millimetres from the box's corner to device pixels.
class Carta {
  public:
    Carta(const QRectF& box, double pxPerMm) : box_(box), mm_(pxPerMm) {}
    double Px(double mm) const { return mm * mm_; }
    QPointF Punto(PuntoMm p) const { return box_.topLeft() + QPointF(Px(p.x), Px(p.y)); }
    QLineF Linea(const SegmentoMm& s) const { return {Punto(s.da), Punto(s.a)}; }

  private:
    QRectF box_;
    double mm_;
};

void PaintDimension(QPainter& painter, const Carta& carta, const QuotaMm& quota) {
    painter.drawLine(carta.Linea(quota.linea));
    for (const SegmentoMm& tacca : quota.tacche) {
        painter.drawLine(carta.Linea(tacca));
    }
    const QString label = Qs(quota.scritta);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double width = metrics.horizontalAdvance(label);
    const double height = metrics.height();
    painter.save();
    painter.translate(carta.Punto(quota.testo));
    if (quota.verticale) {
        painter.rotate(-90);
    }
    // Centred on the anchor, its lower edge on it; room to spare on both sides.
    painter.drawText(QRectF(-width / 2 - height, -height, width + 2 * height, height),
                     Qt::AlignHCenter | Qt::AlignBottom, label);
    painter.restore();
}

}  // namespace

void DrawSection(QPainter& painter, const QRectF& box, double pxPerMm,
                 const FigureRelazione& figure, const Separatori& sep) {
    painter.save();
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QString campione = Qs(DidascaliaCampione(sep));
    // The sample caption, wrapped to the box's width, tells the core how much height to keep for
    // the real caption before the drawing exists.
    const double captionRoom =
        metrics.boundingRect(QRectF(0, 0, box.width(), box.height()), Qt::TextWordWrap, campione)
            .height();
    // Pixels back to millimetres: a 600 px box at 11.81 px/mm is about 50.8 mm wide.
    const RiquadroDisegno riquadro{box.width() / pxPerMm, box.height() / pxPerMm,
                                   metrics.height() / pxPerMm, captionRoom / pxPerMm};
    const DisegnoSezioneRisultato disegno = DisegnoSezione(figure, riquadro, sep);
    const Carta carta(box, pxPerMm);

    QPen pen(Qt::black);
    pen.setWidthF(carta.Px(kTrattoContornoMm));
    painter.setPen(pen);
    // With no section the outline is skipped, and the caption alone says why.
    if (disegno.sezione) {
        const RettangoloMm& s = *disegno.sezione;
        painter.setBrush(QColor(kGrigioCls[0], kGrigioCls[1], kGrigioCls[2]));
        painter.drawRect(
            QRectF(carta.Punto({s.x, s.y}), QSizeF(carta.Px(s.larghezza), carta.Px(s.altezza))));
        painter.setBrush(Qt::NoBrush);
    }
    QPen thin(Qt::black);
    thin.setWidthF(carta.Px(kTrattoQuoteMm));
    painter.setPen(thin);
    for (const QuotaMm& quota : disegno.quote) {
        PaintDimension(painter, carta, quota);
    }
    // Bars are filled with no pen, so their painted radius is exactly the computed one.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const CerchioMm& ferro : disegno.ferri) {
        const double r = carta.Px(ferro.raggio);
        painter.drawEllipse(carta.Punto(ferro.centro), r, r);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    // The caption is wrapped at the box's bottom left, in the outline's pen.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                     Qs(disegno.didascalia));
    painter.restore();
}

}  // namespace sostra::ui
