// The four windows on a screen of twice the usual density (the test runs with QT_SCALE_FACTOR=2):
// every control keeps its place and size in logical pixels, and the pictures and window icons
// are drawn from their SVGs with twice the pixels, not blown up from small bitmaps. No figure
// is read or written, so no locale matters.

#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Harness.hpp"
#include "forms/FormCondizioniLayout.hpp"
#include "forms/FormGuidaMinLayout.hpp"
#include "forms/FormInformazioniLayout.hpp"
#include "forms/FormSostraLayout.hpp"
#include "layout/BuildLayout.hpp"
#include "layout/Picture.hpp"

using namespace sostra::ui;

namespace {

constexpr qreal kRatio = 2.0;
// Per mille of the pixels. Drawn from the SVG at the screen's density, a picture matches the
// SVG drawn directly at that size but for a trace of anti-aliasing; blown up from a bitmap of
// the usual size, even the sparse section sketch differs in ten times as many pixels.
constexpr int kSameAsSvg = 2;
constexpr int kUnlikeBlownUp = 10 * kSameAsSvg;

const Layout& (*const kLayouts[])() = {LayoutFormSostra, LayoutFormGuidaMin, LayoutFormInformazioni,
                                       LayoutFormCondizioni};

// A window built from its table and shown on the dense screen.
std::unique_ptr<QWidget> Shown(const Layout& layout) {
    std::unique_ptr<QWidget> window = BuildLayout(layout);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        return nullptr;
    }
    return window;
}

QWidget& ClientArea(QWidget& window) {
    auto* main = qobject_cast<QMainWindow*>(&window);
    return main == nullptr ? window : *main->centralWidget();
}

// The SVG drawn straight onto an image of `pixels`, on a transparent ground.
QImage Drawn(const QString& resource, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

// What the widget paints at its own density, on a transparent ground.
QImage Grabbed(QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The share of pixels, in per mille, whose colour or opacity differs by more than a trace
// of anti-aliasing.
int DifferingPerMille(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    constexpr int kTrace = 8;
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            const int most =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            differing += most > kTrace ? 1 : 0;
        }
    }
    return static_cast<int>(1000LL * differing / (static_cast<long long>(x.width()) * x.height()));
}

// The picture as a screen of ordinary density shows it, enlarged to `pixels` as a scaled
// bitmap would be.
QImage BlownUp(const QString& resource, QSize logical, QSize pixels, Qt::TransformationMode mode) {
    return Drawn(resource, logical).scaled(pixels, Qt::IgnoreAspectRatio, mode);
}

}  // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void controlsKeepTheirPlaces_data();
    void controlsKeepTheirPlaces();
    void picturesDrawnAtDensity_data();
    void picturesDrawnAtDensity();
    void windowIconsDrawnFromSvg_data();
    void windowIconsDrawnFromSvg();
    void mainWindowStaysOnTheScreen();
};

void TestHiDpi::initTestCase() {
    QCOMPARE(qApp->devicePixelRatio(), kRatio);
}

void TestHiDpi::controlsKeepTheirPlaces_data() {
    QTest::addColumn<int>("window");
    for (int i = 0; i < static_cast<int>(std::size(kLayouts)); ++i) {
        QTest::newRow(kLayouts[i]().window.name) << i;
    }
}

void TestHiDpi::controlsKeepTheirPlaces() {
    QFETCH(int, window);
    const Layout& layout = kLayouts[window]();
    const std::unique_ptr<QWidget> shown = Shown(layout);
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->devicePixelRatio(), kRatio);
    QCOMPARE(ClientArea(*shown).size(),
             QSize(Pixels(layout.window.clientWidth), Pixels(layout.window.clientHeight)));
    for (const ControlSpec& spec : layout.controls) {
        const QWidget* control = shown->findChild<QWidget*>(QString::fromUtf8(spec.name));
        QVERIFY2(control != nullptr, spec.name);
        QVERIFY2(control->geometry() == Geometry(spec),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                .arg(spec.name)
                                .arg(control->x())
                                .arg(control->y())
                                .arg(control->width())
                                .arg(control->height())));
        QCOMPARE(control->devicePixelRatio(), kRatio);
    }
}

void TestHiDpi::picturesDrawnAtDensity_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("picture");
    for (int i = 0; i < static_cast<int>(std::size(kLayouts)); ++i) {
        const Layout& layout = kLayouts[i]();
        for (const ControlSpec& spec : layout.controls) {
            if (spec.kind == Kind::Picture) {
                QTest::addRow("%s %s", layout.window.name, spec.name) << i << spec.name;
            }
        }
    }
}

void TestHiDpi::picturesDrawnAtDensity() {
    QFETCH(int, window);
    QFETCH(QString, picture);
    const std::unique_ptr<QWidget> shown = Shown(kLayouts[window]());
    QVERIFY(shown != nullptr);
    auto* control = shown->findChild<Picture*>(picture);
    QVERIFY(control != nullptr);

    const QImage grabbed = Grabbed(*control);
    const QSize pixels = control->size() * kRatio;
    QCOMPARE(grabbed.size(), pixels);
    // Twice the pixels of the SVG itself...
    const int fromSvg = DifferingPerMille(grabbed, Drawn(control->Resource(), pixels));
    QVERIFY2(fromSvg <= kSameAsSvg, qPrintable(QStringLiteral("%1 per mille differ").arg(fromSvg)));
    // ...which a bitmap of the usual size, enlarged, does not give.
    for (const auto mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
        const int blownUp =
            DifferingPerMille(grabbed, BlownUp(control->Resource(), control->size(), pixels, mode));
        QVERIFY2(blownUp >= kUnlikeBlownUp,
                 qPrintable(QStringLiteral("%1 per mille differ").arg(blownUp)));
    }
}

void TestHiDpi::windowIconsDrawnFromSvg_data() {
    QTest::addColumn<int>("window");
    for (int i = 0; i < static_cast<int>(std::size(kLayouts)); ++i) {
        QTest::newRow(kLayouts[i]().window.name) << i;
    }
}

void TestHiDpi::windowIconsDrawnFromSvg() {
    QFETCH(int, window);
    const Layout& layout = kLayouts[window]();
    const std::unique_ptr<QWidget> shown = Shown(layout);
    QVERIFY(shown != nullptr);
    const QIcon icon = shown->windowIcon();
    const QString resource = QString::fromUtf8(layout.window.icon);
    // 64 x 64 for a desktop's task switcher, and twice that on this screen.
    for (const qreal ratio : {1.0, kRatio}) {
        const QImage image = icon.pixmap(QSize(64, 64), ratio).toImage();
        const QSize pixels = QSize(64, 64) * ratio;
        QCOMPARE(image.size(), pixels);
        const int fromSvg = DifferingPerMille(image, Drawn(resource, pixels));
        QVERIFY2(fromSvg <= kSameAsSvg,
                 qPrintable(QStringLiteral("%1 per mille differ").arg(fromSvg)));
        const int blownUp = DifferingPerMille(
            image, BlownUp(resource, QSize(32, 32), pixels, Qt::SmoothTransformation));
        QVERIFY2(blownUp >= kUnlikeBlownUp,
                 qPrintable(QStringLiteral("%1 per mille differ").arg(blownUp)));
    }
}

// The offscreen screen of 800 x 800 device pixels is 400 x 400 at this density, narrower than
// the main window: the window goes to the screen's left edge instead of its designed place,
// where its right part, with "Annulla", would lie off the screen, and up just enough for its
// lower edge to show.
void TestHiDpi::mainWindowStaysOnTheScreen() {
    sostra::ui::test::PreparaApplicazione();
    const sostra::ui::test::Harness h;
    QVERIFY(h.Pronta());
    const QRect available = h.Finestra().screen()->availableGeometry();
    QCOMPARE(available, QRect(0, 0, 400, 400));
    const QRect frame = h.Finestra().frameGeometry();
    QVERIFY(frame.width() > available.width());
    QCOMPARE(frame.left(), available.left());
    QCOMPARE(frame.bottom(), available.bottom());
    QVERIFY(frame.top() > available.top());
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
