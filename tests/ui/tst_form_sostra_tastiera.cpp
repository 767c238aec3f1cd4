// The keys of Form_Sostra, pressed as a user presses them: Tab and Shift+Tab, Enter and
// Esc, the access keys, the menu shortcuts from every kind of control, and the two combo
// boxes. Italian locale.

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "Harness.hpp"
#include "runtime/KeyboardRules.hpp"

using namespace sostra::ui;
using namespace sostra::ui::test;

namespace {

// Drives the form's keyboard behaviour through a Harness that opens a fresh window for each test.
// Most tests fill the inputs with kEsempio through Compila and attach QSignalSpy objects to the
// Calcola and Annulla buttons. They then send keys with Premi or directly to the focused widget,
// and check click counts, focus, field texts, combo entry counts and the eight result texts. The
// data-driven tests pair each slot with a _data slot whose rows are read back with QFETCH.
// RivendicaCtrlE is installed only by the Ctrl+E tests, so that a line edit claims the shortcut
// the way it does under X11 bindings.
const QStringList kEsempio{"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"};
// The eight result texts that Calcola yields for kEsempio, written with the Italian thousands dot
// and decimal comma. They are listed in the order TestiRisultati returns them, because the tests
// compare whole lists.
const QStringList kEsitoEsempio{"16,08",
                                "1.500,00",
                                "2.200,00",
                                "59,50",
                                "861,50",
                                "57,43",
                                "OK - Il Cls è Verificato",
                                "OK - Il Ferro dell'Armatura è Verificato"};

// With X11 key bindings a line edit takes Ctrl+E for "end of line" and accepts the
// shortcut override, which hides the menu's Ctrl+E. The offscreen platform uses Windows
// key bindings, so this filter makes a box behave as it does on an X11 desktop.
class RivendicaCtrlE final : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Returning true stops the event before the widget sees it. Because the override is accepted,
    // the shortcut map does not fire, and Ctrl+E is delivered to the box as an ordinary key press.
    // Every other event passes through unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            // A ShortcutOverride that is not a QKeyEvent yields null here, so it falls through to
            // return false.
            auto* key = dynamic_cast<QKeyEvent*>(event);
            if (key != nullptr &&
                key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_E)) {
                key->accept();
                return true;
            }
        }
        return false;
    }
};

// Gives the named widget focus before clicking the key on it. Shortcuts, access keys and the Enter
// handling then see the same focus a user's press would have. The name goes through UTF-8 because
// Trova takes a C string.
void Premi(const QString& controllo, QKeyCombination tasto, const Harness& h) {
    QWidget* w = h.Trova(controllo.toUtf8().constData());
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, tasto.key(), tasto.keyboardModifiers());
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name.
class TestFormSostraTastiera : public QObject {
    Q_OBJECT

  private slots:
    // Runs once, before any test slot.
    void initTestCase() { PreparaApplicazione(); }

    void tabCycle();
    void enterClicksCalcola_data();
    void enterClicksCalcola();
    void enterOnAButtonClicksThatButton();
    void escapeDoesNothing_data();
    void escapeDoesNothing();
    void accessKeys_data();
    void accessKeys();
    void ctrlEEndsTheProgram_data();
    void ctrlEEndsTheProgram();
    void lineEditSwallowsCtrlEWithoutTheRules();
    void helpKeys_data();
    void helpKeys();
    void comboKeepsWhatIsTyped_data();
    void comboKeepsWhatIsTyped();
    void pickingCopiesTheLabel();
    void enterInAnOpenListPicksOnly();
    void resultBoxIsReadOnlyYetCopyable();
};

void TestFormSostraTastiera::tabCycle() {
    Harness h;
    QVERIFY(h.Pronta());
    const QStringList cycle{"txtBaseSez",   "ComboRbk", "txtNumFer", "txtDiaFer",    "ComboFerri",
                            "txtSforzNorm", "Calcola",  "Annulla",   "txtTensEfCls", "txtAltzSez"};
    // Each new form starts with txtAltzSez focused, and the cycle list ends on it, so ten Tab
    // presses prove the order wraps around.
    QCOMPARE(h.Focus(), "txtAltzSez");
    QStringList forward;
    for (int i = 0; i < cycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << h.Focus();
    }
    QCOMPARE(forward, cycle);

    QStringList backward;
    for (int i = 0; i < cycle.size(); ++i) {
        // Shift+Tab reaches a widget as Key_Backtab with the Shift modifier, which is what this
        // sends.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << h.Focus();
    }
    // Going back from txtAltzSez visits the cycle in reverse without its last entry, so rbegin()+1
    // skips it. For example, the first press lands on txtTensEfCls and the ninth on txtBaseSez.
    // The tenth press returns to txtAltzSez, which is appended.
    QStringList reversed{cycle.rbegin() + 1, cycle.rend()};
    reversed << "txtAltzSez";
    QCOMPARE(backward, reversed);
}

void TestFormSostraTastiera::enterClicksCalcola_data() {
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<int>("tasto");

    // Return from every input control, the keypad Enter key from one of them, and txtVerFer, which
    // is reached only by clicking.
    QTest::newRow("txtAltzSez") << "txtAltzSez" << int(Qt::Key_Return);
    QTest::newRow("txtBaseSez") << "txtBaseSez" << int(Qt::Key_Return);
    QTest::newRow("ComboRbk") << "ComboRbk" << int(Qt::Key_Return);
    QTest::newRow("txtNumFer") << "txtNumFer" << int(Qt::Key_Return);
    QTest::newRow("txtDiaFer") << "txtDiaFer" << int(Qt::Key_Return);
    QTest::newRow("ComboFerri") << "ComboFerri" << int(Qt::Key_Return);
    QTest::newRow("txtSforzNorm") << "txtSforzNorm" << int(Qt::Key_Return);
    QTest::newRow("txtSforzNorm, keypad") << "txtSforzNorm" << int(Qt::Key_Enter);
    QTest::newRow("txtTensEfCls") << "txtTensEfCls" << int(Qt::Key_Return);
    QTest::newRow("txtVerFer, clicked into") << "txtVerFer" << int(Qt::Key_Return);
}

void TestFormSostraTastiera::enterClicksCalcola() {
    QFETCH(QString, controllo);
    QFETCH(int, tasto);

    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    QSignalSpy calcola(h.Trova<QPushButton>("Calcola"), &QPushButton::clicked);
    QSignalSpy annulla(h.Trova<QPushButton>("Annulla"), &QPushButton::clicked);

    // The data column holds an int, so it is cast back to Qt::Key to build the combination.
    Premi(controllo, QKeyCombination(Qt::Key(tasto)), h);

    QCOMPARE(calcola.count(), 1);
    QCOMPARE(annulla.count(), 0);
    QCOMPARE(TestiRisultati(h), kEsitoEsempio);
    // Enter clicks Calcola without moving focus away from the control where it was pressed.
    QCOMPARE(h.Focus(), controllo);
    // Enter never adds the typed text to a list.
    QCOMPARE(h.Trova<QComboBox>("ComboRbk")->count(), 6);
    QCOMPARE(h.Trova<QComboBox>("ComboFerri")->count(), 6);
    QCOMPARE(h.Testo("ComboRbk"), "Rbk 250");
}

void TestFormSostraTastiera::enterOnAButtonClicksThatButton() {
    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    QSignalSpy calcola(h.Trova<QPushButton>("Calcola"), &QPushButton::clicked);
    QSignalSpy annulla(h.Trova<QPushButton>("Annulla"), &QPushButton::clicked);

    Premi("Calcola", QKeyCombination(Qt::Key_Return), h);
    QCOMPARE(calcola.count(), 1);
    QCOMPARE(TestiRisultati(h), kEsitoEsempio);

    // Enter on a focused button clicks that button and not Calcola. Annulla empties txtAltzSez,
    // puts ComboRbk back to "Rbk" and clears all eight results, while the Calcola count stays at
    // 1.
    Premi("Annulla", QKeyCombination(Qt::Key_Return), h);
    QCOMPARE(annulla.count(), 1);
    QCOMPARE(calcola.count(), 1);
    QCOMPARE(h.Testo("txtAltzSez"), "");
    QCOMPARE(h.Testo("ComboRbk"), "Rbk");
    QCOMPARE(TestiRisultati(h), QStringList(8, QString()));
    QCOMPARE(h.Focus(), "Annulla");
}

void TestFormSostraTastiera::escapeDoesNothing_data() {
    QTest::addColumn<QString>("controllo");
    for (const char* c : {"txtAltzSez", "ComboRbk", "Calcola", "Annulla", "txtTensEfCls"}) {
        QTest::newRow(c) << c;
    }
}

void TestFormSostraTastiera::escapeDoesNothing() {
    QFETCH(QString, controllo);

    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    QSignalSpy calcola(h.Trova<QPushButton>("Calcola"), &QPushButton::clicked);
    QSignalSpy annulla(h.Trova<QPushButton>("Annulla"), &QPushButton::clicked);

    Premi(controllo, QKeyCombination(Qt::Key_Escape), h);
    // Processes pending events, so any reaction posted by Escape would show before the checks.
    QTest::qWait(0);

    QVERIFY(h.Finestra().isVisible());
    QVERIFY(h.Form().IsLoaded());
    // Fini stays 0 here; the Ctrl+E test raises it to 1.
    QCOMPARE(h.Fini(), 0);
    QCOMPARE(calcola.count() + annulla.count(), 0);
    QCOMPARE(h.Testo("txtAltzSez"), "30");
    QCOMPARE(h.Testo("ComboRbk"), "Rbk 250");
    QCOMPARE(h.Focus(), controllo);
}

void TestFormSostraTastiera::accessKeys_data() {
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<int>("lettera");
    QTest::addColumn<QString>("pulsante");

    // Alt+C reaches Calcola and Alt+A reaches Annulla from line edits, combos and the other button
    // alike.
    QTest::newRow("Alt+C from txtAltzSez") << "txtAltzSez" << int(Qt::Key_C) << "Calcola";
    QTest::newRow("Alt+C from ComboFerri") << "ComboFerri" << int(Qt::Key_C) << "Calcola";
    QTest::newRow("Alt+C from txtTensEfCls") << "txtTensEfCls" << int(Qt::Key_C) << "Calcola";
    QTest::newRow("Alt+C from Annulla") << "Annulla" << int(Qt::Key_C) << "Calcola";
    QTest::newRow("Alt+A from txtSforzNorm") << "txtSforzNorm" << int(Qt::Key_A) << "Annulla";
    QTest::newRow("Alt+A from ComboRbk") << "ComboRbk" << int(Qt::Key_A) << "Annulla";
    QTest::newRow("Alt+A from Calcola") << "Calcola" << int(Qt::Key_A) << "Annulla";
}

void TestFormSostraTastiera::accessKeys() {
    QFETCH(QString, controllo);
    QFETCH(int, lettera);
    QFETCH(QString, pulsante);

    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    QSignalSpy clic(h.Trova<QPushButton>(pulsante.toUtf8().constData()), &QPushButton::clicked);
    const QString prima = h.Testo("txtAltzSez");

    Premi(controllo, QKeyCombination(Qt::AltModifier, Qt::Key(lettera)), h);

    // Keeps processing events until the count reaches 1 or the timeout passes, so a click
    // delivered after the key press still counts.
    QTRY_COMPARE(clic.count(), 1);
    // Calcola fills the results and leaves the inputs as typed. Annulla empties txtAltzSez and
    // puts ComboFerri back to "Tipo Fe".
    if (pulsante == "Calcola") {
        QCOMPARE(TestiRisultati(h), kEsitoEsempio);
        QCOMPARE(h.Testo("txtAltzSez"), prima);
    } else {
        QCOMPARE(h.Testo("txtAltzSez"), "");
        QCOMPARE(h.Testo("ComboFerri"), "Tipo Fe");
    }
}

void TestFormSostraTastiera::ctrlEEndsTheProgram_data() {
    QTest::addColumn<QString>("controllo");
    for (const char* c : {"txtAltzSez", "ComboRbk", "txtSforzNorm", "Calcola", "txtTensEfCls"}) {
        QTest::newRow(c) << c;
    }
}

void TestFormSostraTastiera::ctrlEEndsTheProgram() {
    QFETCH(QString, controllo);

    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    // A combo box hands the override to its line edit by a direct call, which no filter
    // sees, so the combo is made to claim it too.
    for (QWidget* box : h.Finestra().findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(box) != nullptr || qobject_cast<QComboBox*>(box) != nullptr) {
            // Each filter is parented to its box, so it is deleted together with the box.
            box->installEventFilter(new RivendicaCtrlE(box));
        }
    }
    // These QPointers become null once their objects are deleted, which lets the test check the
    // window is really gone.
    QPointer<QWidget> finestra = &h.Finestra();
    QPointer<QPushButton> calcola = h.Trova<QPushButton>("Calcola");

    Premi(controllo, QKeyCombination(Qt::ControlModifier, Qt::Key_E), h);

    // One Ctrl+E from any kind of control ends the program once: the form is unloaded and the
    // window hidden.
    QCOMPARE(h.Fini(), 1);
    QVERIFY(!h.Form().IsLoaded());
    QVERIFY(!finestra->isVisible());
    // No handler runs after the end, even if a click still reached a button.
    calcola->click();
    // No message and an empty txtAreaFer show that the late click ran no calculation.
    QVERIFY(h.Messaggi().empty());
    QCOMPARE(calcola->window()->findChild<QLineEdit*>("txtAreaFer")->text(), "");
    // Running the posted DeferredDelete events carries out pending deleteLater calls. After that
    // the window pointer is null and no top-level widget is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(finestra.isNull());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestFormSostraTastiera::lineEditSwallowsCtrlEWithoutTheRules() {
    // The fault that the rules mend, shown on a window that they do not watch.
    QMainWindow window;
    auto* box = new QLineEdit(&window);
    window.setCentralWidget(box);
    QAction* esci = window.menuBar()->addMenu("&File")->addAction("Esci");
    esci->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // With this filter the box claims Ctrl+E as it would under X11, so the first press below must
    // not trigger Esci.
    box->installEventFilter(new RivendicaCtrlE(box));
    window.show();
    // Waits for activation, because window-context shortcuts fire only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QSignalSpy scelta(esci, &QAction::triggered);

    QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(scelta.count(), 0);

    // After the rules are installed and told to manage this window, the same press triggers Esci
    // exactly once.
    KeyboardRules::Install();
    KeyboardRules::Manage(window);
    QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(scelta.count(), 1);
}

void TestFormSostraTastiera::helpKeys_data() {
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QString>("finestra");

    // Each function key is tried from two different kinds of control, including the result box
    // txtAreaFer.
    QTest::newRow("F1 from txtAltzSez") << "txtAltzSez" << int(Qt::Key_F1) << "Menu_GuidaMin"
                                        << "Form_GuidaMin";
    QTest::newRow("F1 from ComboFerri") << "ComboFerri" << int(Qt::Key_F1) << "Menu_GuidaMin"
                                        << "Form_GuidaMin";
    QTest::newRow("F2 from txtNumFer") << "txtNumFer" << int(Qt::Key_F2) << "Menu_Info"
                                       << "Form_Informazioni";
    QTest::newRow("F2 from Annulla") << "Annulla" << int(Qt::Key_F2) << "Menu_Info"
                                     << "Form_Informazioni";
    QTest::newRow("F3 from txtAreaFer") << "txtAreaFer" << int(Qt::Key_F3) << "Menu_Condizioni"
                                        << "Form_Condizioni";
    QTest::newRow("F3 from ComboRbk") << "ComboRbk" << int(Qt::Key_F3) << "Menu_Condizioni"
                                      << "Form_Condizioni";
}

void TestFormSostraTastiera::helpKeys() {
    QFETCH(QString, controllo);
    QFETCH(int, tasto);
    QFETCH(QString, voce);
    QFETCH(QString, finestra);

    Harness h;
    QVERIFY(h.Pronta());
    // The menu action is found by its object name, and the spy counts how often the key triggers
    // it.
    QSignalSpy scelta(h.Finestra().findChild<QAction*>(voce), &QAction::triggered);
    Premi(controllo, QKeyCombination(Qt::Key(tasto)), h);
    QCOMPARE(scelta.count(), 1);
    // Exactly one window, the one that belongs to this menu entry, has been opened.
    QCOMPARE(h.Finestre(), QStringList{finestra});
    QVERIFY(h.Form().IsLoaded());
    // The main window takes the input back once the modal window has gone.
    QTRY_COMPARE(h.Focus(), controllo);
}

void TestFormSostraTastiera::comboKeepsWhatIsTyped_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("poi");  // the key that ends the typing

    // Text that is not in the list, differs only in case, is a prefix of an entry or is empty must
    // stay exactly as typed. It must not be completed or replaced by a matching entry.
    QTest::newRow("not in the list, Tab") << "ComboRbk"
                                          << "Rbk 350" << int(Qt::Key_Tab);
    QTest::newRow("not in the list, Enter") << "ComboRbk"
                                            << "Rbk 350" << int(Qt::Key_Return);
    QTest::newRow("an entry in lower case, Tab") << "ComboRbk"
                                                 << "rbk 250" << int(Qt::Key_Tab);
    QTest::newRow("an entry in lower case, Enter") << "ComboRbk"
                                                   << "rbk 250" << int(Qt::Key_Return);
    QTest::newRow("the start of an entry") << "ComboRbk"
                                           << "Rbk 2" << int(Qt::Key_Tab);
    QTest::newRow("an entry in upper case") << "ComboFerri"
                                            << "FEB44K" << int(Qt::Key_Return);
    QTest::newRow("the start of an entry, Enter") << "ComboFerri"
                                                  << "Feb3" << int(Qt::Key_Return);
    QTest::newRow("the prompt in lower case") << "ComboFerri"
                                              << "tipo fe" << int(Qt::Key_Tab);
    QTest::newRow("emptied") << "ComboFerri"
                             << "" << int(Qt::Key_Tab);
}

void TestFormSostraTastiera::comboKeepsWhatIsTyped() {
    QFETCH(QString, combo);
    QFETCH(QString, testo);
    QFETCH(int, poi);

    Harness h;
    QVERIFY(h.Pronta());
    const QByteArray nome = combo.toUtf8();
    h.Digita(nome.constData(), testo);
    QCOMPARE(h.Testo(nome.constData()), testo);
    // The ending key goes to whatever widget has focus, as a user's key would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(poi));
    QCOMPARE(h.Testo(nome.constData()), testo);
    // The list still holds its six entries, so the typed text was not inserted.
    QCOMPARE(h.Trova<QComboBox>(nome.constData())->count(), 6);
}

void TestFormSostraTastiera::pickingCopiesTheLabel() {
    Harness h;
    QVERIFY(h.Pronta());
    auto* ferri = h.Trova<QComboBox>("ComboFerri");
    QSignalSpy calcola(h.Trova<QPushButton>("Calcola"), &QPushButton::clicked);
    ferri->setFocus();
    // F4 opens a combo box's popup list.
    QTest::keyClick(ferri, Qt::Key_F4);
    QAbstractItemView* list = ferri->view();
    QTRY_VERIFY(list->isVisible());
    // Clicks the centre of the fifth entry, at index 4, in the open list.
    const QRect entry = list->visualRect(list->model()->index(4, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    QTRY_VERIFY(!list->isVisible());
    // Picking copies the entry's label into the box, leaves the list at six entries and does not
    // click Calcola.
    QCOMPARE(h.Testo("ComboFerri"), "Feb38K Con");
    QCOMPARE(ferri->count(), 6);
    QCOMPARE(calcola.count(), 0);
}

void TestFormSostraTastiera::enterInAnOpenListPicksOnly() {
    Harness h;
    QVERIFY(h.Pronta());
    auto* rbk = h.Trova<QComboBox>("ComboRbk");
    QSignalSpy calcola(h.Trova<QPushButton>("Calcola"), &QPushButton::clicked);
    rbk->setFocus();
    // Alt+Down is the other key that opens the popup.
    QTest::keyClick(rbk, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = rbk->view();
    QTRY_VERIFY(list->isVisible());
    list->setCurrentIndex(list->model()->index(2, 0));
    // Return inside the open list picks the current row, index 2, and closes the list. It does not
    // reach Calcola, and no message appears.
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(h.Testo("ComboRbk"), "Rbk 250");
    QCOMPARE(calcola.count(), 0);
    QVERIFY(h.Messaggi().empty());
}

void TestFormSostraTastiera::resultBoxIsReadOnlyYetCopyable() {
    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    // Calculates first, so txtAreaCls holds "1.500,00".
    Premi("txtSforzNorm", QKeyCombination(Qt::Key_Return), h);
    auto* area = h.Trova<QLineEdit>("txtAreaCls");
    // Click focus keeps the result box out of the Tab cycle, but a click can still focus it.
    QCOMPARE(area->focusPolicy(), Qt::ClickFocus);

    QTest::mouseClick(area, Qt::LeftButton);
    QCOMPARE(h.Focus(), "txtAreaCls");
    // Typing and Backspace leave the text unchanged, because the box is read-only.
    QTest::keyClicks(area, "9x");
    QTest::keyClick(area, Qt::Key_Backspace);
    QCOMPARE(area->text(), "1.500,00");
    // Select all and copy still work and put the value on the clipboard.
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "1.500,00");
    QCOMPARE(area->text(), "1.500,00");
}

// Creates the application object and runs every test slot. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFormSostraTastiera)
#include "tst_form_sostra_tastiera.moc"
