// What a screen reader finds in the four windows, asked through Qt's accessibility interfaces
// as the AT-SPI bridge asks: every text control answers every piece of its text at every
// offset, with attribute runs that cover the text; the secondary windows are dialogs that
// carry the text the focus does not reach; a successful "Calcola" appears as a notification
// with the verdicts and the figures; and Esc leaves the menus. Italian locale unless a row
// says otherwise.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QComboBox>
#include <QMenu>
#include <QtTest>

#include "Secondarie.hpp"
#include "accessibility/Announcer.hpp"

using namespace sostra::ui;
using namespace sostra::ui::test;

namespace {

const QStringList kEsempio{"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"};

const QAccessible::TextBoundaryType kConfini[] = {
    QAccessible::CharBoundary, QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
    QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary,
};

QAccessibleInterface* Interfaccia(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// Every question about pieces of the text, at every offset, in every direction; and the run of
// attributes at every offset. The answers are checked against the text itself.
void SpazzaTesto(QWidget* controllo) {
    QAccessibleInterface* iface = Interfaccia(controllo);
    QVERIFY(iface != nullptr);
    QAccessibleTextInterface* testo = iface->textInterface();
    QVERIFY2(testo != nullptr, qPrintable(controllo->objectName()));
    const int lunghezza = testo->characterCount();
    const QString tutto = testo->text(0, lunghezza);
    QCOMPARE(tutto.size(), lunghezza);
    const QByteArray dove = controllo->objectName().toUtf8() + " holding " + tutto.toUtf8();

    using Domanda =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    const Domanda domande[] = {&QAccessibleTextInterface::textAtOffset,
                               &QAccessibleTextInterface::textBeforeOffset,
                               &QAccessibleTextInterface::textAfterOffset};
    for (int offset = 0; offset <= lunghezza; ++offset) {
        for (QAccessible::TextBoundaryType confine : kConfini) {
            for (Domanda domanda : domande) {
                int inizio = -2;
                int fine = -2;
                const QString pezzo = (testo->*domanda)(offset, confine, &inizio, &fine);
                QVERIFY2(0 <= inizio && inizio <= fine && fine <= lunghezza, dove.constData());
                QCOMPARE(pezzo, tutto.mid(inizio, fine - inizio));
            }
        }
        int inizio = -2;
        int fine = -2;
        QCOMPARE(testo->attributes(offset, &inizio, &fine), QString());
        QCOMPARE(inizio, 0);
        QCOMPARE(fine, lunghezza);
    }
}

// The single-line boxes of the main window: the seven inputs (a combo's own edit field), and
// the eight result boxes.
QList<QLineEdit*> CaselleDiTesto(const QWidget& finestra) {
    return finestra.findChildren<QLineEdit*>();
}

Announcer* Annunciatore(const Harness& h) {
    return h.Finestra().findChild<Announcer*>();
}

// Counts the times the announcer appears, which is when a screen reader speaks it.
class ContaApparizioni final : public QObject {
  public:
    using QObject::QObject;
    int volte = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++volte;
        }
        return false;
    }
};

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { PreparaApplicazione(); }

    void everyBoxAnswersEveryOffset_data();
    void everyBoxAnswersEveryOffset();
    void helpTextsAnswerEveryOffset();
    void resultBoxesRefuseChanges();
    void inputBoxesTakeTextFromAReader();
    void secondaryWindowsAreDialogs_data();
    void secondaryWindowsAreDialogs();
    void calcolaIsAnnounced_data();
    void calcolaIsAnnounced();
    void aStoppedRunAnnouncesNothing();
    void announcerStaysOutOfTheWay();
    void escapeLeavesTheMenus();
};

void TestAccessibility::everyBoxAnswersEveryOffset_data() {
    QTest::addColumn<QString>("testo");

    for (const char* testo : {"", "30", "100", "57,43", "1.500,00", " 3 0 ", "Rbk 250",
                              "OK - Il Cls è Verificato", "a\tb", "30 cm. Due!"}) {
        QTest::newRow(*testo == '\0' ? "(empty)" : testo) << QString::fromUtf8(testo);
    }
    QTest::newRow("Hebrew") << QStringLiteral("\u05d7\u05de\u05d9\u05e9\u05d9\u05dd 250");
    QTest::newRow("combining marks") << QStringLiteral("e\u0300 e\u0301");
    QTest::newRow("emoji") << QStringLiteral("30\U0001f3db\ufe0f 8\ufe0f\u20e3");
    QTest::newRow("control characters") << QStringLiteral("3\u00010\u001b[2J");
}

// Every single-line box of the main window, inputs, combo fields and results, holding each
// text in turn.
void TestAccessibility::everyBoxAnswersEveryOffset() {
    QFETCH(QString, testo);

    Harness h;
    QVERIFY(h.Pronta());
    const QList<QLineEdit*> caselle = CaselleDiTesto(h.Finestra());
    QCOMPARE(caselle.size(), 15);
    for (QLineEdit* casella : caselle) {
        casella->setText(testo);
        // The text as typed, not as drawn: a control character is drawn as a blank.
        QCOMPARE(Interfaccia(casella)->textInterface()->text(0, int(testo.size())), testo);
        QCOMPARE(Interfaccia(casella)->text(QAccessible::Value), testo);
        SpazzaTesto(casella);
    }
}

void TestAccessibility::helpTextsAnswerEveryOffset() {
    Banco banco;
    QVERIFY(banco.Pronta());
    int spazzate = 0;
    const Passo spazza = [&spazzate](QWidget& finestra) {
        for (TextBox* box : finestra.findChildren<TextBox*>()) {
            SpazzaTesto(box);
            ++spazzate;
        }
        finestra.close();
    };
    banco.Apri(kTastoGuida, {spazza});
    banco.Apri(kTastoInformazioni, {spazza});
    banco.Apri(kTastoCondizioni, {spazza});
    QCOMPARE(spazzate, 1 + 6 + 3);
}

// The program alone writes a result: a reader may select and copy it, not change it.
void TestAccessibility::resultBoxesRefuseChanges() {
    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    QTest::keyClick(h.Trova("txtAltzSez"), Qt::Key_Return);
    QCOMPARE(h.Testo("txtAreaFer"), "16,08");

    QAccessibleInterface* iface = Interfaccia(h.Trova("txtAreaFer"));
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QVERIFY(iface->state().readOnly);
    QVERIFY(iface->editableTextInterface() == nullptr);
    iface->setText(QAccessible::Value, QStringLiteral("99,99"));
    QCOMPARE(h.Testo("txtAreaFer"), "16,08");
    QCOMPARE(iface->text(QAccessible::Value), "16,08");
    iface->textInterface()->setSelection(0, 0, 2);
    QCOMPARE(h.Trova<QLineEdit>("txtAreaFer")->selectedText(), "16");
}

void TestAccessibility::inputBoxesTakeTextFromAReader() {
    Harness h;
    QVERIFY(h.Pronta());
    for (const char* nome : {"txtAltzSez", "ComboRbk"}) {
        QWidget* controllo = h.Trova(nome);
        if (auto* combo = qobject_cast<QComboBox*>(controllo)) {
            controllo = combo->lineEdit();
        }
        QAccessibleInterface* iface = Interfaccia(controllo);
        QVERIFY(!iface->state().readOnly);
        QAccessibleEditableTextInterface* modifica = iface->editableTextInterface();
        QVERIFY(modifica != nullptr);
        modifica->replaceText(0, iface->textInterface()->characterCount(), "30");
        modifica->insertText(2, ",5");
        modifica->deleteText(0, 1);
        // Offsets past the text are held to it.
        modifica->insertText(1000, "0");
        QCOMPARE(h.Testo(nome), "0,50");
    }
}

void TestAccessibility::secondaryWindowsAreDialogs_data() {
    QTest::addColumn<int>("tasto");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("testo");

    QTest::newRow("guide")
        << int(kTastoGuida) << "Guida"
        << "GUIDA MINIMA A SOSTRA 2000\n"
           "\n"
           "Sostra 2000 è un programma che aiuta a calcolare la verifica di un \n"
           "Pilastro in C.A. a Sforzo Normale\n"
           "I Dati Richiesti sono, naturalmente, le dimensioni della sezione "
           "del \n"
           "pilastro, la resistenza caratteristica del cls, il numero, il "
           "diametro ed \n"
           "il tipo di ferri d'armatura e l'entità dello sforzo normale "
           "applicato al \n"
           "pilastro.\n"
           "Verrà calcolta l'area effettiva della sezione in cls e quella dei "
           "ferri \n"
           "d'armatura, la tensione ammissibile del cls e del ferro, la "
           "tensione \n"
           "effettiva del cls e del ferro.\n"
           "Il Programma  indicherà poi, se in relazione alle tensioni insorte, "
           "i \n"
           "ferri e il cls sono verificati o non verificati.";
    // From the top of the window down, whatever the order of the tab stops.
    QTest::newRow("About") << int(kTastoInformazioni) << "Informazioni su Sostra 2000"
                           << QStringLiteral(
                                  "Sostra 2000\nFreeWare\nVersione1.0\n"
                                  "Data di Rilascio : 03.09.2000\nHome  %1\n"
                                  "Email : %2")
                                  .arg(QStringLiteral(SOSTRA_HOMEPAGE),
                                       QStringLiteral(SOSTRA_EMAIL));
    // Its texts are tab stops and its list holds the focus: the reader reads them there.
    QTest::newRow("terms") << int(kTastoCondizioni) << "Condizioni per l'utilizzo di Sostra 2000"
                           << QString();
}

void TestAccessibility::secondaryWindowsAreDialogs() {
    QFETCH(int, tasto);
    QFETCH(QString, titolo);
    QFETCH(QString, testo);

    Banco banco;
    QVERIFY(banco.Pronta());
    banco.Apri(Qt::Key(tasto), {[&](QWidget& finestra) {
                   QAccessibleInterface* iface = Interfaccia(&finestra);
                   QCOMPARE(iface->role(), QAccessible::Dialog);
                   QCOMPARE(iface->text(QAccessible::Name), titolo);
                   QCOMPARE(iface->text(QAccessible::Description), testo);
                   // A title that names the text is its label, not a second text to read.
                   for (QLabel* etichetta : finestra.findChildren<QLabel*>()) {
                       if (etichetta->text().split(u' ').size() >= 3) {
                           QVERIFY2(etichetta->buddy() != nullptr,
                                    qPrintable(etichetta->objectName()));
                       }
                   }
                   // Esc still does nothing, and Enter still presses the default button.
                   Tasto(finestra, Qt::Key_Escape);
                   QVERIFY(finestra.isVisible());
                   Tasto(finestra, Qt::Key_Return);
               }});
    QCOMPARE(banco.aperte, 1);
}

void TestAccessibility::calcolaIsAnnounced_data() {
    QTest::addColumn<bool>("inglese");
    QTest::addColumn<QString>("forza");
    QTest::addColumn<QString>("verdetti");
    QTest::addColumn<QString>("figure");

    QTest::newRow("worked example") << false << "100"
                                    << "OK - Il Cls è Verificato. OK - Il Ferro dell'Armatura è "
                                       "Verificato."
                                    << "Aree Sezione: Area dei Ferri cm2 16,08; Area Cls cm2 "
                                       "1.500,00. Tensione Ammissibile: Tens.Ferri kg/cm2 "
                                       "2.200,00; Tens. Cls Kg/cm2 59,50. Tensione Effettiva: "
                                       "Tens.Ferri kg/cm2 861,50; Tens. Cls Kg/cm2 57,43.";
    QTest::newRow("concrete not verified")
        << false << "120"
        << "ATTENZIONE! - Il Cls NON è Verificato. OK - Il Ferro dell'Armatura è Verificato."
        << "Aree Sezione: Area dei Ferri cm2 16,08; Area Cls cm2 1.500,00. Tensione "
           "Ammissibile: Tens.Ferri kg/cm2 2.200,00; Tens. Cls Kg/cm2 59,50. Tensione "
           "Effettiva: Tens.Ferri kg/cm2 1.033,80; Tens. Cls Kg/cm2 68,92.";
    QTest::newRow("English notation")
        << true << "100"
        << "OK - Il Cls è Verificato. OK - Il Ferro dell'Armatura è Verificato."
        << "Aree Sezione: Area dei Ferri cm2 16.08; Area Cls cm2 1,500.00. Tensione "
           "Ammissibile: Tens.Ferri kg/cm2 2,200.00; Tens. Cls Kg/cm2 59.50. Tensione "
           "Effettiva: Tens.Ferri kg/cm2 861.50; Tens. Cls Kg/cm2 57.43.";
}

// The verdicts as the notification's name, the figures under their frames and labels as its
// description; the focus stays, and the announcer appears anew for every run.
void TestAccessibility::calcolaIsAnnounced() {
    QFETCH(bool, inglese);
    QFETCH(QString, forza);
    QFETCH(QString, verdetti);
    QFETCH(QString, figure);

    Harness h(inglese ? kInglese : kItaliano);
    QVERIFY(h.Pronta());
    QStringList dati = kEsempio;
    dati[6] = forza;
    h.Compila(dati);
    h.Trova("txtDiaFer")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(h.Trova("txtDiaFer"), Qt::Key_Return);

    Announcer* annunciatore = Annunciatore(h);
    QVERIFY(annunciatore != nullptr);
    QVERIFY(annunciatore->isVisible());
    QAccessibleInterface* iface = Interfaccia(annunciatore);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->text(QAccessible::Name), verdetti);
    QCOMPARE(iface->text(QAccessible::Description), figure);
    QCOMPARE(h.Focus(), "txtDiaFer");

    ContaApparizioni apparizioni;
    annunciatore->installEventFilter(&apparizioni);
    QTest::keyClick(h.Trova("txtDiaFer"), Qt::Key_Return);
    QCOMPARE(apparizioni.volte, 1);
    QCOMPARE(h.Finestra().findChildren<Announcer*>().size(), 1);
}

// A run stopped by a check is announced by its message box, not by the notification.
void TestAccessibility::aStoppedRunAnnouncesNothing() {
    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    QTest::keyClick(h.Trova("txtAltzSez"), Qt::Key_Return);
    Announcer* annunciatore = Annunciatore(h);
    QVERIFY(annunciatore != nullptr);
    ContaApparizioni apparizioni;
    annunciatore->installEventFilter(&apparizioni);

    for (const char* dato : {"", "30 cm"}) {
        h.Digita("txtAltzSez", QString::fromUtf8(dato));
        QTest::keyClick(h.Trova("txtAltzSez"), Qt::Key_Return);
    }
    QCOMPARE(h.Messaggi().size(), 2u);
    QCOMPARE(apparizioni.volte, 0);
    QCOMPARE(Interfaccia(annunciatore)->text(QAccessible::Name),
             "OK - Il Cls è Verificato. OK - Il Ferro dell'Armatura è Verificato.");
}

// Nothing to see, click or tab to: the window's controls are the same as before the first run.
void TestAccessibility::announcerStaysOutOfTheWay() {
    Harness h;
    QVERIFY(h.Pronta());
    QVERIFY(Annunciatore(h) == nullptr);
    h.Compila(kEsempio);
    QTest::keyClick(h.Trova("txtAltzSez"), Qt::Key_Return);

    Announcer* annunciatore = Annunciatore(h);
    QCOMPARE(annunciatore->size(), QSize(0, 0));
    QCOMPARE(annunciatore->focusPolicy(), Qt::NoFocus);
    QVERIFY(annunciatore->testAttribute(Qt::WA_TransparentForMouseEvents));
    h.Trova("txtAltzSez")->setFocus(Qt::OtherFocusReason);
    QStringList giro;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        giro << h.Focus();
    }
    QCOMPARE(giro,
             (QStringList{"txtBaseSez", "ComboRbk", "txtNumFer", "txtDiaFer", "ComboFerri",
                          "txtSforzNorm", "Calcola", "Annulla", "txtTensEfCls", "txtAltzSez"}));
}

// Alt+H opens the Help menu; Esc closes it, a second Esc leaves the menu bar and gives the
// keyboard back to the box it came from, and Tab moves on from there.
void TestAccessibility::escapeLeavesTheMenus() {
    Harness h;
    QVERIFY(h.Pronta());
    h.Trova("txtAltzSez")->setFocus(Qt::OtherFocusReason);
    QMainWindow& finestra = h.Finestra();
    auto* aiuto = finestra.findChild<QMenu*>("Menu_Aiuto");

    Tasto(finestra, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(aiuto->isVisible());
    Tasto(*aiuto, Qt::Key_Escape);
    QTRY_VERIFY(!aiuto->isVisible());
    QCOMPARE(QApplication::focusWidget(), finestra.menuBar());
    Tasto(finestra, Qt::Key_Escape);
    QTRY_COMPARE(h.Focus(), "txtAltzSez");
    Tasto(finestra, Qt::Key_Tab);
    QCOMPARE(h.Focus(), "txtBaseSez");
    QCOMPARE(h.Fini(), 0);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
