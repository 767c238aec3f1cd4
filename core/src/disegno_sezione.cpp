#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "sostra/disegno.hpp"

namespace sostra {

namespace {

// More bars than this in one drawing would be a grey smudge, not an arrangement.
constexpr int kPiuFerriDisegnati = 400;
// Scales beyond these are no longer a drawing anyone could measure.
constexpr double kScalaMassima = 1e6;
constexpr double kScalaMinima = 0.01;
// The ticks' half length along each axis, mm.
constexpr double kTaccaMm = 0.8;
// The smallest radius a bar is drawn with, mm: a dot still visible on paper.
constexpr double kRaggioMinimoMm = 0.15;

PuntoMm Tra(PuntoMm a, PuntoMm b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Evenly spaced points strictly inside the segment from `a` to `b`.
void SpargiLungo(std::vector<PuntoMm>& centri, PuntoMm a, PuntoMm b, int quanti) {
    for (int i = 1; i <= quanti; ++i) {
        centri.push_back(Tra(a, b, static_cast<double>(i) / (quanti + 1)));
    }
}

QuotaMm Quota(PuntoMm da, PuntoMm a, bool verticale, std::string scritta) {
    QuotaMm quota;
    quota.linea = {da, a};
    const auto tacca = [](PuntoMm p) {
        return SegmentoMm{{p.x - kTaccaMm, p.y + kTaccaMm}, {p.x + kTaccaMm, p.y - kTaccaMm}};
    };
    quota.tacche = {tacca(da), tacca(a)};
    const PuntoMm mezzo = Tra(da, a, 0.5);
    // The text's lower edge half a tick off the line, on the side away from the section.
    quota.testo = verticale ? PuntoMm{mezzo.x - kTaccaMm / 2, mezzo.y}
                            : PuntoMm{mezzo.x, mezzo.y - kTaccaMm / 2};
    quota.verticale = verticale;
    quota.scritta = std::move(scritta);
    return quota;
}

// A scale's whole number. Scales lie far below 2^53, where a double holds every whole number;
// writing it as an integer spares the page's module the tables of a double's shortest digits.
std::string Intero(double valore) {
    if (!(std::abs(valore) < 0x1p53)) {
        return {};
    }
    std::array<char, 24> testo{};
    auto* const fine =
        std::to_chars(testo.data(), testo.data() + testo.size(), std::llround(valore)).ptr;
    return {testo.data(), fine};
}

}  // namespace

std::vector<PuntoMm> CentriFerri(const RettangoloMm& nucleo, int ferri) {
    std::vector<PuntoMm> centri;
    if (ferri <= 0) {
        return centri;
    }
    const double destra = nucleo.x + nucleo.larghezza;
    const double basso = nucleo.y + nucleo.altezza;
    const PuntoMm alto_sinistra{nucleo.x, nucleo.y};
    const PuntoMm alto_destra{destra, nucleo.y};
    const PuntoMm basso_destra{destra, basso};
    const PuntoMm basso_sinistra{nucleo.x, basso};
    if (ferri == 1) {
        centri.push_back(Tra(alto_sinistra, basso_destra, 0.5));
        return centri;
    }
    const std::array<PuntoMm, 4> angoli{alto_sinistra, basso_destra, alto_destra, basso_sinistra};
    const int agli_angoli = std::min(ferri, 4);
    centri.assign(angoli.begin(), angoli.begin() + agli_angoli);
    const int resto = ferri - agli_angoli;
    if (resto == 0) {
        return centri;
    }
    // Top, right, bottom, left: each side's share of the remaining bars in proportion to its
    // length, the leftovers going to the sides with the largest remainders.
    const std::array<std::pair<PuntoMm, PuntoMm>, 4> lati{{
        {alto_sinistra, alto_destra},
        {alto_destra, basso_destra},
        {basso_destra, basso_sinistra},
        {basso_sinistra, alto_sinistra},
    }};
    const double perimetro = 2 * (nucleo.larghezza + nucleo.altezza);
    std::array<int, 4> quota{};
    std::array<double, 4> avanzo{};
    int dati = 0;
    for (std::size_t i = 0; i < lati.size(); ++i) {
        const double lunghezza = i % 2 == 0 ? nucleo.larghezza : nucleo.altezza;
        const double esatta = perimetro > 0 ? resto * lunghezza / perimetro : resto / 4.0;
        quota[i] = static_cast<int>(std::floor(esatta));
        avanzo[i] = esatta - quota[i];
        dati += quota[i];
    }
    while (dati < resto) {
        auto* const maggiore = std::max_element(avanzo.begin(), avanzo.end());
        ++quota[static_cast<std::size_t>(maggiore - avanzo.begin())];
        *maggiore = -1;
        ++dati;
    }
    for (std::size_t i = 0; i < lati.size(); ++i) {
        SpargiLungo(centri, lati[i].first, lati[i].second, quota[i]);
    }
    return centri;
}

double ScalaDisegno(double larghezza, double altezza, double riquadroLarghezza,
                    double riquadroAltezza) {
    const double necessaria = std::max(larghezza / riquadroLarghezza, altezza / riquadroAltezza);
    double decade = std::pow(10.0, std::floor(std::log10(necessaria)));
    for (int guardia = 0; guardia < 4; ++guardia, decade *= 10) {
        for (const double passo : {1.0, 2.0, 2.5, 5.0}) {
            const double scala = passo * decade;
            if (passo == 2.5 && scala < 25) {
                continue;
            }
            if (scala >= necessaria) {
                return scala;
            }
        }
    }
    return 10 * decade;
}

std::string TestoScala(double scala) {
    if (scala < 1) {
        return Intero(std::round(1 / scala)) + ":1";
    }
    return "1:" + Intero(scala);
}

std::string DidascaliaDisegno(std::string_view scala, double numero, double diametro,
                              const Separatori& sep) {
    return "Scala " + std::string(scala) + ". Disposizione indicativa di " +
           CifraEssenziale(numero, sep) + " ferri Ø " + FormatoCifre(diametro, sep) +
           " mm lungo il perimetro, copriferro " + FormatoCifre(kCopriferroDisegnoCm, sep) +
           " cm: il programma non conosce la posizione dei ferri.";
}

std::string DidascaliaCampione(const Separatori& sep) {
    return DidascaliaDisegno("1:1000", 888, 88, sep);
}

DisegnoSezioneRisultato DisegnoSezione(const FigureRelazione& figure,
                                       const RiquadroDisegno& riquadro, const Separatori& sep) {
    DisegnoSezioneRisultato disegno;
    disegno.riquadro = riquadro;
    // What the dimension lines on the left and below, and the caption, leave free.
    const double riga = riquadro.riga;
    const double margine = 2.5 * riga;
    const RettangoloMm area{margine, 0.5 * riga, riquadro.larghezza - margine - 0.5 * riga,
                            riquadro.altezza - riga - margine - riquadro.didascalia};

    const double base = figure.base;
    const double altezza = figure.altezza;
    const double scala = base > 0 && altezza > 0 && area.larghezza > 0 && area.altezza > 0
                             ? ScalaDisegno(base * 10, altezza * 10, area.larghezza, area.altezza)
                             : 0;
    if (!(scala >= kScalaMinima && scala <= kScalaMassima)) {
        disegno.didascalia = "Sezione non rappresentabile in scala con questi lati.";
        return disegno;
    }
    disegno.scala = scala;
    disegno.testo_scala = TestoScala(scala);
    // Paper millimetres per centimetre of the real section.
    const double mm = 10 / scala;
    const RettangoloMm sezione{area.x + (area.larghezza - base * mm) / 2,
                               area.y + (area.altezza - altezza * mm) / 2, base * mm, altezza * mm};
    disegno.sezione = sezione;
    const double sinistra = sezione.x;
    const double destra = sezione.x + sezione.larghezza;
    const double alto = sezione.y;
    const double basso = sezione.y + sezione.altezza;
    const double scostamento = 0.9 * riga + riga;
    disegno.quote.push_back(Quota({sinistra, basso + scostamento}, {destra, basso + scostamento},
                                  false, "b = " + FormatoCifre(base, sep) + " cm"));
    disegno.quote.push_back(Quota({sinistra - scostamento, basso}, {sinistra - scostamento, alto},
                                  true, "h = " + FormatoCifre(altezza, sep) + " cm"));

    const double numero = figure.numero;
    const double diametro = figure.diametro;
    const double rientro = (kCopriferroDisegnoCm + diametro / 20) * mm;  // to the bar centres
    const RettangoloMm nucleo{sinistra + rientro, alto + rientro, sezione.larghezza - 2 * rientro,
                              sezione.altezza - 2 * rientro};
    const bool intero = numero >= 1 && numero <= kPiuFerriDisegnati && numero == std::floor(numero);
    if (!intero || !(diametro > 0) || nucleo.larghezza < 0 || nucleo.altezza < 0) {
        disegno.didascalia = "Scala " + disegno.testo_scala +
                             ". Ferri non rappresentabili: numero non intero o fuori misura, "
                             "oppure sezione troppo piccola per il copriferro.";
        return disegno;
    }
    const double raggio = std::max(diametro / 20 * mm, kRaggioMinimoMm);
    for (const PuntoMm& centro : CentriFerri(nucleo, static_cast<int>(numero))) {
        disegno.ferri.push_back({centro, raggio});
    }
    disegno.didascalia = DidascaliaDisegno(disegno.testo_scala, numero, diametro, sep);
    return disegno;
}

}  // namespace sostra
