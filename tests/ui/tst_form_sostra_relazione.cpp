// The report entries of the "&File" menu worked through the window: where they stand, the
// message instead of a report of mixed or missing data, the PDF exported through Qt's file
// dialog (proposed name, typed path, a name exactly as typed, quotes included, cancel, replace
// only after confirmation, an unwritable place or a protected file), the preview and the print
// dialog, and Qt PrintSupport loaded only when asked for. Italian locale unless a row says
// otherwise. The test does not link Qt PrintSupport, so that it can tell when the program loads it:
// its dialogs are known by their class names.

#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "Harness.hpp"
#include "runtime/PrintModule.hpp"

using namespace sostra::ui;
using namespace sostra::ui::test;

namespace {

const QStringList kEsempio{"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"};
const QString kPrimaCalcola = QStringLiteral(
    "Premere «Calcola» prima di produrre la relazione: la relazione riporta soltanto l'ultima "
    "verifica riuscita, con i dati che l'hanno prodotta.");

void Calcola(const Harness& h) {
    QTest::keyClick(h.Trova("Calcola"), Qt::Key_Space);
}

void Scegli(const Harness& h, const char* voce) {
    h.Trova<QAction>(voce)->trigger();
}

QString Leggi(const QString& programma, const QStringList& argomenti) {
    QProcess processo;
    processo.start(programma, argomenti);
    processo.waitForFinished(30000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

QString Testo(const QString& pdf) {
    return Leggi(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

bool PrintSupportCaricato() {
    QFile mappe(QStringLiteral("/proc/self/maps"));
    return mappe.open(QIODevice::ReadOnly) && mappe.readAll().contains("libQt6PrintSupport");
}

// Answers every modal window the runtime opens: message boxes are noted and closed with
// Enter, any other dialog goes to `risposta`.
class Risponditore {
  public:
    Risponditore(Harness& h, std::function<void(QWidget&)> risposta)
        : risposta_(std::move(risposta)) {
        Q_UNUSED(h);
        Runtime::SetModalObserver([this](QWidget& finestra) {
            if (auto* box = qobject_cast<QMessageBox*>(&finestra)) {
                messaggi_.push_back({box->windowTitle(), box->text(), {}, box->icon()});
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
            dialoghi_ << finestra.metaObject()->className();
            risposta_(finestra);
        });
    }
    ~Risponditore() { Runtime::SetModalObserver(nullptr); }
    Risponditore(const Risponditore&) = delete;
    Risponditore& operator=(const Risponditore&) = delete;

    const std::vector<Messaggio>& Messaggi() const { return messaggi_; }
    const QStringList& Dialoghi() const { return dialoghi_; }

  private:
    std::function<void(QWidget&)> risposta_;
    std::vector<Messaggio> messaggi_;
    QStringList dialoghi_;
};

QLineEdit* CampoNome(QWidget& dialogo) {
    return dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types `percorso` into the file dialog's name field and presses Enter.
void Salva(QWidget& dialogo, const QString& percorso) {
    QLineEdit* nome = CampoNome(dialogo);
    nome->selectAll();
    QTest::keyClicks(nome, percorso);
    QTest::keyClick(nome, Qt::Key_Return);
}

// Answers the question a dialog asks from inside its own loop, once it shows.
class Domanda {
  public:
    explicit Domanda(QMessageBox::StandardButton risposta) : risposta_(risposta) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Rispondi(); });
        timer_.start();
    }
    const QString& Testo() const { return testo_; }

  private:
    void Rispondi() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        timer_.stop();
        testo_ = box->text();
        box->button(risposta_)->click();
    }

    QMessageBox::StandardButton risposta_;
    QTimer timer_;
    QString testo_;
};

// The folder `dialogo` shows, as if the user had gone there.
void InCartella(QWidget& dialogo, const QString& cartella) {
    qobject_cast<QFileDialog*>(&dialogo)->setDirectory(cartella);
}

QMap<QString, QByteArray> Contenuti(const QString& cartella) {
    QMap<QString, QByteArray> contenuti;
    const QDir dir(cartella);
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(nome));
        contenuti[nome] = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
    }
    return contenuti;
}

// Set in the copy of this test that runs a row as an ordinary user.
constexpr char kUtente[] = "SOSTRA_TEST_UTENTE_COMUNE";

// Permissions bind an ordinary user, not root: run as root, a row that needs them runs again in
// a copy of this test that gives up root for the user nobody before its first test. True when
// that copy ran the row and passed it.
bool PassaComeUtenteComune() {
    QProcess copia;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kUtente), QStringLiteral("1"));
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    copia.setProcessEnvironment(ambiente);
    copia.setProcessChannelMode(QProcess::MergedChannels);
    const QString funzione = QString::fromLatin1(QTest::currentTestFunction());
    copia.start(QCoreApplication::applicationFilePath(),
                {funzione + u':' + QString::fromLatin1(QTest::currentDataTag())});
    const bool finita = copia.waitForFinished(60000);
    const QString uscita = QString::fromUtf8(copia.readAll());
    const bool passata =
        finita && copia.exitStatus() == QProcess::NormalExit && copia.exitCode() == 0 &&
        uscita.contains(QStringLiteral("PASS   : TestFormSostraRelazione::") + funzione) &&
        !uscita.contains(QStringLiteral("SKIP"));
    if (!passata) {
        qWarning("%s", qPrintable(uscita));
    }
    return passata;
}

// In the copy run for an ordinary user: gives up root for nobody, for good.
bool DiventaUtenteComune(const QString& casa) {
    const passwd* nobody = getpwnam("nobody");
    return nobody != nullptr &&
           chown(QFile::encodeName(casa).constData(), nobody->pw_uid, nobody->pw_gid) == 0 &&
           setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
           setuid(nobody->pw_uid) == 0 && geteuid() == nobody->pw_uid;
}

}  // namespace

class TestFormSostraRelazione : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void missingModuleExplained();
    void fileMenuOrder();
    void noReportWithoutItsCheck_data();
    void noReportWithoutItsCheck();
    void exportsThePdf_data();
    void exportsThePdf();
    void exportsUnderTheTypedName_data();
    void exportsUnderTheTypedName();
    void exportCancelled();
    void replacesOnlyAfterConfirmation();
    void unwritablePlaceExplained();
    void refusalExplained_data();
    void refusalExplained();
    void previewShowsOnePage();
    void printsThroughTheDialog();

  private:
    QTemporaryDir casa_;
};

void TestFormSostraRelazione::initTestCase() {
    if (qEnvironmentVariableIsSet(kUtente) && geteuid() == 0) {
        QVERIFY(DiventaUtenteComune(casa_.path()));
    }
    PreparaApplicazione();
    // The documents folder is looked up in the home folder.
    qputenv("HOME", casa_.path().toUtf8());
    QVERIFY(QDir(casa_.path()).mkpath(QStringLiteral("Documents")));
    UsePrintModuleFile(QStringLiteral(SOSTRA_TEST_PRINT_MODULE));
}

// A package broken by hand: printing says what is missing and the program goes on.
void TestFormSostraRelazione::missingModuleExplained() {
    const QString assente = casa_.filePath(QStringLiteral("sostra2000_stampa.so"));
    UsePrintModuleFile(assente);
    Harness h;
    h.Compila(kEsempio);
    Calcola(h);
    Risponditore r(h, [](QWidget& dialogo) { dialogo.close(); });
    Scegli(h, "Menu_Stampa");
    Scegli(h, "Menu_Anteprima");
    UsePrintModuleFile(QStringLiteral(SOSTRA_TEST_PRINT_MODULE));

    QCOMPARE(r.Dialoghi(), QStringList());
    QCOMPARE(r.Messaggi().size(), 2U);
    for (const Messaggio& m : r.Messaggi()) {
        QVERIFY2(m.testo.startsWith(
                     QStringLiteral("La stampa non è disponibile: il modulo di stampa «%1» non "
                                    "si può caricare (")
                         .arg(assente)),
                 qPrintable(m.testo));
        QCOMPARE(m.icona, QMessageBox::Critical);
    }
    QVERIFY(!PrintSupportCaricato());
}

void TestFormSostraRelazione::fileMenuOrder() {
    Harness h;
    QStringList voci;
    for (const QAction* voce : h.Trova<QMenu>("Menu_File")->actions()) {
        voci << (voce->isSeparator() ? QStringLiteral("---") : voce->objectName());
    }
    QCOMPARE(voci,
             (QStringList{"Menu_Anteprima", "Menu_Stampa", "Menu_EsportaPdf", "---", "Menu_Esci"}));
}

void TestFormSostraRelazione::noReportWithoutItsCheck_data() {
    QTest::addColumn<std::function<void(Harness&)>>("prima");
    QTest::addColumn<QString>("voce");
    const std::function<void(Harness&)> casi[] = {
        [](Harness&) {},
        [](Harness& h) {
            h.Compila(kEsempio);
            Calcola(h);
            h.Digita("txtSforzNorm", QStringLiteral("120"));
        },
        [](Harness& h) {
            h.Compila(kEsempio);
            Calcola(h);
            h.Digita("ComboFerri", QStringLiteral("Feb44K Con"));
        },
        // A failed run keeps the earlier results on screen, and they no longer belong to
        // the inputs.
        [](Harness& h) {
            h.Compila(kEsempio);
            Calcola(h);
            h.Digita("txtSforzNorm", QStringLiteral("100 t"));
            Calcola(h);
            h.Digita("txtSforzNorm", QStringLiteral("100"));
        },
        [](Harness& h) {
            h.Compila(kEsempio);
            Calcola(h);
            QTest::keyClick(h.Trova("Annulla"), Qt::Key_Space);
            h.Compila(kEsempio);
        },
        // A column in tension gets no verdict, and so no report either.
        [](Harness& h) {
            h.Compila(kEsempio);
            Calcola(h);
            h.Digita("txtSforzNorm", QStringLiteral("-100"));
            Calcola(h);
        },
    };
    const char* nomi[] = {"nothing computed",           "force changed",        "steel changed",
                          "failed run, input put back", "cleared, typed again", "tensile force"};
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        for (const char* voce : {"Menu_Anteprima", "Menu_Stampa", "Menu_EsportaPdf"}) {
            QTest::addRow("%s, %s", nomi[i], voce) << casi[i] << QString::fromUtf8(voce);
        }
    }
}

void TestFormSostraRelazione::noReportWithoutItsCheck() {
    QFETCH(std::function<void(Harness&)>, prima);
    QFETCH(QString, voce);
    Harness h;
    prima(h);
    const QStringList risultati = TestiRisultati(h);
    Risponditore r(h, [](QWidget& dialogo) { dialogo.close(); });
    Scegli(h, voce.toUtf8().constData());

    QCOMPARE(r.Dialoghi(), QStringList());
    QCOMPARE(r.Messaggi().size(), 1U);
    QCOMPARE(r.Messaggi().front().titolo, "Sostra 2000");
    QCOMPARE(r.Messaggi().front().testo, kPrimaCalcola);
    QCOMPARE(r.Messaggi().front().icona, QMessageBox::NoIcon);
    QCOMPARE(TestiRisultati(h), risultati);
    QCOMPARE(QDir(casa_.filePath("Documents")).entryList(QDir::Files), QStringList());
}

void TestFormSostraRelazione::exportsThePdf_data() {
    QTest::addColumn<bool>("inglese");
    QTest::addColumn<QStringList>("dati");
    QTest::addColumn<QString>("proposto");
    QTest::newRow("worked example") << false << kEsempio << "Pilastro 30x50 Rbk 250.pdf";
    QTest::newRow("worked example, English") << true << kEsempio << "Pilastro 30x50 Rbk 250.pdf";
    QTest::newRow("higher force, decimals")
        << false << QStringList{"30,5", "50", "Rbk 300", "8", "16", "Feb44K", "120"}
        << "Pilastro 30,5x50 Rbk 300.pdf";
}

void TestFormSostraRelazione::exportsThePdf() {
    QFETCH(bool, inglese);
    QFETCH(QStringList, dati);
    QFETCH(QString, proposto);
    Harness h(inglese ? kInglese : kItaliano);
    QVERIFY(h.Pronta());
    h.Compila(dati);
    Calcola(h);
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("relazione di prova.pdf"));
    QString titolo;
    QString nome;
    QString dove;
    Qt::WindowModality modalita = Qt::NonModal;
    Risponditore r(h, [&](QWidget& finestra) {
        auto* dialogo = qobject_cast<QFileDialog*>(&finestra);
        QVERIFY(dialogo != nullptr);
        titolo = dialogo->windowTitle();
        nome = CampoNome(*dialogo)->text();
        dove = dialogo->directory().absolutePath();
        modalita = dialogo->windowModality();
        Salva(*dialogo, pdf);
    });
    QTest::keyClick(h.Trova("txtAltzSez"), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);

    QCOMPARE(r.Dialoghi().size(), 1);
    QCOMPARE(titolo, "Esporta relazione in PDF");
    QCOMPARE(nome, proposto);
    QCOMPARE(dove, QDir(casa_.filePath("Documents")).absolutePath());
    QCOMPARE(modalita, Qt::ApplicationModal);
    QCOMPARE(r.Messaggi().size(), 0U);
    const QString testo = Testo(pdf);
    // The page shows every result exactly as the window does.
    for (const QString& risultato : TestiRisultati(h)) {
        QVERIFY2(testo.contains(risultato), qPrintable(risultato + QStringLiteral(" in ") + testo));
    }
    QVERIFY(testo.contains(QStringLiteral("Pagina 1 di 1")));
}

void TestFormSostraRelazione::exportsUnderTheTypedName_data() {
    QTest::addColumn<QString>("digitato");      // in the dialog's folder; %1 is that folder
    QTest::addColumn<QString>("salvato");       // the name the report is saved under
    QTest::addColumn<QStringList>("presenti");  // files there before, the saved one replaced
    QTest::addColumn<bool>("domanda");          // the dialog asks before replacing it
    const QString virgolette = QStringLiteral("a \"c\" x.pdf");
    QTest::newRow("double quotes") << virgolette << virgolette << QStringList() << false;
    // Text between double quotes is also a name in the folder: that file is not touched.
    QTest::newRow("double quotes, the quoted name taken")
        << virgolette << virgolette << QStringList{"c.pdf"} << false;
    QTest::newRow("double quotes, saved over")
        << virgolette << virgolette << QStringList{virgolette, "c.pdf"} << true;
    QTest::newRow("double quotes, no suffix")
        << QStringLiteral("pilastro \"P1\"") << QStringLiteral("pilastro \"P1\".pdf")
        << QStringList() << false;
    QTest::newRow("double quotes, full path")
        << QStringLiteral("%1/") + virgolette << virgolette << QStringList() << false;
    QTest::newRow("only double quotes")
        << QStringLiteral("\"\"") << QStringLiteral("\"\".pdf") << QStringList() << false;
    QTest::newRow("single quotes")
        << QStringLiteral("l'armatura 'P1'.pdf") << QStringLiteral("l'armatura 'P1'.pdf")
        << QStringList() << false;
    QTest::newRow("only single quotes")
        << QStringLiteral("''") << QStringLiteral("''.pdf") << QStringList() << false;
    QTest::newRow("several spaces")
        << QStringLiteral("Pilastro   30x50    Rbk 250.pdf")
        << QStringLiteral("Pilastro   30x50    Rbk 250.pdf") << QStringList() << false;
}

// The report goes to the file named in the dialog, character for character, and nowhere else.
void TestFormSostraRelazione::exportsUnderTheTypedName() {
    QFETCH(QString, digitato);
    QFETCH(QString, salvato);
    QFETCH(QStringList, presenti);
    QFETCH(bool, domanda);
    Harness h;
    h.Compila(kEsempio);
    Calcola(h);
    QTemporaryDir cartella;
    for (const QString& nome : presenti) {
        QFile file(cartella.filePath(nome));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("gi\xc3\xa0 qui: " + nome.toUtf8());
    }
    const QMap<QString, QByteArray> prima = Contenuti(cartella.path());
    QString chiesto;
    Risponditore r(h, [&](QWidget& dialogo) {
        InCartella(dialogo, cartella.path());
        const Domanda conferma(QMessageBox::Yes);
        Salva(dialogo, digitato.contains(u'%') ? digitato.arg(cartella.path()) : digitato);
        chiesto = conferma.Testo();
        if (dialogo.isVisible()) {
            QTest::keyClick(&dialogo, Qt::Key_Escape);
        }
    });
    Scegli(h, "Menu_EsportaPdf");

    QCOMPARE(r.Messaggi().size(), 0U);
    QCOMPARE(chiesto.isEmpty(), !domanda);
    QVERIFY2(chiesto.isEmpty() || chiesto.contains(salvato), qPrintable(chiesto));
    QMap<QString, QByteArray> dopo = Contenuti(cartella.path());
    QVERIFY2(dopo.value(salvato).startsWith("%PDF-"),
             qPrintable(QStringList(dopo.keys()).join(QStringLiteral(" | "))));
    dopo.remove(salvato);
    QMap<QString, QByteArray> altri = prima;
    altri.remove(salvato);
    QCOMPARE(dopo, altri);
    QCOMPARE(QDir(casa_.filePath("Documents")).entryList(QDir::Files | QDir::Hidden),
             QStringList());
}

void TestFormSostraRelazione::exportCancelled() {
    Harness h;
    h.Compila(kEsempio);
    Calcola(h);
    Risponditore r(h, [](QWidget& dialogo) { QTest::keyClick(&dialogo, Qt::Key_Escape); });
    Scegli(h, "Menu_EsportaPdf");
    QCOMPARE(r.Dialoghi().size(), 1);
    QCOMPARE(r.Messaggi().size(), 0U);
    QCOMPARE(QDir(casa_.filePath("Documents")).entryList(QDir::Files), QStringList());
}

void TestFormSostraRelazione::replacesOnlyAfterConfirmation() {
    Harness h;
    h.Compila(kEsempio);
    Calcola(h);
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("relazione.pdf"));
    QFile vecchio(pdf);
    QVERIFY(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("la relazione di ieri");
    vecchio.close();

    // Refused: the old file stays, and the dialog waits for another name; then cancelled.
    QString domanda;
    Risponditore no(h, [&](QWidget& dialogo) {
        const Domanda rifiuto(QMessageBox::No);
        Salva(dialogo, pdf);
        domanda = rifiuto.Testo();
        QTest::keyClick(&dialogo, Qt::Key_Escape);
    });
    Scegli(h, "Menu_EsportaPdf");
    QVERIFY2(domanda.contains(QStringLiteral("relazione.pdf")), qPrintable(domanda));
    QVERIFY(vecchio.open(QIODevice::ReadOnly));
    QCOMPARE(vecchio.readAll(), QByteArray("la relazione di ieri"));
    vecchio.close();

    Risponditore si(h, [&](QWidget& dialogo) {
        const Domanda conferma(QMessageBox::Yes);
        Salva(dialogo, pdf);
        domanda = conferma.Testo();
    });
    Scegli(h, "Menu_EsportaPdf");
    QVERIFY(Testo(pdf).contains(QStringLiteral("1.741,15")));
}

void TestFormSostraRelazione::unwritablePlaceExplained() {
    Harness h;
    h.Compila(kEsempio);
    Calcola(h);
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("documento"));
    QFile(file).open(QIODevice::WriteOnly);
    const QString pdf = file + QStringLiteral("/relazione.pdf");
    Risponditore r(h, [&](QWidget& dialogo) {
        // The dialog itself would refuse a folder that is a file; the place goes bad after
        // it has been chosen, as when a disk is removed.
        auto* d = qobject_cast<QFileDialog*>(&dialogo);
        d->selectFile(pdf);
        d->QDialog::accept();
    });
    Scegli(h, "Menu_EsportaPdf");
    QCOMPARE(r.Messaggi().size(), 1U);
    QVERIFY2(r.Messaggi().front().testo.startsWith(QStringLiteral("Impossibile creare il file")),
             qPrintable(r.Messaggi().front().testo));
    QCOMPARE(r.Messaggi().front().icona, QMessageBox::Critical);
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files), QStringList{"documento"});
}

void TestFormSostraRelazione::refusalExplained_data() {
    QTest::addColumn<bool>("fileProtetto");      // the report's name is a file of mode 0444
    QTest::addColumn<bool>("cartellaProtetta");  // its folder has mode 0555
    QTest::addColumn<QString>("messaggio");      // %1 the file, %2 the folder
    const QString cartella = QStringLiteral(
        "Impossibile creare il file «%1»: non si hanno i permessi per scrivere nella cartella "
        "«%2». Scegliere un'altra cartella.");
    QTest::newRow("protected file in a writable folder")
        << true << false
        << QStringLiteral(
               "Impossibile sostituire il file «%1»: il file è protetto contro la "
               "scrittura, ed è rimasto com'era. Scegliere un altro nome, oppure "
               "togliere la protezione dal file e riprovare.");
    QTest::newRow("folder without write permission") << false << true << cartella;
    QTest::newRow("protected file in such a folder") << true << true << cartella;
}

// Saving where an ordinary user may not write: what was there stays, and the message says
// what stands in the way.
void TestFormSostraRelazione::refusalExplained() {
    QFETCH(bool, fileProtetto);
    QFETCH(bool, cartellaProtetta);
    QFETCH(QString, messaggio);
    if (geteuid() == 0) {
        QVERIFY(PassaComeUtenteComune());
        return;
    }
    Harness h;
    h.Compila(kEsempio);
    Calcola(h);
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("relazione.pdf"));
    if (fileProtetto) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("la relazione di ieri");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther));
    }
    const QMap<QString, QByteArray> prima = Contenuti(cartella.path());
    const QFileDevice::Permissions scrivibile =
        QFile::permissions(cartella.path()) | QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (cartellaProtetta) {
        QVERIFY(QFile::setPermissions(
            cartella.path(), scrivibile & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser)));
    }
    Risponditore r(h, [&](QWidget& dialogo) {
        InCartella(dialogo, cartella.path());
        const Domanda conferma(QMessageBox::Yes);
        Salva(dialogo, QStringLiteral("relazione.pdf"));
    });
    Scegli(h, "Menu_EsportaPdf");
    QFile::setPermissions(cartella.path(), scrivibile);

    QCOMPARE(r.Messaggi().size(), 1U);
    QCOMPARE(r.Messaggi().front().testo, QString(messaggio)
                                             .replace(QStringLiteral("%1"), pdf)
                                             .replace(QStringLiteral("%2"), cartella.path()));
    QCOMPARE(r.Messaggi().front().icona, QMessageBox::Critical);
    QCOMPARE(Contenuti(cartella.path()), prima);
}

void TestFormSostraRelazione::previewShowsOnePage() {
    Harness h;
    h.Compila(kEsempio);
    Calcola(h);
    QString pagine;
    QString titolo;
    bool anteprima = false;
    Risponditore r(h, [&](QWidget& finestra) {
        titolo = finestra.windowTitle();
        anteprima = finestra.inherits("QPrintPreviewDialog");
        // The toolbar's page count, "/ 1", beside the page number.
        for (const QLabel* etichetta : finestra.findChildren<QLabel*>()) {
            if (etichetta->text().startsWith(u'/')) {
                pagine = etichetta->text();
            }
        }
        QTest::keyClick(&finestra, Qt::Key_Escape);
    });
    // Qt PrintSupport comes with the first preview, not with the program's start: no test
    // before this one prints or previews.
    QVERIFY(!PrintSupportCaricato());
    Scegli(h, "Menu_Anteprima");
    QVERIFY(PrintSupportCaricato());
    QCOMPARE(r.Dialoghi().size(), 1);
    QVERIFY(anteprima);
    QCOMPARE(titolo, "Anteprima - Relazione di calcolo - Pilastro 30x50 Rbk 250");
    QCOMPARE(pagine, "/ 1");
    QCOMPARE(r.Messaggi().size(), 0U);
}

void TestFormSostraRelazione::printsThroughTheDialog() {
    Harness h;
    QVERIFY(h.Pronta());
    h.Compila(kEsempio);
    Calcola(h);
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("stampa.pdf"));
    bool annulla = true;
    Risponditore r(h, [&](QWidget& finestra) {
        QWidget* dialogo = &finestra;
        QVERIFY(dialogo->inherits("QPrintDialog"));
        if (annulla) {
            QTest::keyClick(dialogo, Qt::Key_Escape);
            return;
        }
        // No print queue here (the test's CUPS_SERVER leads nowhere): the dialog prints to a
        // PDF file, whose name is in its output field.
        auto* uscita = dialogo->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(uscita != nullptr && uscita->isVisible());
        uscita->setText(pdf);
        QTest::keyClick(dialogo, Qt::Key_Return);
    });
    QTest::keyClick(h.Trova("txtAltzSez"), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(r.Dialoghi().size(), 1);
    QVERIFY(!QFile::exists(pdf));

    annulla = false;
    Scegli(h, "Menu_Stampa");
    QCOMPARE(r.Dialoghi().size(), 2);
    QCOMPARE(r.Messaggi().size(), 0U);
    const QString testo = Testo(pdf);
    QVERIFY2(testo.contains(QStringLiteral("57,43")), qPrintable(testo));
    QVERIFY(testo.contains(QStringLiteral("Pagina 1 di 1")));
    // The printer carries the document's name, which a print queue lists.
    const QString info = Leggi(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QStringLiteral("Relazione di calcolo - Pilastro 30x50 Rbk 250")),
             qPrintable(info));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

QTEST_MAIN(TestFormSostraRelazione)
#include "tst_form_sostra_relazione.moc"
