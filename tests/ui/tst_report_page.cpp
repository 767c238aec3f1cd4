// The report's page: laid out inside its margins on one A4 page with no two texts over each
// other, whatever the figures; the PDF read back with poppler's tools (one page, A4, fonts
// embedded, every figure of the check in the locale's notation); a PDF written whole or not
// at all; the name it is proposed under; and the section drawing painted where the core puts
// it.

#include <sys/resource.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <variant>

#include "report/PdfExport.hpp"
#include "report/ReportPage.hpp"
#include "report/SectionDrawing.hpp"
#include "sostra/disegno.hpp"
#include "sostra/relazione.hpp"

using namespace sostra;
using namespace sostra::ui;

namespace {

// The decimal mark comes first and the thousands separator second, as the expected texts show: a
// force of 100 prints as 100.000,00 with these, and 120 prints as 120,000.00 with the English
// pair.
const Separatori kItaliano{",", "."};
const Separatori kInglese{".", ","};
// The inputs are strings in the form a user types them, so a side can be "30,5" or "1e150". The
// rows below copy this set and change one or more fields; the last field is the one that becomes
// the force figure in the report.
const DatiPilastro kEsempio{"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"};

// The helper must hand back a sheet, so it cannot fail a single data row; qFatal ends the whole
// test run instead when the core returns something other than a check report for these inputs.
ReportSheet Foglio(const DatiPilastro& dati, const Separatori& sep) {
    auto relazione = RelazionePilastro(dati, sep);
    if (!std::holds_alternative<RelazioneVerifica>(relazione)) {
        qFatal("no report for these inputs");
    }
    // The last two strings are the program line and the timestamp that the page prints.
    // pdfReadsBack looks for both in the PDF, so changing them here means changing its expected
    // texts too.
    return {std::get<RelazioneVerifica>(std::move(relazione)), sep,
            QStringLiteral("Sostra 2000 1.0.0"), QStringLiteral("domenica 13 dicembre 2026, 9:30")};
}

// The result is the tool's standard output. On a failed start, a 30-second timeout or a non-zero
// exit, it is instead a marker naming the program with its standard error, so the contains checks
// that follow fail with the reason in their message.
QString Esegui(const QString& programma, const QStringList& argomenti) {
    QProcess processo;
    processo.start(programma, argomenti);
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0) {
        return QStringLiteral("<%1 failed: %2>")
            .arg(programma, QString::fromUtf8(processo.readAllStandardError()));
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// The text of a PDF with every run of blanks and line breaks as one blank.
QString Testo(const QString& pdf) {
    // In the order the page is drawn, so that a wrapped description reads as one.
    return Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// A file that cannot be opened reads as a marker that no comparison expects, so it fails visibly
// rather than looking like an empty file.
QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Scrivi(const QString& percorso, const QByteArray& contenuto) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contenuto);
}

// A file-size limit makes every write past it fail as on a full disk.
class DiscoPieno {
  public:
    // Only the soft limit is lowered, so the destructor can raise it back to the saved value.
    // SIGXFSZ is ignored because its default action ends the process; with it ignored, a write
    // past the limit just returns an error.
    explicit DiscoPieno(rlim_t byte) {
        getrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = prima_;
        limite.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    // The limit goes back up before the signal's default action returns, so no write in between
    // can be killed by it.
    ~DiscoPieno() {
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    // The limit and the signal handling belong to the whole process, so a copy would restore them
    // a second time.
    DiscoPieno(const DiscoPieno&) = delete;
    DiscoPieno& operator=(const DiscoPieno&) = delete;

  private:
    // Both limits as they were before construction, the hard one included, so restoring leaves the
    // process unchanged.
    rlimit prima_{};
};

}  // namespace

// Each private slot is a Qt Test function. A slot ending in _data fills rows whose columns the
// matching function reads back with QFETCH by name.
class TestReportPage : public QObject {
    Q_OBJECT

  private slots:
    void layoutFitsThePage_data();
    void layoutFitsThePage();
    void pdfReadsBack_data();
    void pdfReadsBack();
    void exportReplacesOnlyWhole();
    void exportRefusesAnUnwritablePlace();
    void fileName_data();
    void fileName();
    void drawingPaintsTheCoresGeometry_data();
    void drawingPaintsTheCoresGeometry();
};

void TestReportPage::layoutFitsThePage_data() {
    QTest::addColumn<ReportSheet>("foglio");
    QTest::addColumn<bool>("ridotto");  // set in a smaller type to fit
    // The worked example must fit at full type size, so its layout is expected to keep fontScale
    // at 1 or above.
    QTest::newRow("worked example") << Foglio(kEsempio, kItaliano) << false;
    QTest::newRow("worked example, English")
        << Foglio({"30", "50", "Rbk 250", "8", "16", "Feb44K", "120"}, kInglese) << false;
    // "30,5" uses the Italian decimal comma, and a thousand bars make many figures long without
    // forcing smaller type.
    QTest::newRow("a side with decimals, a thousand bars")
        << Foglio({"30,5", "50", "Rbk 200", "1000", "12", "Feb38K Con", "10"}, kItaliano) << false;
    // Hundreds of digits in every figure: wrapped in their columns, and the type made smaller.
    QTest::newRow("figures of hundreds of digits")
        << Foglio({"1e150", "1e150", "Rbk 500", "1e5", "1e100", "Feb22K", "1e300"}, kItaliano)
        << true;
}

void TestReportPage::layoutFitsThePage() {
    QFETCH(ReportSheet, foglio);
    QFETCH(bool, ridotto);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The layout is computed against the same page layout that the export uses, so layout.page is
    // the printable area of the real page.
    writer.setPageLayout(ReportPageLayout());
    // LayOutReport gives the page rectangle, the drawing's rectangle and every placed text with
    // its box, all in the writer's units.
    const ReportLayout layout = LayOutReport(writer, foglio);

    QCOMPARE(layout.fontScale < 1, ridotto);
    // Half a unit of slack on each side absorbs rounding of box edges that are computed in
    // floating point.
    const QRectF page = layout.page.adjusted(-0.5, -0.5, 0.5, 0.5);
    QVERIFY(page.contains(layout.drawing));
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
        const PlacedText& a = layout.texts[i];
        QVERIFY2(page.contains(a.box), qPrintable(a.text));
        const QRectF overDrawing = a.box.intersected(layout.drawing);
        // An overlap thinner than one unit in either direction counts as boxes touching, not as
        // one text covering another or the drawing.
        QVERIFY2(overDrawing.width() < 1 || overDrawing.height() < 1, qPrintable(a.text));
        // Starting j at i + 1 compares each pair once; with 5 texts that is 5·4/2 = 10
        // comparisons.
        for (std::size_t j = i + 1; j < layout.texts.size(); ++j) {
            const PlacedText& b = layout.texts[j];
            const QRectF both = a.box.intersected(b.box);
            // Each text is cut to 40 characters in the message, since the wrapped figures of
            // hundreds of digits would flood the log.
            QVERIFY2(both.width() < 1 || both.height() < 1,
                     qPrintable(a.text.left(40) + QStringLiteral(" / ") + b.text.left(40)));
        }
    }
}

// Each expected string must appear verbatim in the extracted text once runs of blanks are
// collapsed. The second row lists only what changes with the locale and the larger force.
void TestReportPage::pdfReadsBack_data() {
    QTest::addColumn<ReportSheet>("foglio");
    QTest::addColumn<QStringList>("attesi");
    QTest::newRow("worked example")
        << Foglio(kEsempio, kItaliano)
        << QStringList{"Verifica di un pilastro in c.a. a sforzo normale centrato",
                       "Metodo delle tensioni ammissibili",
                       "domenica 13 dicembre 2026, 9:30",
                       "Relazione di calcolo: Pilastro 30x50 Rbk 250",
                       "100.000,00",
                       "0,7 · (60 + (Rbk − 150) / 4)",
                       "59,50",
                       "2.200,00",
                       "1.500,00",
                       "16,08",
                       "1.741,15",
                       "57,43",
                       "861,50",
                       "96,53",
                       "39,16",
                       "OK - Il Cls è Verificato",
                       "OK - Il Ferro dell'Armatura è Verificato",
                       "π è preso pari a 3,14",
                       "Scala 1:10",
                       "Disposizione indicativa di 8 ferri Ø 16,00 mm",
                       "Relazione prodotta con Sostra 2000 1.0.0",
                       "ingegnere abilitato",
                       "Pagina 1 di 1"};
    // A force of 120 instead of 100 makes the concrete check fail while the steel still passes, so
    // both verdict texts are read back.
    QTest::newRow("higher force, English")
        << Foglio({"30", "50", "Rbk 250", "8", "16", "Feb44K", "120"}, kInglese)
        << QStringList{"120,000.00",
                       "59.50",
                       "2,200.00",
                       "1,500.00",
                       "16.08",
                       "1,741.15",
                       "68.92",
                       "1,033.80",
                       "115.83",
                       "46.99",
                       "ATTENZIONE! - Il Cls NON è Verificato",
                       "OK - Il Ferro dell'Armatura è Verificato",
                       "π è preso pari a 3.14"};
}

void TestReportPage::pdfReadsBack() {
    QFETCH(ReportSheet, foglio);
    QFETCH(QStringList, attesi);
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("relazione.pdf"));
    // An empty string from ExportPdf means success; anything else is its error text, which
    // QCOMPARE then prints.
    QCOMPARE(ExportPdf(pdf, foglio), QString());

    const QString info = Esegui(QStringLiteral("pdfinfo"), {pdf});
    // The pattern needs a 1 followed directly by a newline, so a count such as 10 or 11 does not
    // match.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // 595 by 842 points is the A4 size; the optional decimals allow pdfinfo to print fractional
    // points.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x "
                                                             "842(\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));
    // The fixed blanks match the column that pdfinfo pads its field names to.
    QVERIFY2(info.contains(QStringLiteral("Title:           ") + ReportTitle(foglio)),
             qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Creator:         Sostra 2000 1.0.0")), qPrintable(info));

    // Every font in the file, each embedded.
    const QStringList fonts =
        Esegui(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // With no font lines at all, the loop below would pass without checking anything.
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts) {
        QVERIFY2(font.split(u' ', Qt::SkipEmptyParts).contains(QStringLiteral("yes")),
                 qPrintable(font));
        // This pins the "yes" to the embedded column, which comes before the subset and Unicode
        // columns and the object number and generation at the end of the line.
        QVERIFY2(font.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)"
                                                                 "\\s+\\d+\\s+\\d+$"))),
                 qPrintable(font));
    }

    // The page text is extracted once and searched for every expected string and every report
    // line.
    const QString testo = Testo(pdf);
    for (const QString& atteso : attesi) {
        QVERIFY2(testo.contains(atteso), qPrintable(atteso + QStringLiteral(" in: ") + testo));
    }
    // Every value of every line, as the core wrote it.
    for (const CapitoloRelazione& capitolo : foglio.relazione.capitoli) {
        // Every description and value of every chapter must be present, so a line dropped by the
        // layout fails even when attesi does not list it.
        for (const RigaRelazione& riga : capitolo.righe) {
            QVERIFY2(testo.contains(QString::fromStdString(riga.valore)), riga.valore.c_str());
            QVERIFY2(testo.contains(QString::fromStdString(riga.descrizione)),
                     riga.descrizione.c_str());
        }
    }
}

void TestReportPage::exportReplacesOnlyWhole() {
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("relazione.pdf"));
    // An older file already stands at the target, so the test can show that a failed export leaves
    // it untouched.
    Scrivi(pdf, "la relazione di ieri");
    {
        // The test expects the report's PDF to exceed 4096 bytes, so writing it fails part way;
        // the scope lifts the limit again before the retry below.
        const DiscoPieno pieno(4096);
        const QString errore = ExportPdf(pdf, Foglio(kEsempio, kItaliano));
        // The message starts with the path in guillemets, and it must also state that the file was
        // neither created nor modified.
        QVERIFY2(errore.startsWith(QStringLiteral("Impossibile scrivere il file «%1»").arg(pdf)),
                 qPrintable(errore));
        QVERIFY(errore.contains(QStringLiteral("non è stato creato né modificato")));
    }
    QCOMPARE(Contenuto(pdf), QByteArray("la relazione di ieri"));
    // QDir::Hidden lists dot files as well, so any leftover partial or temporary file in the
    // folder would show up here.
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"relazione.pdf"});

    // With the limit gone, the same call replaces the old file whole, and again nothing else is
    // left in the folder.
    QCOMPARE(ExportPdf(pdf, Foglio(kEsempio, kItaliano)), QString());
    QVERIFY(Contenuto(pdf).startsWith("%PDF-"));
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"relazione.pdf"});
}

void TestReportPage::exportRefusesAnUnwritablePlace() {
    QTemporaryDir cartella;
    // A folder that is a file: refused whoever runs the test, root included.
    const QString file = cartella.filePath(QStringLiteral("documento"));
    Scrivi(file, "x");
    // The path runs through a regular file as if that file were a folder.
    const QString pdf = file + QStringLiteral("/relazione.pdf");
    const QString errore = ExportPdf(pdf, Foglio(kEsempio, kItaliano));
    // The error names both the full path and the part of it that is not a folder.
    QCOMPARE(errore, QStringLiteral("Impossibile creare il file «%1»: «%2» non è una cartella. "
                                    "Scegliere un'altra cartella.")
                         .arg(pdf, file));
    // Only the original file remains, so nothing was created beside it.
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"documento"});
}

void TestReportPage::fileName_data() {
    QTest::addColumn<ReportSheet>("foglio");
    QTest::addColumn<QString>("nome");
    QTest::newRow("worked example")
        << Foglio(kEsempio, kItaliano) << QStringLiteral("Pilastro 30x50 Rbk 250.pdf");
    // Decimal commas stay in the name exactly as the sides were typed.
    QTest::newRow("decimals kept")
        << Foglio({"30,5", "50,25", "Rbk 300", "8", "16", "Feb44K", "100"}, kItaliano)
        << QStringLiteral("Pilastro 30,5x50,25 Rbk 300.pdf");
    // Under the English separators "1,200" is a grouped thousand, and the name keeps the grouping
    // comma.
    QTest::newRow("English") << Foglio({"1,200", "50", "Rbk 300", "8", "16", "Feb44K", "100"},
                                       kInglese)
                             << QStringLiteral("Pilastro 1,200x50 Rbk 300.pdf");
    // A locale that groups thousands with a slash must not make a folder of the name.
    QTest::newRow("slash as separator")
        << Foglio({"1500", "50", "Rbk 300", "8", "16", "Feb44K", "100"}, Separatori{",", "/"})
        << QStringLiteral("Pilastro 1_500x50 Rbk 300.pdf");
    // A side of 1e150 written out in full would make a name too long for file systems, so a fixed
    // generic name is expected instead.
    QTest::newRow("too long for a file system")
        << Foglio({"1e150", "50", "Rbk 300", "8", "16", "Feb44K", "100"}, kItaliano)
        << QStringLiteral("Relazione di calcolo.pdf");
}

void TestReportPage::fileName() {
    QFETCH(ReportSheet, foglio);
    QFETCH(QString, nome);
    QCOMPARE(PdfFileName(foglio), nome);
}

void TestReportPage::drawingPaintsTheCoresGeometry_data() {
    QTest::addColumn<FigureRelazione>("figure");
    QTest::addColumn<int>("ferri");
    // Only the figure part of the sheet is needed; the row also gives the number of bars that the
    // core is expected to place.
    QTest::newRow("worked example") << Foglio(kEsempio, kItaliano).relazione.figure << 8;
    // A 20 by 600 section with 14 bars: a very long, thin outline.
    QTest::newRow("a wall")
        << Foglio({"20", "600", "Rbk 250", "14", "20", "Feb44K", "100"}, kItaliano).relazione.figure
        << 14;
    // Too many bars to draw: the section is still drawn but holds no bar, which the last check of
    // the test function confirms.
    QTest::newRow("a thousand bars, not drawn")
        << Foglio({"30,5", "50", "Rbk 200", "1000", "12", "Feb38K Con", "10"}, kItaliano)
               .relazione.figure
        << 0;
    // Only the base is zeroed, so everything else is the worked example; the core is expected to
    // give no section and no bars.
    FigureRelazione senzaBase = Foglio(kEsempio, kItaliano).relazione.figure;
    senzaBase.base = 0;
    QTest::newRow("a side of zero, no drawing") << senzaBase << 0;
}

// The painter puts the core's millimetres where they belong on the device: the bars black at
// their centres, the concrete grey between them and white outside, the dimension lines drawn;
// and nothing but the caption when the section cannot be drawn.
void TestReportPage::drawingPaintsTheCoresGeometry() {
    QFETCH(FigureRelazione, figure);
    QFETCH(int, ferri);
    // At 10 pixels per millimetre, half a millimetre is five pixels, which is coarse enough for
    // the point checks below.
    constexpr double kPxPerMm = 10;
    // The box away from the device's corner, 80 by 70 mm.
    QImage image(900, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 800 by 700 pixels is the 80 by 70 mm box at this scale, offset from the corner so that a
    // misplaced origin shows.
    const QRectF box(50, 40, 800, 700);
    // The core's layout depends on the font's line height. If that family is missing Qt
    // substitutes another, but the painter and the metrics below use the same QFont, so the two
    // still agree.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(7.5);
    {
        // The painter is scoped so that painting has finished before any pixel is read.
        QPainter painter(&image);
        painter.setFont(font);
        DrawSection(painter, box, kPxPerMm, figure, kItaliano);
    }
    // The box as the painter measured it for the core.
    const QFontMetricsF metrics(font, &image);
    const QString campione = QString::fromStdString(DidascaliaCampione(kItaliano));
    // The box in millimetres with the line height and the sample caption's wrapped height, both
    // converted at 10 px/mm, rebuilds the input that the core is expected to get from the painter.
    const RiquadroDisegno riquadro{
        80, 70, metrics.height() / kPxPerMm,
        metrics.boundingRect(box, Qt::TextWordWrap, campione).height() / kPxPerMm};
    // The core is run again on that input to learn where every shape should have been painted.
    const DisegnoSezioneRisultato disegno = DisegnoSezione(figure, riquadro, kItaliano);
    QCOMPARE(static_cast<int>(disegno.ferri.size()), ferri);
    // The lambda turns box-relative millimetres into device pixels, truncating: the point (3, 2.5)
    // mm lands on pixel (50 + 30, 40 + 25) = (80, 65).
    const auto pixel = [&](PuntoMm p) {
        return image.pixelColor(static_cast<int>(box.x() + p.x * kPxPerMm),
                                static_cast<int>(box.y() + p.y * kPxPerMm));
    };
    const QColor nero(Qt::black);
    const QColor bianco(Qt::white);
    // With no section, the upper half of the image must stay white; the caption may be painted
    // below it.
    if (!disegno.sezione) {
        for (int y = 0; y < image.height() / 2; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QVERIFY2(image.pixelColor(x, y) == bianco,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
        return;
    }
    const RettangoloMm& s = *disegno.sezione;
    const QColor grigio(kGrigioCls[0], kGrigioCls[1], kGrigioCls[2]);
    // Half a millimetre (5 px) inside the left edge, at mid-height, must be the concrete grey from
    // kGrigioCls.
    QCOMPARE(pixel({s.x + 0.5, s.y + s.altezza / 2}), grigio);
    // One millimetre (10 px) outside either side must still be the white background.
    QCOMPARE(pixel({s.x - 1, s.y + s.altezza / 2}), bianco);
    QCOMPARE(pixel({s.x + s.larghezza + 1, s.y + s.altezza / 2}), bianco);
    for (const CerchioMm& ferro : disegno.ferri) {
        QCOMPARE(pixel(ferro.centro), nero);
    }
    // Each dimension line is checked a quarter of the way from its start, well away from both of
    // its ends.
    for (const QuotaMm& quota : disegno.quote) {
        QCOMPARE(pixel({(3 * quota.linea.da.x + quota.linea.a.x) / 4,
                        (3 * quota.linea.da.y + quota.linea.a.y) / 4}),
                 nero);
    }
    if (ferri == 0) {
        // No bar anywhere inside the outline.
        for (int y = static_cast<int>(box.y() + s.y * kPxPerMm) + 4;
             y < static_cast<int>(box.y() + (s.y + s.altezza) * kPxPerMm) - 4; ++y) {
            for (int x = static_cast<int>(box.x() + s.x * kPxPerMm) + 4;
                 x < static_cast<int>(box.x() + (s.x + s.larghezza) * kPxPerMm) - 4; ++x) {
                QVERIFY(image.pixelColor(x, y) == grigio);
            }
        }
    }
}

QTEST_MAIN(TestReportPage)
#include "tst_report_page.moc"
