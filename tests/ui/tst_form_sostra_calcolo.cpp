// "&Calcola" and "&Annulla" worked through the window: the checks of the inputs, the worked
// examples in an Italian and an English locale, the order in which the results are written,
// and the failures of the calculation, each reported and none changing a result.

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "Harness.hpp"

using namespace sostra::ui;
using namespace sostra::ui::test;

namespace {

// The inputs in the order of kIngressi: height 30 cm, base 50 cm, class, 8 bars, 16 mm diameter,
// steel type, 100 t.
const QStringList kEsempio{"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"};
// Worked through: 8 bars of 1,6 cm give 8 × π × 1,6² / 4 ≈ 16,08 cm² of steel. 30 × 50 gives
// 1.500,00 cm² of concrete. 57,43 is within the 59,50 allowed for the concrete and 861,50 within
// the 2.200,00 allowed for the steel, so both are verified. Numbers are shown with Italian
// separators.
const QStringList kEsitoEsempio{"16,08",
                                "1.500,00",
                                "2.200,00",
                                "59,50",
                                "861,50",
                                "57,43",
                                "OK - Il Cls è Verificato",
                                "OK - Il Ferro dell'Armatura è Verificato"};
// One empty string for each of the eight result boxes, in the order TestiRisultati returns them.
const QStringList kVuoti(8, QString());

// The seven inputs in the order of the rows' data lists, so dati.at(i) belongs to kIngressi[i].
const char* const kIngressi[] = {"txtAltzSez", "txtBaseSez", "ComboRbk",    "txtNumFer",
                                 "txtDiaFer",  "ComboFerri", "txtSforzNorm"};

// The names of the controls in the order in which their texts changed.
class Cronaca {
  public:
    // Listens to every named QLineEdit and to each combo's edit text. Tests build it only after
    // Compila, so filling in the inputs is never recorded.
    explicit Cronaca(const Harness& h) {
        for (QLineEdit* box : h.Finestra().findChildren<QLineEdit*>()) {
            if (!box->objectName().isEmpty()) {
                // The box is the context object, so the connection is dropped when the box goes
                // away.
                QObject::connect(box, &QLineEdit::textChanged, box, [this, box] { Annota(*box); });
            }
        }
        for (QComboBox* combo : h.Finestra().findChildren<QComboBox*>()) {
            QObject::connect(combo, &QComboBox::editTextChanged, combo,
                             [this, combo] { Annota(*combo); });
        }
    }
    const QStringList& Nomi() const { return nomi_; }

  private:
    void Annota(const QWidget& w) {
        // A repeated change to the same control is recorded once; for example, a box cleared and
        // then rewritten appears a single time.
        if (nomi_.isEmpty() || nomi_.last() != w.objectName()) {
            nomi_ << w.objectName();
        }
    }
    QStringList nomi_;
};

// "&Calcola" by Enter from the last input, so that the focus shows where the run left it.
void Calcola(const Harness& h) {
    // Return in the last input triggers "&Calcola". The focus is set first so that the key reaches
    // the form through that box.
    QWidget* forza = h.Trova("txtSforzNorm");
    forza->setFocus();
    QTest::keyClick(forza, Qt::Key_Return);
}

}  // namespace

class TestFormSostraCalcolo : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { PreparaApplicazione(); }

    void workedExamples_data();
    void workedExamples();
    void emptyFieldStopsTheRun_data();
    void emptyFieldStopsTheRun();
    void stoppedRunKeepsTheEarlierResults();
    void annullaEmptiesTheWindow();
    void failedCalculationIsReported_data();
    void failedCalculationIsReported();
};

void TestFormSostraCalcolo::workedExamples_data() {
    QTest::addColumn<bool>("italiano");
    QTest::addColumn<QStringList>("dati");
    QTest::addColumn<QStringList>("esito");

    const QString okCls = "OK - Il Cls è Verificato";
    const QString noCls = "ATTENZIONE! - Il Cls NON è Verificato";
    const QString okFer = "OK - Il Ferro dell'Armatura è Verificato";

    // Each "it" row has an "en" twin with the same inputs and results, with the decimal and
    // thousands separators swapped.
    QTest::newRow("it: 100 t") << true << kEsempio << kEsitoEsempio;
    // 120 t raises the concrete stress to 68,92, above the allowed 59,50, so only the concrete
    // fails; the steel at 1.033,80 stays under 2.200,00.
    QTest::newRow("it: 120 t") << true
                               << QStringList{"30", "50", "Rbk 250", "8", "16", "Feb44K", "120"}
                               << QStringList{"16,08",    "1.500,00", "2.200,00", "59,50",
                                              "1.033,80", "68,92",    noCls,      okFer};
    QTest::newRow("en: 100 t") << false << kEsempio
                               << QStringList{"16.08",  "1,500.00", "2,200.00", "59.50",
                                              "861.50", "57.43",    okCls,      okFer};
    QTest::newRow("en: 120 t") << false
                               << QStringList{"30", "50", "Rbk 250", "8", "16", "Feb44K", "120"}
                               << QStringList{"16.08",    "1,500.00", "2,200.00", "59.50",
                                              "1,033.80", "68.92",    noCls,      okFer};
    // Shown to two decimals, the steel stress equals the allowed 1.200,00, and the steel is still
    // verified.
    QTest::newRow("it: steel stress equal to the allowable one")
        << true << QStringList{"20", "20", "Rbk 400", "4", "10", "Feb22K", "35,768"}
        << QStringList{"3,14", "400,00", "1.200,00", "85,75", "1.200,00", "80,00", okCls, okFer};
    // The concrete stress shows as 59,50, equal to the allowed value, yet fails; as the tag says,
    // the comparison is made on the values before rounding.
    QTest::newRow("it: 59,50 over 59,50 unrounded")
        << true << QStringList{"20", "20", "Rbk 250", "4", "10", "Feb44K", "26,60245"}
        << QStringList{"3,14", "400,00", "2.200,00", "59,50", "892,50", "59,50", noCls, okFer};
    // 20 × 20 = 400 cm² of concrete and 4 bars of 1 cm give 4 × π / 4 ≈ 3,14 cm², the figures the
    // two rows above share.
    QTest::newRow("en: Rbk 200, Feb32K")
        << false << QStringList{"30", "50", "Rbk 200", "8", "16", "Feb32K", "100"}
        << QStringList{"16.08", "1,500.00", "1,600.00", "50.75", "861.50", "57.43", noCls, okFer};
}

void TestFormSostraCalcolo::workedExamples() {
    QFETCH(bool, italiano);
    QFETCH(QStringList, dati);
    QFETCH(QStringList, esito);

    // The locale decides the separators of the typed inputs and of the results alike.
    Harness h(italiano ? kItaliano : kInglese);
    QVERIFY(h.Pronta());
    h.Compila(dati);
    const Cronaca cronaca(h);

    Calcola(h);

    QCOMPARE(TestiRisultati(h), esito);
    // The results must be written in the order of kRisultati, each one once.
    QCOMPARE(cronaca.Nomi(), kRisultati);
    QVERIFY(h.Messaggi().empty());
    QCOMPARE(h.Focus(), "txtSforzNorm");
    // A run changes none of the inputs.
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(h.Testo(kIngressi[i]), dati.at(i));
    }
}

void TestFormSostraCalcolo::emptyFieldStopsTheRun_data() {
    QTest::addColumn<QStringList>("dati");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("campo");

    const QString altezza = "Inserire l'Altezza della Sezione del Pilastro in cm";
    // clang-format off
    QTest::newRow("as at start") << QStringList{"", "", "Rbk", "", "", "Tipo Fe", ""} << altezza << "txtAltzSez";
    // Besides empty text, "0,5", letters, blanks, "0.00" and "-0" all draw the Inserire message
    // for their field, not a message about an invalid number.
    QTest::newRow("height 0,5") << QStringList{"0,5", "50", "Rbk 250", "8", "16", "Feb44K", "100"} << altezza << "txtAltzSez";
    QTest::newRow("height abc") << QStringList{"abc", "50", "Rbk 250", "8", "16", "Feb44K", "100"} << altezza << "txtAltzSez";
    QTest::newRow("height of blanks") << QStringList{"   ", "50", "Rbk 250", "8", "16", "Feb44K", "100"} << altezza << "txtAltzSez";
    QTest::newRow("base 0.00") << QStringList{"30", "0.00", "Rbk 250", "8", "16", "Feb44K", "100"} << "Inserire la Base della Sezione del Pilastro in cm" << "txtBaseSez";
    // The number of bars and the diameter are empty too, but the class comes before them and the
    // run stops at the first field that fails.
    QTest::newRow("class still Rbk") << QStringList{"30", "40", "Rbk", "", "", "Tipo Fe", ""} << "Stabilire la Resistenza Caratteristica del Cls (RBK)" << "ComboRbk";
    QTest::newRow("no bars") << QStringList{"30", "50", "Rbk 250", "", "16", "Feb44K", "100"} << "Inserire il Numero di Ferri d'Armatura" << "txtNumFer";
    QTest::newRow("diameter -0") << QStringList{"30", "50", "Rbk 250", "8", "-0", "Feb44K", "100"} << "Inserire il Diametro dei Ferri d'Armatura" << "txtDiaFer";
    QTest::newRow("steel still Tipo Fe") << QStringList{"30", "50", "Rbk 250", "8", "16", "Tipo Fe", "100"} << "Stabilire il Tipo dei Ferri d'Armatura" << "ComboFerri";
    QTest::newRow("no force") << QStringList{"30", "50", "Rbk 250", "8", "16", "Feb44K", ""} << "Inserire il valore dello Sforzo Normale in Tonnellate" << "txtSforzNorm";
    // clang-format on
}

void TestFormSostraCalcolo::emptyFieldStopsTheRun() {
    QFETCH(QStringList, dati);
    QFETCH(QString, messaggio);
    QFETCH(QString, campo);

    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(dati);
    const Cronaca cronaca(h);

    QTest::mouseClick(h.Trova("Calcola"), Qt::LeftButton);

    // A single message: the run stops at the first failed check.
    QCOMPARE(h.Messaggi().size(), std::size_t{1});
    const Messaggio& m = h.Messaggi().front();
    QCOMPARE(m.testo, messaggio);
    QCOMPARE(m.titolo, "Sostra 2000");
    QCOMPARE(m.pulsanti, QStringList{"OK"});
    QCOMPARE(m.icona, QMessageBox::NoIcon);
    // The focus moves to the failing field through the event loop, hence the polling.
    QTRY_COMPARE(h.Focus(), campo);
    // No result box changed, so the results keep what they held before the run.
    QVERIFY(cronaca.Nomi().isEmpty());
    QCOMPARE(TestiRisultati(h), kVuoti);
}

void TestFormSostraCalcolo::stoppedRunKeepsTheEarlierResults() {
    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    Calcola(h);
    QCOMPARE(TestiRisultati(h), kEsitoEsempio);

    // Two fields now fail, but ComboFerri comes before txtSforzNorm in order, so only the steel
    // type is reported.
    h.Digita("txtSforzNorm", "");
    h.Digita("ComboFerri", "Tipo Fe");
    Calcola(h);

    QCOMPARE(h.Messaggi().size(), std::size_t{1});
    QCOMPARE(h.Messaggi().front().testo, "Stabilire il Tipo dei Ferri d'Armatura");
    QTRY_COMPARE(h.Focus(), "ComboFerri");
    QCOMPARE(TestiRisultati(h), kEsitoEsempio);
}

void TestFormSostraCalcolo::annullaEmptiesTheWindow() {
    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    Calcola(h);
    QCOMPARE(TestiRisultati(h), kEsitoEsempio);
    QWidget* diametro = h.Trova("txtDiaFer");
    diametro->setFocus();
    const Cronaca cronaca(h);
    // The spy shows that Alt+A pressed in another box reaches "&Annulla" through its mnemonic.
    QSignalSpy annulla(h.Trova<QPushButton>("Annulla"), &QPushButton::clicked);

    QTest::keyClick(diametro, Qt::Key_A, Qt::AltModifier);
    // The shortcut is delivered through the event loop, hence QTRY.
    QTRY_COMPARE(annulla.count(), 1);

    // Annulla clears the seven inputs in order and then the eight results, each control changing
    // exactly once.
    QCOMPARE(
        cronaca.Nomi(),
        QStringList({"txtAltzSez", "txtBaseSez", "ComboRbk", "txtNumFer", "txtDiaFer", "ComboFerri",
                     "txtSforzNorm", "txtAreaFer", "txtAreaCls", "txtTensAmFer", "txtTensAmCls",
                     "txtTensEfFer", "txtTensEfCls", "txtVerFer", "txtVerCls"}));
    for (const char* box : {"txtAltzSez", "txtBaseSez", "txtNumFer", "txtDiaFer", "txtSforzNorm"}) {
        QCOMPARE(h.Testo(box), "");
    }
    QCOMPARE(TestiRisultati(h), kVuoti);
    QCOMPARE(h.Testo("ComboRbk"), "Rbk");
    QCOMPARE(h.Testo("ComboFerri"), "Tipo Fe");
    // The combos show their opening texts again with no item chosen.
    QCOMPARE(h.Trova<QComboBox>("ComboRbk")->currentIndex(), -1);
    QCOMPARE(h.Trova<QComboBox>("ComboFerri")->currentIndex(), -1);
    // The focus stays where it was before Alt+A was pressed.
    QCOMPARE(h.Focus(), "txtDiaFer");
    QVERIFY(h.Messaggi().empty());

    // Right after, the window is as at start: only the first check speaks.
    Calcola(h);
    QCOMPARE(h.Messaggi().size(), std::size_t{1});
    QCOMPARE(h.Messaggi().front().testo, "Inserire l'Altezza della Sezione del Pilastro in cm");
    QCOMPARE(TestiRisultati(h), kVuoti);
}

void TestFormSostraCalcolo::failedCalculationIsReported_data() {
    QTest::addColumn<QString>("campo");  // the input changed after the worked example
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("focus");

    const QString fuoriMisura =
        "Calcolo impossibile: i dati portano a valori fuori misura o a una sezione di area nulla";
    // clang-format off
    QTest::newRow("class outside the table") << "ComboRbk" << "Rbk 350" << "Classe del Cls non prevista: sceglierla dall'elenco" << "ComboRbk";
    QTest::newRow("steel outside the table") << "ComboFerri" << "Feb50K" << "Tipo di Ferri non previsto: sceglierlo dall'elenco" << "ComboFerri";
    QTest::newRow("height with its unit") << "txtAltzSez" << "30 cm" << "Il valore inserito per l'Altezza della Sezione non è un numero valido" << "txtAltzSez";
    QTest::newRow("base with an inner blank") << "txtBaseSez" << "1 000" << "Il valore inserito per la Base della Sezione non è un numero valido" << "txtBaseSez";
    QTest::newRow("bars with a word") << "txtNumFer" << "8 ferri" << "Il valore inserito per il Numero dei Ferri non è un numero valido" << "txtNumFer";
    QTest::newRow("diameter with two decimal commas") << "txtDiaFer" << "16,5,1" << "Il valore inserito per il Diametro dei Ferri non è un numero valido" << "txtDiaFer";
    QTest::newRow("force with its unit") << "txtSforzNorm" << "100t" << "Il valore inserito per lo Sforzo Normale non è un numero valido" << "txtSforzNorm";
    // 1e300 squared is beyond a double's range of about 1.8e308. Such failures leave the focus on
    // txtSforzNorm, where Calcola put it.
    QTest::newRow("an area beyond a double") << "txtAltzSez" << "1e300" << fuoriMisura << "txtSforzNorm";
    // The area of a 1e200 mm bar overflows a double in the same way.
    QTest::newRow("a diameter beyond a double") << "txtDiaFer" << "1e200" << fuoriMisura << "txtSforzNorm";
    QTest::newRow("a negative height") << "txtAltzSez" << "-30" << "L'Altezza della Sezione del Pilastro deve essere maggiore di zero (in cm)" << "txtAltzSez";
    QTest::newRow("a negative base") << "txtBaseSez" << "-50" << "La Base della Sezione del Pilastro deve essere maggiore di zero (in cm)" << "txtBaseSez";
    QTest::newRow("negative bars") << "txtNumFer" << "-8" << "Il Numero di Ferri d'Armatura deve essere maggiore di zero" << "txtNumFer";
    // "8,5" is a valid number, but the number of bars must be whole.
    QTest::newRow("a fraction of a bar") << "txtNumFer" << "8,5" << "Il Numero di Ferri d'Armatura deve essere un numero intero, senza decimali" << "txtNumFer";
    QTest::newRow("a negative diameter") << "txtDiaFer" << "-16" << "Il Diametro dei Ferri d'Armatura deve essere maggiore di zero (in mm)" << "txtDiaFer";
    QTest::newRow("a tensile force") << "txtSforzNorm" << "-100" << "Lo Sforzo Normale non può essere negativo: il programma verifica pilastri compressi, la trazione non è prevista" << "txtSforzNorm";
    // clang-format on
}

void TestFormSostraCalcolo::failedCalculationIsReported() {
    QFETCH(QString, campo);
    QFETCH(QString, testo);
    QFETCH(QString, messaggio);
    QFETCH(QString, focus);

    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    Calcola(h);
    QCOMPARE(TestiRisultati(h), kEsitoEsempio);
    h.Digita(campo.toUtf8().constData(), testo);
    // A height of 1e300 times the base of 50 is 5e301, still within a double, so the base is set
    // to 1e300 too to make the area overflow.
    if (testo == "1e300") {
        h.Digita("txtBaseSez", "1e300");
    }
    const Cronaca cronaca(h);

    Calcola(h);

    QCOMPARE(h.Messaggi().size(), std::size_t{1});
    QCOMPARE(h.Messaggi().front().testo, messaggio);
    QCOMPARE(h.Messaggi().front().titolo, "Sostra 2000");
    QTRY_COMPARE(h.Focus(), focus);
    // The failed run writes to no box, so the results of the worked example stay.
    QVERIFY(cronaca.Nomi().isEmpty());
    QCOMPARE(TestiRisultati(h), kEsitoEsempio);
    // The program goes on.
    QCOMPARE(h.Fini(), 0);
    QVERIFY(h.Form().IsLoaded());
    // The rejected text stays in its field for the user to correct.
    QCOMPARE(h.Testo(campo.toUtf8().constData()), testo);
}

QTEST_MAIN(TestFormSostraCalcolo)
#include "tst_form_sostra_calcolo.moc"
