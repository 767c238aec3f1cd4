// Form_Informazioni, opened with F2 from the main window: its controls and texts, the web
// and e-mail addresses this build was configured with, the keys right after opening and
// the main window shut out while it is open. Italian locale.

#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "Secondarie.hpp"

using namespace sostra::ui;
using namespace sostra::ui::test;

namespace {

// The addresses as the build was configured (SOSTRA_HOMEPAGE, SOSTRA_EMAIL).
const QString kHome = QStringLiteral("Home  ") + QString::fromUtf8(SOSTRA_HOMEPAGE) + "\r\n";
// Unlike kHome, the e-mail line keeps one blank between the address and its CR LF, and the Text5
// row compares against it exactly.
const QString kPosta = QStringLiteral("Email : ") + QString::fromUtf8(SOSTRA_EMAIL) + " \r\n";

// The text boxes on the grey panel, each meant to read as a one-line label.
const char* const kScritte[] = {"Text1", "Text4", "Text3", "Text6", "Text2", "Text5"};

// Looks the button up by name on every call, so it serves whichever window a callback is handed;
// most tests end by clicking it to shut the form.
QPushButton* Chiudi(const QWidget& window) {
    return In<QPushButton>(window, "Chiudi_Info");
}

}  // namespace

// Each test builds its own Banco and checks Pronta first, so nothing carries from one test to the
// next. Every callback ends by sending the form a close: a click on Chiudi, Enter, or a title-bar
// close.
class TestFormInformazioni : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the first test function, so every row of every test shares the same
    // application setup.
    void initTestCase() { PreparaApplicazione(); }

    void controls_data();
    void controls();
    void window();
    void addressesAreTheConfiguredOnes();
    void everyTextFitsItsBoxOnOneLine();
    void keysRightAfterOpening_data();
    void keysRightAfterOpening();
    void mainWindowTakesNoInput();
    void typingChangesNothing();
    void titleBarCloseUnloads();
};

void TestFormInformazioni::controls_data() {
    // Each row's data tag is the object name of the control it describes; controls() reads the
    // rows back one at a time through ControllaControllo.
    ColonnaControlli();

    // A default-constructed QColor is invalid. Rows use it where a control keeps the platform's
    // colour rather than one set by the form.
    const QColor piattaforma;
    const QColor inchiostro(74, 78, 111);
    const QColor pannello(192, 192, 192);
    const QString narrow = "Liberation Sans Narrow 11px";
    // clang-format off
    QTest::newRow("Line1") << Controllo{.kind = "sostra::ui::Shape", .place = {1, 11, 269, 2}, .font = narrow, .front = QColor(224, 224, 224), .back = piattaforma};
    QTest::newRow("Frame1") << Controllo{.kind = "sostra::ui::EtchedFrame", .place = {2, 10, 264, 178}, .font = narrow, .front = piattaforma, .back = pannello};
    // None of the text boxes is a tab stop, which is why Tab and Shift+Tab in window() cannot take
    // the focus off Chiudi.
    QTest::newRow("Text1") << Controllo{.kind = "sostra::ui::TextBox", .in = "Frame1", .place = {53, 18, 157, 24}, .text = "Sostra 2000\r\n", .font = "Liberation Sans 21px bold", .front = inchiostro, .back = pannello, .centred = true, .border = false, .tabStop = false};
    QTest::newRow("Text4") << Controllo{.kind = "sostra::ui::TextBox", .in = "Frame1", .place = {101, 42, 61, 17}, .text = "FreeWare\r\n", .font = "Liberation Sans 13px italic", .front = piattaforma, .back = pannello, .centred = false, .border = false, .tabStop = false};
    QTest::newRow("Text3") << Controllo{.kind = "sostra::ui::TextBox", .in = "Frame1", .place = {79, 58, 100, 21}, .text = "Versione1.0\r\n", .font = "Liberation Sans 13px bold", .front = inchiostro, .back = pannello, .centred = true, .border = false, .tabStop = false};
    QTest::newRow("Text6") << Controllo{.kind = "sostra::ui::TextBox", .in = "Frame1", .place = {61, 74, 144, 19}, .text = "Data di Rilascio : 03.09.2000\r\n", .font = narrow, .front = piattaforma, .back = pannello, .centred = false, .border = false, .tabStop = false};
    // For a Picture the text column holds the resource path; window() checks that this SVG's own
    // size matches the 137 by 29 place.
    QTest::newRow("Image1") << Controllo{.kind = "sostra::ui::Picture", .in = "Frame1", .place = {71, 96, 137, 29}, .text = ":/pictures/logo.svg", .font = narrow, .front = piattaforma, .back = piattaforma};
    QTest::newRow("Text2") << Controllo{.kind = "sostra::ui::TextBox", .in = "Frame1", .place = {53, 126, 166, 19}, .text = kHome, .font = narrow, .front = piattaforma, .back = pannello, .centred = false, .border = false, .tabStop = false};
    QTest::newRow("Text5") << Controllo{.kind = "sostra::ui::TextBox", .in = "Frame1", .place = {55, 153, 164, 15}, .text = kPosta, .font = "Liberation Sans Narrow 11px bold", .front = QColor(83, 117, 128), .back = pannello, .centred = false, .border = false, .tabStop = false};
    QTest::newRow("Frame2") << Controllo{.kind = "sostra::ui::EtchedFrame", .place = {3, 189, 262, 50}, .font = narrow, .front = piattaforma, .back = piattaforma};
    // The button sits inside Frame2, so its place is given relative to that frame.
    QTest::newRow("Chiudi_Info") << Controllo{.kind = "QPushButton", .in = "Frame2", .place = {90, 15, 83, 25}, .text = "Chiudi", .font = narrow, .front = piattaforma, .back = piattaforma};
    // clang-format on
}

void TestFormInformazioni::controls() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoInformazioni, {[&](QWidget& window) {
                   // This runs while the form is open and checks the current data row; the click
                   // afterwards shuts the form before the next row opens its own Banco.
                   ControllaControllo(window);
                   QTest::mouseClick(Chiudi(window), Qt::LeftButton);
               }});
}

void TestFormInformazioni::window() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoInformazioni, {[&](QWidget& window) {
                   // The object name is checked apart from ControllaFinestra, which is given the
                   // main window, the title, the client size and the icon.
                   QCOMPARE(window.objectName(), "Form_Informazioni");
                   ControllaFinestra(window, banco.Principale(), "Informazioni su Sostra 2000",
                                     QSize(268, 243), ":/pictures/informazioni.svg");
                   // The light rule lies beneath the panel, which hides all of it but its
                   // two ends.
                   QWidget* filo = In(window, "Line1");
                   QWidget* pannello = In(window, "Frame1");
                   const QObjectList& figli = window.children();
                   // Qt draws later siblings above earlier ones, so Line1 must come before Frame1
                   // in the children list to lie beneath it.
                   QVERIFY(figli.indexOf(filo) < figli.indexOf(pannello));
                   // Line1 runs from x 1 to x 269 (1 + 269 - 1) and Frame1 from x 2 to x 265, so
                   // one pixel of the rule shows on the left and four on the right.
                   QVERIFY(filo->geometry().left() < pannello->geometry().left());
                   QVERIFY(filo->geometry().right() > pannello->geometry().right());
                   QCOMPARE(In<Shape>(window, "Line1")->GetLook().outlineWidth, INT_MAX);
                   // The logo is drawn at its own size.
                   auto* logo = In<Picture>(window, "Image1");
                   QVERIFY(logo->IsValid());
                   // QSvgRenderer reports the width and height written in the SVG itself; equality
                   // with the widget's size means the logo is not scaled.
                   QCOMPARE(QSvgRenderer(logo->Resource()).defaultSize(), logo->size());
                   // Chiudi is the default button and holds the focus; Tab leaves it there.
                   QPushButton* chiudi = Chiudi(window);
                   QVERIFY(chiudi->isDefault());
                   QCOMPARE(QApplication::focusWidget(), chiudi);
                   // No other control takes a tab stop, so Tab and Shift+Tab have nowhere to move
                   // the focus.
                   Tasto(window, Qt::Key_Tab);
                   QCOMPARE(QApplication::focusWidget(), chiudi);
                   Tasto(window, Qt::Key_Backtab, Qt::ShiftModifier);
                   QCOMPARE(QApplication::focusWidget(), chiudi);
                   QTest::mouseClick(chiudi, Qt::LeftButton);
               }});
    // QTRY_COMPARE polls while events are processed, because activation returns to the main window
    // only after the form has closed.
    QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
}

void TestFormInformazioni::addressesAreTheConfiguredOnes() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoInformazioni, {[&](QWidget& window) {
                   // "Home", two blanks, the address; "Email :", one blank, the address, one
                   // blank; each line ended by CR LF.
                   const QString home = Runtime::ReadText(*In(window, "Text2"));
                   const QString posta = Runtime::ReadText(*In(window, "Text5"));
                   // Both the expected and the shown text come from the same build macros, so this
                   // holds whatever addresses the build was given.
                   QCOMPARE(home, QStringLiteral("Home  %1\r\n").arg(SOSTRA_HOMEPAGE));
                   QCOMPARE(posta, QStringLiteral("Email : %1 \r\n").arg(SOSTRA_EMAIL));
                   // An empty homepage would still pass the comparison above, so emptiness is
                   // checked on its own; the e-mail only needs an '@'.
                   QVERIFY(!QStringLiteral(SOSTRA_HOMEPAGE).isEmpty());
                   QVERIFY(QStringLiteral(SOSTRA_EMAIL).contains(QLatin1Char('@')));
                   // Enter presses the default button Chiudi and shuts the form.
                   Tasto(window, Qt::Key_Return);
               }});
}

void TestFormInformazioni::everyTextFitsItsBoxOnOneLine() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(
        kTastoInformazioni, {[&](QWidget& window) {
            for (const char* nome : kScritte) {
                auto* box = In<TextBox>(window, nome);
                // Only the first block is measured; each text holds a single line before its line
                // ending.
                QTextLayout* layout = box->document()->firstBlock().layout();
                QVERIFY(layout != nullptr);
                // A line that wrapped would hide its end below the box.
                QVERIFY2(layout->lineCount() == 1,
                         qPrintable(QStringLiteral("%1 wraps: %2")
                                        .arg(nome, box->document()->firstBlock().text())));
                const QTextLine riga = layout->lineAt(0);
                const qreal margine = box->document()->documentMargin();
                // The line plus a margin on each side must fit the viewport. For example, with a 4
                // px margin and a viewport 157 px wide, the text may be at most 149 px wide.
                QVERIFY2(riga.naturalTextWidth() + 2 * margine <= box->viewport()->width(), nome);
                // Only the part above the baseline has to fit the height: top margin, plus the
                // line's y, plus its ascent.
                QVERIFY2(margine + riga.y() + riga.ascent() <= box->viewport()->height(), nome);
            }
            Tasto(window, Qt::Key_Return);
        }});
}

void TestFormInformazioni::keysRightAfterOpening_data() {
    QTest::addColumn<QList<int>>("tasti");
    QTest::addColumn<bool>("chiude");

    // Enter and keypad Enter both press the default button. Esc alone leaves the form open, and a
    // following Enter still shuts it.
    QTest::newRow("Enter") << QList<int>{Qt::Key_Return} << true;
    QTest::newRow("keypad Enter") << QList<int>{Qt::Key_Enter} << true;
    QTest::newRow("Esc") << QList<int>{Qt::Key_Escape} << false;
    QTest::newRow("Tab, then Enter") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << true;
    QTest::newRow("Esc, then Enter") << QList<int>{Qt::Key_Escape, Qt::Key_Return} << true;
}

void TestFormInformazioni::keysRightAfterOpening() {
    QFETCH(QList<int>, tasti);
    QFETCH(bool, chiude);

    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoInformazioni, {[&](QWidget& window) {
                   // QPointer turns null if the window is deleted, so the loop and the checks
                   // below work whether closing hides the form or deletes it.
                   const QPointer<QWidget> aperta = &window;
                   for (int tasto : tasti) {
                       // Every key must find the form still open; a row that closes early fails
                       // here instead of sending keys to a closed window.
                       QVERIFY(aperta && aperta->isVisible());
                       Tasto(*aperta, Qt::Key(tasto));
                   }
                   QCOMPARE(aperta.isNull() || !aperta->isVisible(), chiude);
                   // Only the Esc row gets here with the form still shown; Chiudi shuts it so that
                   // this row ends like the others.
                   if (aperta && aperta->isVisible()) {
                       QTest::mouseClick(Chiudi(*aperta), Qt::LeftButton);
                   }
               }});
    // titleBarCloseUnloads sees aperte reach 2 after two Apri calls; here a single opening is
    // expected whatever keys were sent.
    QCOMPARE(banco.aperte, 1);
    QCOMPARE(banco.h.Fini(), 0);
    QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
}

void TestFormInformazioni::mainWindowTakesNoInput() {
    Banco banco;
    QVERIFY(banco.Pronta());
    // PreparaLaPrincipale runs before the form opens, and ProvaLaPrincipale runs while the form is
    // on top of the main window.
    PreparaLaPrincipale(banco);
    banco.Apri(kTastoInformazioni, {[&](QWidget& window) {
                   ProvaLaPrincipale(banco, window);
                   QVERIFY(window.isVisible());
                   Tasto(window, Qt::Key_Return);
               }});
    QCOMPARE(banco.aperte, 1);
    QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
    // Compared only once the main window is active again, after the QTRY above; txtBaseSez must
    // still hold the focus.
    QCOMPARE(banco.h.Focus(), "txtBaseSez");
}

void TestFormInformazioni::typingChangesNothing() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoInformazioni, {[&](QWidget& window) {
                   for (const char* nome : kScritte) {
                       auto* box = In<TextBox>(window, nome);
                       const QString prima = Runtime::ReadText(*box);
                       // A click on the viewport gives the box the focus even though Tab never
                       // reaches it.
                       QTest::mouseClick(box->viewport(), Qt::LeftButton);
                       QCOMPARE(QApplication::focusWidget(), box);
                       QTest::keyClicks(box, "xy");
                       // Typing, Backspace, Delete, Return and Ctrl+V must each leave the text as
                       // it was.
                       for (Qt::Key tasto : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return}) {
                           QTest::keyClick(box, tasto);
                       }
                       QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                       QCOMPARE(Runtime::ReadText(*box), prima);
                       // Return sent to a text box must not shut the form, unlike Return sent to
                       // the window, which presses Chiudi.
                       QVERIFY2(window.isVisible(), nome);
                   }
                   QTest::mouseClick(Chiudi(window), Qt::LeftButton);
               }});
}

void TestFormInformazioni::titleBarCloseUnloads() {
    Banco banco;
    QVERIFY(banco.Pronta());
    // QWidget::close returns false when the close event is ignored. The checks after Apri still
    // require the program to go on and the main window to be active again.
    banco.Apri(kTastoInformazioni, {[](QWidget& window) { QVERIFY(!window.close()); }});
    QCOMPARE(banco.h.Fini(), 0);
    QVERIFY(banco.h.Form().IsLoaded());
    QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
    // A second opening after a title-bar close must work, which brings aperte to 2.
    banco.Apri(kTastoInformazioni, {[](QWidget& window) { Tasto(window, Qt::Key_Return); }});
    QCOMPARE(banco.aperte, 2);
}

QTEST_MAIN(TestFormInformazioni)
#include "tst_form_informazioni.moc"
