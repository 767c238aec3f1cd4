// Form_Condizioni, opened with F3 from the main window: its controls, the 32 lines of the
// terms, the tab order, the keys right after opening, "Non Accetto" answered every way,
// the main window shut out while it is open, and a fresh window at every opening. Italian
// locale.

#include <QScrollBar>
#include <QtTest>

#include "Secondarie.hpp"

using namespace sostra::ui;
using namespace sostra::ui::test;

namespace {

// Compared character for character with the confirmation box's text in nonAccetto, so the doubled
// single quotes, the three dots and the space before the question mark all belong to it.
const QString kDomanda =
    QString::fromUtf8("Selezionando ''Non Accetto'' il programma verrà terminato... Continuare ?");

const QString kFasce = QString("=-").repeated(42);

const QStringList kRighe{
    "",
    "=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
    " C O N D I Z I O N I   P E R    L ' U T I L I Z Z O    D E L    P R O G R A M M A",
    "=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
    "",
    " Sostra 2000 è un programma FreeWare: chiunque può usarlo gratuitamente,",
    " per lavoro o per studio, senza limiti di tempo e senza alcuna licenza.",
    " Il programma può essere copiato e distribuito liberamente, purché integro",
    " e senza modifiche, insieme a queste condizioni e senza chiedere alcun",
    " compenso oltre al costo del supporto.",
    "",
    " Il programma è fornito così com'è, senza garanzie di alcun tipo, espresse",
    " o implicite, né di buon funzionamento né di idoneità a uno scopo",
    " particolare.",
    " ",
    " I risultati del calcolo sono un aiuto alla progettazione e non la",
    " sostituiscono: vanno sempre controllati da un ingegnere abilitato, che",
    " verifica i dati immessi e l'applicabilità del metodo delle tensioni",
    " ammissibili al caso in esame, e che firma il progetto assumendone la piena",
    " responsabilità.",
    "",
    " L'Autore non risponde di alcun danno, diretto o indiretto, a persone o a",
    " cose, che derivi dall'uso del programma, da errori nei suoi risultati o da",
    " una loro errata interpretazione, né delle scelte di progetto che ne",
    " conseguono.",
    "",
    " Scegliendo \"Accetto\" l'utente dichiara di aver letto e accettato queste",
    " condizioni; scegliendo \"Non Accetto\" il programma viene chiuso.",
    "",
    "\t\t\tL'Autore di Sostra 2000",
    "",
    " ",
};

// Finds the control by its object name inside the given window. Per controls_data, "Chiudi_Info"
// is the button captioned Accetto and "Command1" the one captioned Non Accetto.
QListWidget* Lista(const QWidget& window) {
    return In<QListWidget>(window, "List1");
}

QPushButton* Accetto(const QWidget& window) {
    return In<QPushButton>(window, "Chiudi_Info");
}

QPushButton* NonAccetto(const QWidget& window) {
    return In<QPushButton>(window, "Command1");
}

// Collects each item's text from top to bottom, so a whole list can be compared with kRighe in one
// step. A list with no items gives an empty QStringList.
QStringList Voci(const QListWidget& lista) {
    QStringList voci;
    for (int i = 0; i < lista.count(); ++i) {
        voci << lista.item(i)->text();
    }
    return voci;
}

// Moves down the list with the arrow key, which selects the line it reaches.
void ScendiA(QListWidget& lista, int riga) {
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {},
                      lista.visualItemRect(lista.item(0)).center());
    for (int i = 0; i < riga; ++i) {
        QTest::keyClick(&lista, Qt::Key_Down);
    }
}

}  // namespace

// Every test builds its own Banco, checks it is ready, then opens the form with kTastoCondizioni.
// The callbacks given to Apri run on the windows that open, in order, and each test shuts the form
// before its callback returns.
class TestFormCondizioni : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before all tests, so every test starts from the application state
    // PreparaApplicazione sets up.
    void initTestCase() { PreparaApplicazione(); }

    void controls_data();
    void controls();
    void window();
    void termsLines();
    void listScrollsOnlyVertically();
    void tabOrder();
    void keysRightAfterOpening_data();
    void keysRightAfterOpening();
    void nonAccetto_data();
    void nonAccetto();
    void mainWindowTakesNoInput();
    void reopeningAfterAccettoShowsTheTop();
    void textBoxesAreReadOnly();
    void titleBarCloseUnloadsLikeAccetto();
};

// One row per control, named by its object name. piattaforma is a default-constructed QColor,
// which is invalid; rows use it wherever they give no explicit colour.
void TestFormCondizioni::controls_data() {
    ColonnaControlli();

    const QColor piattaforma;
    const QColor inchiostro(74, 78, 111);
    const QColor pannello(192, 192, 192);
    const QString narrow = "Liberation Sans Narrow 11px";
    const QString icona = ":/pictures/avviso.svg";
    // clang-format off
    QTest::newRow("Frame1") << Controllo{.kind = "sostra::ui::EtchedFrame", .place = {5, 1, 414, 79}, .font = narrow, .front = piattaforma, .back = pannello};
    // Image1 and Image2 sit inside Frame1 and show the same icon the window uses. The three text
    // boxes between them set tabStop, which is why tabOrder finds stops at Text1, Text3 and Text4.
    QTest::newRow("Image1") << Controllo{.kind = "sostra::ui::Picture", .in = "Frame1", .place = {32, 26, 32, 32}, .text = icona, .font = narrow, .front = piattaforma, .back = piattaforma};
    QTest::newRow("Text1") << Controllo{.kind = "sostra::ui::TextBox", .in = "Frame1", .place = {131, 14, 145, 22}, .text = "Sostra 2000\r\n", .font = "Liberation Sans 19px bold", .front = inchiostro, .back = pannello, .centred = true, .border = false, .tabStop = true};
    QTest::newRow("Text4") << Controllo{.kind = "sostra::ui::TextBox", .in = "Frame1", .place = {166, 38, 66, 20}, .text = "FreeWare\r\n", .font = "Liberation Sans 13px italic", .front = piattaforma, .back = pannello, .centred = false, .border = false, .tabStop = true};
    QTest::newRow("Text3") << Controllo{.kind = "sostra::ui::TextBox", .in = "Frame1", .place = {147, 56, 100, 21}, .text = "Versione 1.0\r\n", .font = "Liberation Sans 13px bold", .front = inchiostro, .back = pannello, .centred = true, .border = false, .tabStop = true};
    QTest::newRow("Image2") << Controllo{.kind = "sostra::ui::Picture", .in = "Frame1", .place = {345, 30, 32, 32}, .text = icona, .font = narrow, .front = piattaforma, .back = piattaforma};
    QTest::newRow("List1") << Controllo{.kind = "QListWidget", .place = {6, 86, 416, 147}, .font = narrow, .front = piattaforma, .back = piattaforma};
    // Frame2 spans y 233 to 290, which contains the buttons' band from 252 to 277. This overlap is
    // why window checks that the buttons are stacked above the frame.
    QTest::newRow("Frame2") << Controllo{.kind = "sostra::ui::EtchedFrame", .place = {4, 233, 418, 57}, .font = narrow, .front = piattaforma, .back = pannello};
    QTest::newRow("Chiudi_Info") << Controllo{.kind = "QPushButton", .place = {114, 252, 83, 25}, .text = "Accetto", .font = narrow, .front = piattaforma, .back = piattaforma};
    QTest::newRow("Command1") << Controllo{.kind = "QPushButton", .place = {233, 252, 83, 25}, .text = "Non Accetto", .font = narrow, .front = piattaforma, .back = piattaforma};
    // clang-format on
}

// ControllaControllo compares the window against the current row of controls_data. Accetto then
// closes the form so that the next row starts from a fresh opening.
void TestFormCondizioni::controls() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoCondizioni, {[&](QWidget& window) {
                   ControllaControllo(window);
                   QTest::mouseClick(Accetto(window), Qt::LeftButton);
               }});
}

void TestFormCondizioni::window() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoCondizioni, {[&](QWidget& window) {
                   QCOMPARE(window.objectName(), "Form_Condizioni");
                   ControllaFinestra(window, banco.Principale(),
                                     "Condizioni per l'utilizzo di Sostra 2000", QSize(425, 293),
                                     ":/pictures/avviso.svg");
                   for (const char* nome : {"Image1", "Image2"}) {
                       QVERIFY2(In<Picture>(window, nome)->IsValid(), nome);
                   }
                   // The buttons stand in front of the lower panel.
                   const QObjectList& figli = window.children();
                   // A child that comes later in children() is drawn above earlier siblings.
                   // Frame2 must therefore come before both buttons, or it would cover them.
                   QVERIFY(figli.indexOf(In(window, "Frame2")) < figli.indexOf(Accetto(window)));
                   QVERIFY(figli.indexOf(In(window, "Frame2")) < figli.indexOf(NonAccetto(window)));
                   // Accetto is the default button, which is why Return closes the form here, in
                   // termsLines and in keysRightAfterOpening.
                   QVERIFY(Accetto(window)->isDefault());
                   QVERIFY(!NonAccetto(window)->isDefault());
                   // The list holds the focus, with no line selected.
                   QCOMPARE(QApplication::focusWidget(), Lista(window));
                   QVERIFY(Lista(window)->selectedItems().isEmpty());
                   // Return goes to the default button, Accetto, even though the list holds the
                   // focus.
                   Tasto(window, Qt::Key_Return);
               }});
    // Closing the terms leaves the main form loaded. QTRY waits because activation can arrive
    // through the event loop after the window goes.
    QVERIFY(banco.h.Form().IsLoaded());
    QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
}

void TestFormCondizioni::termsLines() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(
        kTastoCondizioni, {[&](QWidget& window) {
            // The list is first compared whole with kRighe, then piece by piece, so that a failure
            // names the kind of line that differs.
            const QStringList voci = Voci(*Lista(window));
            QCOMPARE(voci, kRighe);
            QCOMPARE(voci.size(), 32);
            QCOMPARE(voci.at(1), kFasce);
            QCOMPARE(voci.at(3), kFasce);
            QCOMPARE(voci.at(1).size(), 84);
            QCOMPARE(voci.at(2).size(), 81);
            for (int n : {1, 5, 11, 21, 26, 29, 31}) {
                QVERIFY2(voci.at(n - 1).isEmpty(), qPrintable(QString::number(n)));
            }
            for (int n : {15, 32}) {
                QVERIFY2(voci.at(n - 1) == " ", qPrintable(QString::number(n)));
            }
            // The signature: tabs, then words.
            const QString& firma = voci.at(29);
            QVERIFY(firma.startsWith(QLatin1Char('\t')));
            QVERIFY(!firma.trimmed().isEmpty());
            // Once the ends are trimmed, no tab is left inside the line, so the tabs only lead it.
            QCOMPARE(firma.trimmed().indexOf(QLatin1Char('\t')), -1);
            // Every paragraph of the terms is there, none of them empty.
            for (int n : {6, 7, 8, 9, 10, 12, 13, 14, 16, 17, 18, 19, 20, 22, 23, 24, 25, 27, 28}) {
                QVERIFY2(!voci.at(n - 1).trimmed().isEmpty(), qPrintable(QString::number(n)));
            }
            // With sorting off, the lines stay in the order they were added, and the terms read as
            // written.
            QVERIFY(!Lista(window)->isSortingEnabled());
            Tasto(window, Qt::Key_Return);
        }});
}

void TestFormCondizioni::listScrollsOnlyVertically() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoCondizioni, {[&](QWidget& window) {
                   QListWidget* lista = Lista(window);
                   // With the bar always off and no wrapping or eliding, text wider than the
                   // viewport is cut at the right edge rather than scrolled to.
                   QCOMPARE(lista->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
                   QVERIFY(!lista->wordWrap());
                   QCOMPARE(lista->textElideMode(), Qt::ElideNone);
                   // Our own prose fits the list's width: only the banner may be cut.
                   const QFontMetrics metrica(lista->font());
                   // Starts at index 4, past the first blank line and the three banner lines.
                   // Those three may be wider than the viewport.
                   for (int i = 4; i < lista->count(); ++i) {
                       const QString riga = lista->item(i)->text();
                       QVERIFY2(metrica.horizontalAdvance(riga) < lista->viewport()->width(),
                                qPrintable(riga));
                   }
                   // End makes the last row, 31, current and must scroll down. The two Right
                   // presses must still leave the horizontal position at 0.
                   Tasto(window, Qt::Key_End);
                   Tasto(window, Qt::Key_Right);
                   Tasto(window, Qt::Key_Right);
                   QVERIFY(lista->verticalScrollBar()->value() > 0);
                   QCOMPARE(lista->horizontalScrollBar()->value(), 0);
                   QCOMPARE(lista->currentRow(), 31);
                   Tasto(window, Qt::Key_Return);
               }});
}

void TestFormCondizioni::tabOrder() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(
        kTastoCondizioni, {[&](QWidget& window) {
            // The list has the focus on opening. Six Tab presses visit every stop and come back to
            // List1, proving a closed cycle of six.
            const QStringList ciclo{"Chiudi_Info", "Text1", "Text3", "Text4", "Command1", "List1"};
            QStringList avanti;
            for (int i = 0; i < ciclo.size(); ++i) {
                Tasto(window, Qt::Key_Tab);
                avanti << QApplication::focusWidget()->objectName();
            }
            QCOMPARE(avanti, ciclo);
            QStringList indietro;
            for (int i = 0; i < ciclo.size(); ++i) {
                // Shift+Backtab walks the same cycle backwards: Command1 comes first and List1
                // last.
                Tasto(window, Qt::Key_Backtab, Qt::ShiftModifier);
                indietro << QApplication::focusWidget()->objectName();
            }
            QCOMPARE(indietro,
                     QStringList({"Command1", "Text4", "Text3", "Text1", "Chiudi_Info", "List1"}));
            Tasto(window, Qt::Key_Return);
        }});
}

void TestFormCondizioni::keysRightAfterOpening_data() {
    QTest::addColumn<int>("tasto");
    QTest::addColumn<bool>("chiude");

    // Enter and keypad Enter both press the default button, Accetto. Esc has no button to press
    // and leaves the form open.
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
}

void TestFormCondizioni::keysRightAfterOpening() {
    QFETCH(int, tasto);
    QFETCH(bool, chiude);

    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoCondizioni, {[&](QWidget& window) {
                   // The QPointer becomes null if the window is deleted, so the check holds
                   // whether the key deleted the window or only hid it.
                   const QPointer<QWidget> aperta = &window;
                   Tasto(window, Qt::Key(tasto));
                   QCOMPARE(aperta.isNull() || !aperta->isVisible(), chiude);
                   // Only Esc leaves the form open. It must not have moved the focus or selected a
                   // line, and Accetto then closes the form.
                   if (aperta && aperta->isVisible()) {
                       QCOMPARE(QApplication::focusWidget(), Lista(*aperta));
                       QVERIFY(Lista(*aperta)->selectedItems().isEmpty());
                       QTest::mouseClick(Accetto(*aperta), Qt::LeftButton);
                   }
               }});
    // Fini stays 0, which in nonAccetto marks a program that has not ended.
    QCOMPARE(banco.aperte, 1);  // no question was asked
    QCOMPARE(banco.h.Fini(), 0);
    QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
}

void TestFormCondizioni::nonAccetto_data() {
    QTest::addColumn<QString>("come");      // how "Non Accetto" is pressed
    QTest::addColumn<QString>("risposta");  // a key, or the caption of the button clicked
    QTest::addColumn<bool>("finisce");

    // Rows starting with "click" press Non Accetto with the mouse. Rows starting with "Enter"
    // reach it with Backtab and press Return. Only Sì ends the program. Enter answers No because
    // No is the box's default button, and Esc also counts as No.
    QTest::newRow("click, Enter answers No") << "click"
                                             << "Enter" << false;
    QTest::newRow("click, Esc") << "click"
                                << "Esc" << false;
    QTest::newRow("click, No") << "click"
                               << "&No" << false;
    QTest::newRow("click, Sì") << "click"
                               << "&Sì" << true;
    QTest::newRow("Enter on it, Enter answers No") << "Enter"
                                                   << "Enter" << false;
    QTest::newRow("Enter on it, Sì") << "Enter"
                                     << "&Sì" << true;
}

void TestFormCondizioni::nonAccetto() {
    QFETCH(QString, come);
    QFETCH(QString, risposta);
    QFETCH(bool, finisce);

    Banco banco;
    QVERIFY(banco.Pronta());
    // The height is typed before opening, so the ending checks can see that the main window kept
    // its input after a No.
    banco.h.Digita("txtAltzSez", "30");
    QPointer<QWidget> terms;
    const auto finestra = [&](QWidget& window) {
        terms = &window;
        QListWidget* lista = Lista(window);
        // After ScendiA, row 20 is current and selected. A scroll value above 0 shows the list
        // moved, and the value is kept to prove later that No leaves the list where it was.
        ScendiA(*lista, 20);
        const int scorrimento = lista->verticalScrollBar()->value();
        QVERIFY(scorrimento > 0);
        QPushButton* nonAccetto = NonAccetto(window);
        if (come == "click") {
            QTest::mouseClick(nonAccetto, Qt::LeftButton);
        } else {
            // From the list, one Backtab reaches Command1, the last stop before List1 in the tab
            // cycle.
            Tasto(window, Qt::Key_Backtab, Qt::ShiftModifier);  // from the list, back
            QCOMPARE(QApplication::focusWidget(), nonAccetto);
            // Return on the focused Non Accetto must raise the question instead of pressing the
            // default Accetto. Otherwise domanda would not run and aperte would not reach 2.
            Tasto(window, Qt::Key_Return);
        }
        // After Sì, the program has ended and the window is gone, so nothing is left here to check
        // or close.
        if (finisce) {
            return;
        }
        // Everything as it was: the window, its list and its focus.
        QVERIFY(terms && terms->isVisible());
        // After a No, the form is active again, with focus back on the button that raised the
        // question, whichever way it was pressed.
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(QApplication::focusWidget(), nonAccetto);
        QCOMPARE(lista->currentRow(), 20);
        QCOMPARE(lista->selectedItems().size(), 1);
        QCOMPARE(lista->row(lista->selectedItems().first()), 20);
        QCOMPARE(lista->verticalScrollBar()->value(), scorrimento);
        // Closes the form so that the checks after Apri can look at the main window.
        QTest::mouseClick(Accetto(window), Qt::LeftButton);
    };
    // Runs on the second window Apri sees, the confirmation box, and answers it as risposta says.
    const auto domanda = [&](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), kDomanda);
        QCOMPARE(box->windowTitle(), "Sostra 2000");
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QStringList pulsanti;
        for (QAbstractButton* pulsante : box->buttons()) {
            pulsanti << pulsante->text();
        }
        // The buttons in the order the box lists them: Sì first, then No, each with its &
        // accelerator.
        QCOMPARE(pulsanti, QStringList({"&Sì", "&No"}));
        QCOMPARE(box->defaultButton()->text(), "&No");
        QCOMPARE(QApplication::activeModalWidget(), box);
        if (risposta == "Enter") {
            Tasto(*box, Qt::Key_Return);
        } else if (risposta == "Esc") {
            Tasto(*box, Qt::Key_Escape);
        } else {
            // Any other risposta is a caption. The button with that caption is clicked, and if
            // none matches, nothing is clicked.
            for (QAbstractButton* pulsante : box->buttons()) {
                if (pulsante->text() == risposta) {
                    QTest::mouseClick(pulsante, Qt::LeftButton);
                    break;
                }
            }
        }
    };

    // The callbacks are used in order: finestra for the form, then domanda for the box the form
    // raises.
    banco.Apri(kTastoCondizioni, {finestra, domanda});

    QCOMPARE(banco.aperte, 2);  // the window and one question, no other
    if (finisce) {
        // At once, with no window left.
        QCOMPARE(banco.h.Fini(), 1);
        QVERIFY(Runtime::HasEnded());
        QVERIFY(!banco.h.Form().IsLoaded());
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        }
        // Processing the deferred deletions destroys the windows queued for deletion. After that,
        // the QPointer must be null and no top-level widget may remain.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(terms.isNull());
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    } else {
        QCOMPARE(banco.h.Fini(), 0);
        QVERIFY(!Runtime::HasEnded());
        // Back on the main window after a No, with the height typed at the start still in place.
        QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
        QCOMPARE(banco.h.Testo("txtAltzSez"), "30");
    }
}

void TestFormCondizioni::mainWindowTakesNoInput() {
    Banco banco;
    QVERIFY(banco.Pronta());
    // PreparaLaPrincipale readies the main window before the form opens. ProvaLaPrincipale then
    // acts on the main window while the form is up, and the form must stay visible throughout.
    PreparaLaPrincipale(banco);
    banco.Apri(kTastoCondizioni, {[&](QWidget& window) {
                   ProvaLaPrincipale(banco, window);
                   QVERIFY(window.isVisible());
                   Tasto(window, Qt::Key_Return);
               }});
    // Still one window: nothing done to the main window opened another.
    QCOMPARE(banco.aperte, 1);
    QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
    // Focus returns to txtBaseSez once the form is gone.
    QCOMPARE(banco.h.Focus(), "txtBaseSez");
}

void TestFormCondizioni::reopeningAfterAccettoShowsTheTop() {
    Banco banco;
    QVERIFY(banco.Pronta());
    // A complete check first: neither visit may touch its inputs or its results.
    banco.h.Compila({"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"});
    // The results are captured after Calcola. The two visits to the form must leave both these
    // results and the inputs unchanged.
    QTest::mouseClick(banco.h.Trova("Calcola"), Qt::LeftButton);
    const QStringList risultati = TestiRisultati(banco.h);
    QVERIFY(!risultati.first().isEmpty());

    QPointer<QWidget> prima;
    banco.Apri(kTastoCondizioni, {[&](QWidget& window) {
                   prima = &window;
                   // Moving to row 25 makes the list scroll, so the second visit can show whether
                   // that scroll position carried over.
                   ScendiA(*Lista(window), 25);
                   QVERIFY(Lista(window)->verticalScrollBar()->value() > 0);
                   QTest::mouseClick(Accetto(window), Qt::LeftButton);
               }});
    // The first window was destroyed, not just hidden, so the second opening must build a new one.
    QVERIFY(prima.isNull());
    banco.Apri(kTastoCondizioni, {[&](QWidget& window) {
                   QListWidget* lista = Lista(window);
                   // The new window shows the top of the list, with no line selected and the focus
                   // on the list.
                   QCOMPARE(lista->verticalScrollBar()->value(), 0);
                   QVERIFY(lista->selectedItems().isEmpty());
                   QCOMPARE(QApplication::focusWidget(), lista);
                   Tasto(window, Qt::Key_Return);
               }});

    // Two windows in all, one per opening, and no question box.
    QCOMPARE(banco.aperte, 2);
    QCOMPARE(TestiRisultati(banco.h), risultati);
    QCOMPARE(banco.h.Testo("txtAltzSez"), "30");
    QCOMPARE(banco.h.Testo("ComboFerri"), "Feb44K");
}

void TestFormCondizioni::textBoxesAreReadOnly() {
    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(kTastoCondizioni, {[&](QWidget& window) {
                   // Each box is focused as if by Tab, then typed into and hit with Backspace,
                   // Delete, Return and Escape. Its text must not change, and the window must stay
                   // open, so neither Return nor Escape inside a box closes the form.
                   for (const char* nome : {"Text1", "Text3", "Text4"}) {
                       auto* box = In<TextBox>(window, nome);
                       const QString prima = Runtime::ReadText(*box);
                       box->setFocus(Qt::TabFocusReason);
                       QTest::keyClicks(box, "xy");
                       for (Qt::Key tasto :
                            {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Escape}) {
                           QTest::keyClick(box, tasto);
                       }
                       QCOMPARE(Runtime::ReadText(*box), prima);
                       QVERIFY2(window.isVisible(), nome);
                   }
                   QTest::mouseClick(Accetto(window), Qt::LeftButton);
               }});
}

void TestFormCondizioni::titleBarCloseUnloadsLikeAccetto() {
    Banco banco;
    QVERIFY(banco.Pronta());
    // The window's own close must be refused, since close returns false when the close event is
    // ignored. Afterwards only one window has opened, the program has not ended, and the main
    // window is active again.
    banco.Apri(kTastoCondizioni, {[](QWidget& window) { QVERIFY(!window.close()); }});
    QCOMPARE(banco.aperte, 1);  // no question
    QCOMPARE(banco.h.Fini(), 0);
    QVERIFY(banco.h.Form().IsLoaded());
    QTRY_COMPARE(QApplication::activeWindow(), &banco.Principale());
}

QTEST_MAIN(TestFormCondizioni)
#include "tst_form_condizioni.moc"
