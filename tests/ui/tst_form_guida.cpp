// Form_GuidaMin, opened with F1 from the main window: its controls, the guide text to the
// byte, the keys right after opening, the main window shut out while it is open, and a
// fresh window at every opening. Italian locale.

#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include "Secondarie.hpp"

using namespace sostra::ui;
using namespace sostra::ui::test;

namespace {

// Thirteen lines, each ended by CR LF, trailing blanks and the double blank included.
const QString kGuida = QString::fromUtf8(
    "GUIDA MINIMA A SOSTRA 2000\r\n"
    "\r\n"
    "Sostra 2000 è un programma che aiuta a calcolare la verifica di un \r\n"
    "Pilastro in C.A. a Sforzo Normale\r\n"
    "I Dati Richiesti sono, naturalmente, le dimensioni della sezione del \r\n"
    "pilastro, la resistenza caratteristica del cls, il numero, il diametro ed \r\n"
    "il tipo di ferri d'armatura e l'entità dello sforzo normale applicato al \r\n"
    "pilastro.\r\n"
    "Verrà calcolta l'area effettiva della sezione in cls e quella dei ferri \r\n"
    "d'armatura, la tensione ammissibile del cls e del ferro, la tensione \r\n"
    "effettiva del cls e del ferro.\r\n"
    "Il Programma  indicherà poi, se in relazione alle tensioni insorte, i \r\n"
    "ferri e il cls sono verificati o non verificati.\r\n");

// Text1 is the text box holding the guide. Every test reads the guide through this lookup.
TextBox* Testo(const QWidget& window) {
    return In<TextBox>(window, "Text1");
}

}  // namespace

// Every test opens Form_GuidaMin with kTastoGuida on a fresh Banco. It closes the form with
// Chiudi, Enter or the title bar before its callback returns.
class TestFormGuida : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { PreparaApplicazione(); }

    void controls_data();
    void controls();
    void window();
    void guideText();
    void keysRightAfterOpening_data();
    void keysRightAfterOpening();
    void mainWindowTakesNoInput();
    void reopeningShowsTheGuideFromTheTop();
    void readOnlyButSelectableAndCopyable();
    void titleBarCloseUnloads();
};

// piattaforma is an invalid, default-constructed QColor, used where a row gives no explicit
// colour. salvia is both the colour of the strip Shape2 and the background of Text1, which
// overlaps the strip.
void TestFormGuida::controls_data() {
    ColonnaControlli();

    const QColor piattaforma;
    const QColor salvia(201, 210, 191);
    // clang-format off
    QTest::newRow("Image1") << Controllo{.kind = "sostra::ui::Picture", .place = {26, 7, 32, 32}, .text = ":/pictures/guida.svg", .font = "Liberation Sans Narrow 11px", .front = piattaforma, .back = piattaforma};
    QTest::newRow("Titolo") << Controllo{.kind = "QLabel", .place = {72, 11, 305, 24}, .text = "Guida a Minima a Sostra 2000", .font = "Liberation Sans 19px bold", .front = QColor(74, 78, 111), .back = QColor(192, 192, 192)};
    QTest::newRow("Shape1") << Controllo{.kind = "sostra::ui::Shape", .place = {10, 49, 428, 201}, .font = "Liberation Sans Narrow 11px", .front = QColor(88, 111, 122), .back = piattaforma};
    QTest::newRow("Shape2") << Controllo{.kind = "sostra::ui::Shape", .place = {22, 59, 30, 176}, .font = "Liberation Sans Narrow 11px", .front = salvia, .back = salvia};
    // Text1 starts at x 35 and Shape2 at x 22: this is the 13-pixel margin that window checks. The
    // text must be kGuida byte for byte. With tabStop false, Tab never reaches the box.
    QTest::newRow("Text1") << Controllo{.kind = "sostra::ui::TextBox", .place = {35, 59, 390, 176}, .text = kGuida, .font = "Liberation Sans Narrow 11px bold", .front = piattaforma, .back = salvia, .border = false, .tabStop = false};
    QTest::newRow("Chiudi_Info") << Controllo{.kind = "QPushButton", .place = {177, 259, 83, 25}, .text = "Chiudi", .font = "Liberation Sans Narrow 11px", .front = piattaforma, .back = piattaforma};
    // clang-format on
}

void TestFormGuida::controls() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoGuida, {[&](QWidget& window) {
                   ControllaControllo(window);
                   QTest::mouseClick(In<QPushButton>(window, "Chiudi_Info"), Qt::LeftButton);
               }});
}

void TestFormGuida::window() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoGuida, {[&](QWidget& window) {
                   QCOMPARE(window.objectName(), "Form_GuidaMin");
                   ControllaFinestra(window, banco.Principale(), "Guida", QSize(447, 294),
                                     ":/pictures/guida.svg");
                   QVERIFY(In<Picture>(window, "Image1")->IsValid());
                   // Shape1 is drawn with a 6-pixel outline.
                   QCOMPARE(In<Shape>(window, "Shape1")->GetLook().outlineWidth, 6);
                   // The text box covers the strip but for its left 13 pixels, the margin.
                   QCOMPARE(In(window, "Text1")->x() - In(window, "Shape2")->x(), 13);
                   // Drawn beneath the text box where they overlap.
                   const QObjectList& figli = window.children();
                   QVERIFY(figli.indexOf(In(window, "Shape2")) < figli.indexOf(Testo(window)));
                   // Chiudi is the default button and holds the focus; the text box is no
                   // tab stop, so Tab leaves the focus where it is.
                   auto* chiudi = In<QPushButton>(window, "Chiudi_Info");
                   QVERIFY(chiudi->isDefault());
                   QCOMPARE(QApplication::focusWidget(), chiudi);
                   // With ClickFocus, only a click gives the box focus.
                   // reopeningShowsTheGuideFromTheTop and readOnlyButSelectableAndCopyable rely on
                   // this when they click its viewport.
                   QCOMPARE(Testo(window)->focusPolicy(), Qt::ClickFocus);
                   Tasto(window, Qt::Key_Tab);
                   QCOMPARE(QApplication::focusWidget(), chiudi);
                   QTest::mouseClick(chiudi, Qt::LeftButton);
               }});
    // Closing the guide leaves the main form loaded. QTRY waits for the main window to become
    // active again.
    QVERIFY(banco.h.Form().IsLoaded());
    QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
}

void TestFormGuida::guideText() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoGuida, {[&](QWidget& window) {
                   TextBox* testo = Testo(window);
                   // ReadText returns the guide with CR LF breaks, whereas toPlainText gives plain
                   // LF, as readOnlyButSelectableAndCopyable shows.
                   const QString letto = Runtime::ReadText(*testo);
                   QCOMPARE(letto, kGuida);
                   // Thirteen CR LF pairs, thirteen LF and thirteen CR together prove that every
                   // break is a CR LF, with no lone CR or LF.
                   QCOMPARE(letto.count(QLatin1String("\r\n")), 13);
                   QCOMPARE(letto.count(QLatin1Char('\n')), 13);
                   QCOMPARE(letto.count(QLatin1Char('\r')), 13);
                   QVERIFY(letto.endsWith(QLatin1String("non verificati.\r\n")));
                   QVERIFY(letto.contains(QStringLiteral("Il Programma  indicherà")));
                   const QStringList righe = letto.split(QLatin1String("\r\n"));
                   QCOMPARE(righe.size(), 14);  // the last break ends the text
                   // Line n is righe.at(n-1). These seven lines end in exactly one space; the
                   // lines in the next loop end in none.
                   for (int n : {3, 5, 6, 7, 9, 10, 12}) {
                       QVERIFY2(righe.at(n - 1).endsWith(QLatin1Char(' ')) &&
                                    !righe.at(n - 1).endsWith(QLatin1String("  ")),
                                qPrintable(QString::number(n)));
                   }
                   for (int n : {1, 2, 4, 8, 11, 13}) {
                       QVERIFY2(!righe.at(n - 1).endsWith(QLatin1Char(' ')),
                                qPrintable(QString::number(n)));
                   }
                   // Shown line by line: one paragraph per line, the first at the top.
                   QCOMPARE(testo->document()->blockCount(), 14);
                   QCOMPARE(testo->document()->firstBlock().text(), "GUIDA MINIMA A SOSTRA 2000");
                   QCOMPARE(testo->document()->findBlockByNumber(11).text(), righe.at(11));
                   // The text wraps at the widget width and both bars are off, so anything that
                   // does not fit is reached only by moving the caret.
                   QCOMPARE(testo->lineWrapMode(), QTextEdit::WidgetWidth);
                   QCOMPARE(testo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
                   QCOMPARE(testo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
                   QCOMPARE(testo->frameShape(), QFrame::NoFrame);
                   QTest::mouseClick(In<QPushButton>(window, "Chiudi_Info"), Qt::LeftButton);
               }});
}

void TestFormGuida::keysRightAfterOpening_data() {
    QTest::addColumn<int>("tasto");
    QTest::addColumn<bool>("chiude");

    // Enter and keypad Enter press Chiudi, the default button. Esc and a letter close nothing, and
    // the letter must not reach the text.
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    QTest::newRow("a letter") << int(Qt::Key_G) << false;
}

void TestFormGuida::keysRightAfterOpening() {
    QFETCH(int, tasto);
    QFETCH(bool, chiude);

    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoGuida, {[&](QWidget& window) {
                   const QPointer<QWidget> aperta = &window;
                   Tasto(window, Qt::Key(tasto));
                   // A deleted or hidden window counts as closed.
                   QCOMPARE(aperta.isNull() || !aperta->isVisible(), chiude);
                   if (aperta && aperta->isVisible()) {
                       QCOMPARE(Runtime::ReadText(*Testo(*aperta)), kGuida);
                       QTest::mouseClick(In<QPushButton>(*aperta, "Chiudi_Info"), Qt::LeftButton);
                   }
               }});
    // One window in all, and the program has not ended.
    QCOMPARE(banco.aperte, 1);
    QCOMPARE(banco.h.Fini(), 0);
    QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
}

void TestFormGuida::mainWindowTakesNoInput() {
    Banco banco;
    QVERIFY(banco.Pronta());
    PreparaLaPrincipale(banco);
    banco.Apri(kTastoGuida, {[&](QWidget& window) {
                   ProvaLaPrincipale(banco, window);
                   QVERIFY(window.isVisible());
                   Tasto(window, Qt::Key_Return);
               }});
    QCOMPARE(banco.aperte, 1);
    // The main window takes input again, as it was.
    QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
    QCOMPARE(banco.h.Focus(), "txtBaseSez");
    // Once the guide is closed, the 6 lands in txtBaseSez, which then reads 56, and txtAltzSez
    // still reads 7.
    Tasto(banco.Principale(), Qt::Key_6);
    QCOMPARE(banco.h.Testo("txtBaseSez"), "56");
    QCOMPARE(banco.h.Testo("txtAltzSez"), "7");
}

void TestFormGuida::reopeningShowsTheGuideFromTheTop() {
    Banco banco;
    QVERIFY(banco.Pronta());
    QPointer<QWidget> prima;
    banco.Apri(kTastoGuida, {[&](QWidget& window) {
                   prima = &window;
                   TextBox* testo = Testo(window);
                   // Text1 takes focus only by click, so its viewport is clicked first.
                   QTest::mouseClick(testo->viewport(), Qt::LeftButton);
                   QCOMPARE(QApplication::focusWidget(), testo);
                   // The caret alone reaches what does not fit: down to the end, selecting.
                   QTest::keyClick(testo, Qt::Key_End, Qt::ControlModifier);
                   QTest::keyClick(testo, Qt::Key_Up, Qt::ShiftModifier);
                   QTest::keyClick(testo, Qt::Key_Up, Qt::ShiftModifier);
                   QVERIFY(testo->textCursor().hasSelection());
                   // The vertical position has moved even though the scroll bar is never shown.
                   QVERIFY(testo->verticalScrollBar()->value() > 0);
                   QTest::mouseClick(In<QPushButton>(window, "Chiudi_Info"), Qt::LeftButton);
               }});
    QVERIFY(prima.isNull());  // unloaded: nothing of it survives
    banco.Apri(kTastoGuida, {[&](QWidget& window) {
                   TextBox* testo = Testo(window);
                   // The new window is at the top, with no selection, the caret at 0 and the focus
                   // back on Chiudi.
                   QCOMPARE(testo->verticalScrollBar()->value(), 0);
                   QVERIFY(!testo->textCursor().hasSelection());
                   QCOMPARE(testo->textCursor().position(), 0);
                   QCOMPARE(QApplication::focusWidget(), In(window, "Chiudi_Info"));
                   Tasto(window, Qt::Key_Return);
               }});
    QCOMPARE(banco.aperte, 2);
}

void TestFormGuida::readOnlyButSelectableAndCopyable() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoGuida, {[&](QWidget& window) {
                   TextBox* testo = Testo(window);
                   QTest::mouseClick(testo->viewport(), Qt::LeftButton);
                   // Ctrl+A selects everything and Ctrl+C copies it. The clipboard must then start
                   // with the title and hold the closing words.
                   QTest::keyClick(testo, Qt::Key_A, Qt::ControlModifier);
                   QTest::keyClick(testo, Qt::Key_C, Qt::ControlModifier);
                   const QString copiato = QApplication::clipboard()->text();
                   QVERIFY(copiato.startsWith(QLatin1String("GUIDA MINIMA A SOSTRA 2000")));
                   QVERIFY(copiato.contains(QLatin1String("o non verificati.")));
                   // Typing, deleting, pasting and Enter change nothing, and Enter in the
                   // text box does not close the window.
                   QTest::keyClicks(testo, "abc");
                   for (Qt::Key tasto : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return}) {
                       QTest::keyClick(testo, tasto);
                   }
                   // Paste and cut must also leave the text as it was.
                   QTest::keyClick(testo, Qt::Key_V, Qt::ControlModifier);
                   QTest::keyClick(testo, Qt::Key_X, Qt::ControlModifier);
                   QVERIFY(window.isVisible());
                   QCOMPARE(Runtime::ReadText(*testo), kGuida);
                   // toPlainText gives the same guide with LF breaks in place of CR LF.
                   QCOMPARE(testo->toPlainText(), QString(kGuida).replace("\r\n", "\n"));
                   QTest::mouseClick(In<QPushButton>(window, "Chiudi_Info"), Qt::LeftButton);
               }});
}

void TestFormGuida::titleBarCloseUnloads() {
    Banco banco;
    QVERIFY(banco.Pronta());
    QPointer<QWidget> chiusa;
    banco.Apri(kTastoGuida, {[&](QWidget& window) {
                   chiusa = &window;
                   QVERIFY(!window.close());  // the runtime unloads it instead
               }});
    // The window may be deleted or only hidden after the refused close; either counts as closed.
    QVERIFY(chiusa.isNull() || !chiusa->isVisible());
    QCOMPARE(banco.h.Fini(), 0);
    QVERIFY(banco.h.Form().IsLoaded());
    // And it opens again.
    banco.Apri(kTastoGuida, {[&](QWidget& window) { Tasto(window, Qt::Key_Return); }});
    QCOMPARE(banco.aperte, 2);
}

QTEST_MAIN(TestFormGuida)
#include "tst_form_guida.moc"
