// The "&Progetto" menu worked through the window with the keyboard: the bars or the height
// proposed, written into their field over whatever it held, confirmed by "Calcola" and shown
// with their derivation in a dialog; the input checks and the design's own failures, each
// reported with the check's messages and changing nothing; and the report of the check that
// the design ran.

#include <QAccessible>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QtTest>

#include "Harness.hpp"
#include "accessibility/Announcer.hpp"
#include "layout/TextBox.hpp"

using namespace sostra;
using namespace sostra::ui;
using namespace sostra::ui::test;

namespace {

// The seven input fields in the order DatiPilastro takes them. The "incognita" column of
// design_data indexes this order, so 3 is txtNumFer and 0 is txtAltzSez.
const char* const kIngressi[] = {"txtAltzSez", "txtBaseSez", "ComboRbk",    "txtNumFer",
                                 "txtDiaFer",  "ComboFerri", "txtSforzNorm"};

// Reads every input field in kIngressi order, so the result lines up entry for entry with a row's
// `dati` list.
QStringList Ingressi(const Harness& h) {
    QStringList testi;
    for (const char* nome : kIngressi) {
        testi << h.Testo(nome);
    }
    return testi;
}

// Builds the inputs by position from seven texts. It needs at least seven entries, as Ingressi
// always gives.
DatiPilastro Dati(const QStringList& testi) {
    return {testi[0].toStdString(), testi[1].toStdString(), testi[2].toStdString(),
            testi[3].toStdString(), testi[4].toStdString(), testi[5].toStdString(),
            testi[6].toStdString()};
}

// Alt+P opens the menu; the arrow keys go down to `voce` and Enter chooses it.
void Scegli(const Harness& h, const char* voce) {
    QMainWindow& finestra = h.Finestra();
    auto* menu = finestra.findChild<QMenu*>("Menu_Progetto");
    QVERIFY(menu != nullptr);
    QTest::keyClick(&finestra, Qt::Key_P, Qt::AltModifier);
    // Waits until the menu is visible, so that the arrow keys that follow go to the menu rather
    // than to the window.
    QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    // The number of Down presses is the item's position in the menu. Menu_NumFerNec at index 0 is
    // chosen with Enter alone, and Menu_AltzSezNec at index 1 takes one press.
    const qsizetype passi = menu->actions().indexOf(finestra.findChild<QAction*>(voce));
    QVERIFY(passi >= 0);
    for (qsizetype i = 0; i < passi; ++i) {
        QTest::keyClick(menu, Qt::Key_Down);
    }
    QTest::keyClick(menu, Qt::Key_Return);
}

// The derivation dialog as the user saw it, closed with `tasto`.
struct Dialogo {
    QString titolo;
    QString testo;
    QString nomeTesto;  // the box's name for a screen reader
    // The object name of the widget holding the focus while the dialog is shown, or empty if
    // nothing has it.
    QString focus;
    bool modale = false;
    bool soloLettura = false;
    bool chiudiPredefinito = false;
    // Whether the dialog was still visible after `tasto` was pressed. Both Escape and Return are
    // expected to close it.
    bool restaAperto = false;
};

// A window that is not a QDialog with a TextBox "Testo" and a button "Chiudi" is just closed.
// `visto` then keeps its defaults, so the later checks on it fail.
void Leggi(QWidget& finestra, Qt::Key tasto, Dialogo& visto) {
    auto* dialogo = qobject_cast<QDialog*>(&finestra);
    auto* box = finestra.findChild<TextBox*>("Testo");
    auto* chiudi = finestra.findChild<QPushButton*>("Chiudi");
    if (dialogo == nullptr || box == nullptr || chiudi == nullptr) {
        finestra.close();
        return;
    }
    visto.titolo = dialogo->windowTitle();
    visto.testo = box->toPlainText();
    visto.nomeTesto = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
    visto.focus = QApplication::focusWidget() == nullptr
                      ? QString()
                      : QApplication::focusWidget()->objectName();
    // Counts as modal only if the dialog is both application-modal and modal.
    visto.modale = dialogo->windowModality() == Qt::ApplicationModal && dialogo->isModal();
    visto.soloLettura = box->isReadOnly();
    // Needs both the default-button role and the exact label "Chiudi".
    visto.chiudiPredefinito = chiudi->isDefault() && chiudi->text() == "Chiudi";
    // The key goes to whatever widget holds the focus, as a user's keypress would.
    QTest::keyClick(QApplication::focusWidget(), tasto);
    visto.restaAperto = dialogo->isVisible();
    // A dialog the key left open is rejected anyway, so the run can go on. The failure is already
    // recorded in restaAperto.
    if (visto.restaAperto) {
        dialogo->reject();
    }
}

// These verdict lines are expected both in the last two result fields and at the end of each
// derivation.
const QString kOkCls = "OK - Il Cls è Verificato";
const QString kOkFer = "OK - Il Ferro dell'Armatura è Verificato";

// The expected derivation for a 30x50 section under 120 t. 34,45 / 2,01 = 17,14 is rounded up to
// 18, which is the value proposed in the bars rows.
const QString kDerivazioneFerri = QStringLiteral(
    "Tensione ammissibile del calcestruzzo Rbk 250\n"
    "    σc,amm = 0,7 · (60 + (250 − 150) / 4) = 59,50 kg/cm²\n"
    "Tensione ammissibile dell'acciaio Feb44K\n"
    "    σs,amm = valore di tabella dell'acciaio Feb44K = 2.200,00 kg/cm²\n"
    "Tensione limite del calcestruzzo, perché σs = 15 · σc\n"
    "    σc,lim = min(σc,amm; σs,amm / 15) = min(59,50; 2.200,00 / 15) = 59,50 kg/cm²\n"
    "Sforzo normale in kg\n"
    "    N = N · 1000 = 120,00 · 1000 = 120.000,00 kg\n"
    "Area omogeneizzata necessaria\n"
    "    Ai,nec = N / σc,lim = 120.000,00 / 59,50 = 2.016,81 cm²\n"
    "Area del calcestruzzo\n"
    "    Ac = b · h = 50,00 · 30,00 = 1.500,00 cm²\n"
    "Area dell'armatura necessaria\n"
    "    As,nec = max(0; (Ai,nec − Ac) / 15) = max(0; (2.016,81 − 1.500,00) / 15) = 34,45 cm²\n"
    "Area di un ferro\n"
    "    A1 = 3,14 · d² / 4 / 100 = 3,14 · 16,00² / 4 / 100 = 2,01 cm²\n"
    "Numero di ferri dalla formula\n"
    "    n = As,nec / A1 = 34,45 / 2,01 = 17,14\n"
    "Arrotondato all'intero superiore, almeno 4\n"
    "    n = 18\n"
    "Numero di ferri confermato dalla verifica\n"
    "    n = il minimo con entrambe le verifiche soddisfatte = 18\n"
    "Area dell'armatura\n"
    "    As = n · A1 = 18 · 3,14 · 16,00² / 4 / 100 = 36,17 cm²\n"
    "Rapporto d'armatura\n"
    "    ρ = As / Ac · 100 = 36,17 / 1.500,00 · 100 = 2,41 %\n"
    "\n"
    "OK - Il Cls è Verificato\n"
    "OK - Il Ferro dell'Armatura è Verificato");

// The expected derivation for base 50 with 8 bars of 16 mm. 1.775,65 / 50 = 35,51 cm is rounded up
// to 36, which is the height proposed in the height rows.
const QString kDerivazioneAltezza = QStringLiteral(
    "Tensione ammissibile del calcestruzzo Rbk 250\n"
    "    σc,amm = 0,7 · (60 + (250 − 150) / 4) = 59,50 kg/cm²\n"
    "Tensione ammissibile dell'acciaio Feb44K\n"
    "    σs,amm = valore di tabella dell'acciaio Feb44K = 2.200,00 kg/cm²\n"
    "Tensione limite del calcestruzzo, perché σs = 15 · σc\n"
    "    σc,lim = min(σc,amm; σs,amm / 15) = min(59,50; 2.200,00 / 15) = 59,50 kg/cm²\n"
    "Sforzo normale in kg\n"
    "    N = N · 1000 = 120,00 · 1000 = 120.000,00 kg\n"
    "Area omogeneizzata necessaria\n"
    "    Ai,nec = N / σc,lim = 120.000,00 / 59,50 = 2.016,81 cm²\n"
    "Area dell'armatura\n"
    "    As = n · 3,14 · d² / 4 / 100 = 8 · 3,14 · 16,00² / 4 / 100 = 16,08 cm²\n"
    "Area del calcestruzzo necessaria\n"
    "    Ac,nec = Ai,nec − 15 · As = 2.016,81 − 15 · 16,08 = 1.775,65 cm²\n"
    "Altezza dalla formula\n"
    "    h = Ac,nec / b = 1.775,65 / 50,00 = 35,51 cm\n"
    "Arrotondato al centimetro superiore\n"
    "    h = 36 cm\n"
    "Altezza confermata dalla verifica\n"
    "    h = il minimo con entrambe le verifiche soddisfatte = 36 cm\n"
    "Area del calcestruzzo\n"
    "    Ac = b · h = 50,00 · 36 = 1.800,00 cm²\n"
    "Rapporto d'armatura\n"
    "    ρ = As / Ac · 100 = 16,08 / 1.800,00 · 100 = 0,89 %\n"
    "\n"
    "OK - Il Cls è Verificato\n"
    "OK - Il Ferro dell'Armatura è Verificato");

}  // namespace

// QtTest runs the private slots in the order they are declared. initTestCase runs once, before all
// of them.
class TestFormSostraProgetto : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { PreparaApplicazione(); }

    void menuBarOrder();
    void design_data();
    void design();
    void reportAfterDesign();
};

// Every action in the menu bar must carry a menu, because voce->menu() is dereferenced without a
// check.
void TestFormSostraProgetto::menuBarOrder() {
    Harness h;
    QStringList menu;
    for (const QAction* voce : h.Finestra().menuBar()->actions()) {
        menu << voce->menu()->objectName();
    }
    QCOMPARE(menu, (QStringList{"Menu_File", "Menu_Progetto", "Menu_Aiuto"}));
    QStringList voci;
    for (const QAction* voce : h.Trova<QMenu>("Menu_Progetto")->actions()) {
        voci << voce->objectName();
    }
    QCOMPARE(voci, (QStringList{"Menu_NumFerNec", "Menu_AltzSezNec"}));
}

// A row with an empty proposta describes a failure. It expects that message and the focus on the
// offending field. Its tasto 0 is never used, because no dialog opens.
void TestFormSostraProgetto::design_data() {
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QStringList>("dati");
    QTest::addColumn<int>("incognita");     // the index of the unknown's field
    QTest::addColumn<QString>("proposta");  // empty: the design fails
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("focus");  // where the focus ends
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("derivazione");
    QTest::addColumn<int>("tasto");  // what closes the dialog

    const QString ferri = "Numero di ferri necessario";
    const QString altezza = "Altezza di sezione necessaria";
    const int esc = Qt::Key_Escape;
    const int invio = Qt::Key_Return;
    // clang-format off
    QTest::newRow("bars, 120 t") << "Menu_NumFerNec" << QStringList{"30", "50", "Rbk 250", "", "16", "Feb44K", "120"} << 3 << "18" << "" << "txtSforzNorm" << ferri << kDerivazioneFerri << esc;
    // Whatever the unknown's field holds, even text that is not a number, must not stop the
    // design. It is overwritten with the result.
    QTest::newRow("bars, garbage in their field") << "Menu_NumFerNec" << QStringList{"30", "50", "Rbk 250", "8 ferri", "16", "Feb44K", "120"} << 3 << "18" << "" << "txtSforzNorm" << ferri << kDerivazioneFerri << invio;
    QTest::newRow("height, 120 t") << "Menu_AltzSezNec" << QStringList{"", "50", "Rbk 250", "8", "16", "Feb44K", "120"} << 0 << "36" << "" << "txtSforzNorm" << altezza << kDerivazioneAltezza << invio;
    // "-1e999" in the unknown's field still gives the same derivation, so the old value takes no
    // part in it.
    QTest::newRow("height, garbage in its field") << "Menu_AltzSezNec" << QStringList{"-1e999", "50", "Rbk 250", "8", "16", "Feb44K", "120"} << 0 << "36" << "" << "txtSforzNorm" << altezza << kDerivazioneAltezza << esc;
    QTest::newRow("bars, no diameter") << "Menu_NumFerNec" << QStringList{"30", "50", "Rbk 250", "", "", "Feb44K", "120"} << 3 << "" << "Inserire il Diametro dei Ferri d'Armatura" << "txtDiaFer" << "" << "" << 0;
    QTest::newRow("height, no base") << "Menu_AltzSezNec" << QStringList{"", "", "Rbk 250", "8", "16", "Feb44K", "120"} << 0 << "" << "Inserire la Base della Sezione del Pilastro in cm" << "txtBaseSez" << "" << "" << 0;
    QTest::newRow("bars, a negative diameter") << "Menu_NumFerNec" << QStringList{"30", "50", "Rbk 250", "", "-16", "Feb44K", "120"} << 3 << "" << "Il Diametro dei Ferri d'Armatura deve essere maggiore di zero (in mm)" << "txtDiaFer" << "" << "" << 0;
    QTest::newRow("height, a class outside the table") << "Menu_AltzSezNec" << QStringList{"", "50", "Rbk 350", "8", "16", "Feb44K", "120"} << 0 << "" << "Classe del Cls non prevista: sceglierla dall'elenco" << "ComboRbk" << "" << "" << 0;
    // With no answer within the search limit, the focus goes to txtSforzNorm, because the force is
    // what cannot be carried.
    QTest::newRow("bars, no answer") << "Menu_NumFerNec" << QStringList{"20", "20", "Rbk 250", "8", "16", "Feb44K", "1000"} << 3 << "" << "Nessun numero di ferri fino a 400 basta per questo Sforzo Normale: aumentare la sezione o il diametro dei ferri" << "txtSforzNorm" << "" << "" << 0;
    QTest::newRow("height, no answer") << "Menu_AltzSezNec" << QStringList{"30", "20", "Rbk 250", "8", "16", "Feb44K", "2000"} << 0 << "" << "Nessuna altezza fino a 1.000 cm basta per questo Sforzo Normale: aumentare la base o l'armatura" << "txtSforzNorm" << "" << "" << 0;
    // clang-format on
}

void TestFormSostraProgetto::design() {
    QFETCH(QString, voce);
    QFETCH(QStringList, dati);
    QFETCH(int, incognita);
    QFETCH(QString, proposta);
    QFETCH(QString, messaggio);
    QFETCH(QString, focus);
    QFETCH(QString, titolo);
    QFETCH(QString, derivazione);
    QFETCH(int, tasto);

    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(dati);
    Dialogo visto;
    // The handler is set before the menu is chosen, so the derivation dialog is read and closed
    // when the runtime opens it.
    h.RispondiFinestre(
        [&](QWidget& finestra) { Leggi(finestra, static_cast<Qt::Key>(tasto), visto); });

    Scegli(h, voce.toUtf8().constData());

    // QTRY_COMPARE retries until the focus settles. It is the first check for both successful and
    // failed rows.
    QTRY_COMPARE(h.Focus(), focus);
    if (proposta.isEmpty()) {
        QCOMPARE(h.Messaggi().size(), std::size_t{1});
        QCOMPARE(h.Messaggi().front().testo, messaggio);
        QCOMPARE(h.Messaggi().front().titolo, "Sostra 2000");
        QCOMPARE(h.Messaggi().front().pulsanti, QStringList{"OK"});
        // A failure changes nothing: no window opens, the inputs stay as typed, and all eight
        // result fields stay empty.
        QCOMPARE(h.Finestre(), QStringList());
        QCOMPARE(Ingressi(h), dati);
        QCOMPARE(TestiRisultati(h), QStringList(8, QString()));
        return;
    }

    QVERIFY(h.Messaggi().empty());
    // The expected inputs are the row's data with only the unknown's field replaced. For example,
    // "8 ferri" becomes "18".
    QStringList progettati = dati;
    progettati[incognita] = proposta;
    QCOMPARE(Ingressi(h), progettati);
    // The results are those of the check of the inputs now on screen.
    const auto verifica = VerificaPilastro(Dati(progettati), kItaliano);
    QVERIFY(std::holds_alternative<EsitoVerifica>(verifica));
    const auto& esito = std::get<EsitoVerifica>(verifica);
    QCOMPARE(TestiRisultati(h),
             (QStringList{
                 QString::fromStdString(esito.AreaFer), QString::fromStdString(esito.AreaCls),
                 QString::fromStdString(esito.TensAmFer), QString::fromStdString(esito.TensAmCls),
                 QString::fromStdString(esito.TensEfFer), QString::fromStdString(esito.TensEfCls),
                 kOkCls, kOkFer}));
    auto* annunciatore = h.Finestra().findChild<Announcer*>();
    QVERIFY(annunciatore != nullptr);
    // The announcer's accessible name joins the two verdicts, each ending with a full stop.
    QCOMPARE(QAccessible::queryAccessibleInterface(annunciatore)->text(QAccessible::Name),
             kOkCls + ". " + kOkFer + ".");

    // Exactly one window opens, and `visto` holds what it showed while it was open.
    QCOMPARE(h.Finestre(), QStringList{"DialogoTesto"});
    QCOMPARE(visto.titolo, titolo);
    // The text box's accessible name must equal the dialog's title.
    QCOMPARE(visto.nomeTesto, titolo);
    QCOMPARE(visto.focus, "Chiudi");
    QVERIFY(visto.modale);
    QVERIFY(visto.soloLettura);
    QVERIFY(visto.chiudiPredefinito);
    QVERIFY(!visto.restaAperto);
    QCOMPARE(visto.testo, derivazione);
}

// The design ran "Calcola": its check is the one the report gives.
void TestFormSostraProgetto::reportAfterDesign() {
    Harness h;
    QVERIFY(h.Pronta());
    h.Compila({"30", "50", "Rbk 250", "", "16", "Feb44K", "120"});
    QStringList dialoghi;
    // Each dialog's class name is recorded, and the dialog is closed with Escape. The derivation
    // dialog comes first, then the file dialog of the export.
    h.RispondiFinestre([&](QWidget& finestra) {
        dialoghi << finestra.metaObject()->className();
        QTest::keyClick(&finestra, Qt::Key_Escape);
    });
    Scegli(h, "Menu_NumFerNec");
    QCOMPARE(h.Testo("txtNumFer"), "18");
    // The window must be ready again after the derivation dialog has closed.
    QVERIFY(h.Pronta());

    // Ctrl+Shift+P from an input field starts the PDF export, which is seen here as the
    // QFileDialog.
    QTest::keyClick(h.Trova("txtAltzSez"), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);

    // No message appears, so the export does not ask for "Calcola" first: the check run by the
    // design counts as the last check.
    QVERIFY(h.Messaggi().empty());
    QCOMPARE(dialoghi, (QStringList{"QDialog", "QFileDialog"}));
}

QTEST_MAIN(TestFormSostraProgetto)
#include "tst_form_sostra_progetto.moc"
