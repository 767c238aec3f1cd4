// The window runtime on a small form of its own: message boxes with their flags and
// results, modal showing and unloading, ending the program from inside a modal window.

#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <functional>

#include "Harness.hpp"
#include "layout/BuildLayout.hpp"
#include "runtime/MessageBox.hpp"
#include "runtime/Placement.hpp"

using namespace sostra::ui;
using namespace sostra::ui::test;

namespace {

// A window like the secondary ones: a read-only text, a box, and three buttons.
class Prova final : public Form {
  public:
    // Counts calls to Build, so a test can see that each showing builds a new window.
    int costruzioni = 0;
    // Only the Chiudi handler increments this, so closing through the title bar leaves it
    // unchanged.
    int chiusure = 0;

  protected:
    std::unique_ptr<QWidget> Build() override {
        // The specs are static and shared by both Prova objects, and they are read on every Build.
        // The text's CRLF line ends show up as plain line feeds in the widget, and its tabStop
        // false gives it click focus only, as escapeAndEnterInAModalWindow checks.
        static const ControlSpec kControlli[] = {
            {.name = "Testo",
             .kind = Kind::TextBox,
             .place = {150, 150, 2700, 600},
             .tabIndex = 0,
             .tabStop = false,
             .text = "Righe\r\ndi prova\r\n",
             .border = false},
            {.name = "Campo",
             .kind = Kind::InputText,
             .place = {150, 900, 1200, 345},
             .tabIndex = 1},
            {.name = "Chiudi",
             .kind = Kind::Button,
             .place = {150, 1500, 900, 375},
             .tabIndex = 2,
             .text = "Chiudi",
             .isDefault = true},
            {.name = "Chiedi",
             .kind = Kind::Button,
             .place = {1150, 1500, 900, 375},
             .tabIndex = 3,
             .text = "Non Accetto"},
        };
        // minMaxButtons false is what showModalReturnsWhenUnloaded checks as missing minimise and
        // maximise hints.
        static const Layout kLayout{
            .window = {.name = "Form_Prova",
                       .title = "Prova",
                       .clientWidth = 3000,
                       .clientHeight = 2100,
                       .minMaxButtons = false},
            .controls = kControlli,
        };
        ++costruzioni;
        auto window = BuildLayout(kLayout);
        // Chiudi unloads this form, which is what makes a pending ShowModal of it return.
        Runtime::Bind(*window->findChild<QPushButton*>("Chiudi"), [this] {
            ++chiusure;
            Runtime::Unload(*this);
        });
        Runtime::Bind(*window->findChild<QPushButton*>("Chiedi"), [] {
            // The Yes/No question has the second button as default, so Enter answers No and leaves
            // the program running; only Yes calls Runtime::End.
            const int flags = MessageBoxFlags::YesNo | MessageBoxFlags::IconStop |
                              MessageBoxFlags::DefaultButton2;
            if (Runtime::MessageBox("Continuare ?", flags) == MessageBoxResult::Yes) {
                Runtime::End();
            }
        });
        return window;
    }
};

// Returns nullptr when no button has that object name.
QPushButton* Pulsante(QWidget& window, const char* nome) {
    return window.findChild<QPushButton*>(nome);
}

// The runtime with a start-up form, the end caught, and the modal windows answered by
// the steps a test lines up, one per window as it opens.
class Banco {
  public:
    // The hooks are installed before Start, so the end action and the observer are in place before
    // the main window appears.
    Banco() {
        // The end action only counts, so ending leaves the test process and its application alive.
        Runtime::SetEndAction([this] { ++fini; });
        Runtime::SetModalObserver([this](QWidget& window) {
            QVERIFY2(!passi.empty(), "a modal window opened that the test did not expect");
            // The step is taken off the queue before it runs, so a window opened from inside that
            // step takes the next one; in noAnswerLeavesTheModalWindowOpen the question opened by
            // the first step is answered by the second.
            auto passo = passi.front();
            passi.erase(passi.begin());
            passo(window);
            // A step that failed half-way leaves its window open: close it, or the test
            // would wait for it for ever.
            if (auto* box = qobject_cast<QMessageBox*>(&window); box && box->isVisible()) {
                box->done(0);
            } else if (window.isVisible()) {
                window.close();
            }
        });
        Runtime::Start(principale);
    }
    // The hooks capture this, so a copy would leave them pointing at the original.
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;
    // The hooks are cleared first, so nothing calls into a destroyed Banco. Delivering the pending
    // deferred deletes then removes the closed windows before the next test starts.
    ~Banco() {
        Runtime::SetModalObserver(nullptr);
        Runtime::SetEndAction(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // principale is the start-up form; tests show secondaria modally over it.
    Prova principale;
    Prova secondaria;
    // Steps are used in order, one per modal window as it opens.
    std::vector<std::function<void(QWidget&)>> passi;
    int fini = 0;
};

}  // namespace

class TestRuntime : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { PreparaApplicazione(); }

    void messageBox_data();
    void messageBox();
    void showModalReturnsWhenUnloaded();
    void everyShowingBuildsAfresh();
    void titleBarCloseUnloads();
    void escapeAndEnterInAModalWindow();
    void noAnswerLeavesTheModalWindowOpen();
    void endFromInsideAModalWindow();
    void endClosesAnOpenMessageBox();
    void closingTheMainWindowEnds();
    void keepOnScreen_data();
    void keepOnScreen();
    void modalWindowBelongsToTheMainWindow();
    void minimisedModalWindowComesBack_data();
    void minimisedModalWindowComesBack();
};

void TestRuntime::messageBox_data() {
    QTest::addColumn<int>("flags");
    // Keys are named "Enter", "Esc" or "Alt+S"; any other value is matched against the button
    // captions.
    QTest::addColumn<QString>("risposta");  // a key, or the caption of the button to click
    QTest::addColumn<int>("risultato");
    QTest::addColumn<QStringList>("pulsanti");
    QTest::addColumn<int>("icona");
    QTest::addColumn<QString>("predefinito");

    // Captions include the & access markers, as the buttons report their text.
    const QStringList ok{"OK"};
    const QStringList siNo{"&Sì", "&No"};
    // Icons are compared as the integer of QMessageBox::Icon.
    const int none = QMessageBox::NoIcon;
    const int stop = QMessageBox::Critical;
    // clang-format off
    QTest::newRow("0, Enter") << 0 << "Enter" << 1 << ok << none << "OK";
    QTest::newRow("0, Esc") << 0 << "Esc" << 1 << ok << none << "OK";
    QTest::newRow("0, OK") << 0 << "OK" << 1 << ok << none << "OK";
    // For the 276 rows, Enter and Esc both give 7, the same as clicking No, while Sì by click or
    // by Alt+S gives 6. With flags 0 there is only OK, and every answer gives 1.
    QTest::newRow("276, Enter") << 276 << "Enter" << 7 << siNo << stop << "&No";
    QTest::newRow("276, Esc") << 276 << "Esc" << 7 << siNo << stop << "&No";
    QTest::newRow("276, Sì") << 276 << "&Sì" << 6 << siNo << stop << "&No";
    QTest::newRow("276, No") << 276 << "&No" << 7 << siNo << stop << "&No";
    QTest::newRow("276, Alt+S") << 276 << "Alt+S" << 6 << siNo << stop << "&No";
    // clang-format on
}

void TestRuntime::messageBox() {
    QFETCH(int, flags);
    QFETCH(QString, risposta);
    QFETCH(int, risultato);
    QFETCH(QStringList, pulsanti);
    QFETCH(int, icona);
    QFETCH(QString, predefinito);

    // Each test builds its own Banco, so steps and hooks never carry over from one test to the
    // next.
    Banco banco;
    QVERIFY(QTest::qWaitForWindowActive(banco.principale.Window()));
    bool visto = false;
    // The step runs while the box is shown, so the box's activation and modality can be checked
    // live.
    banco.passi.emplace_back([&](QWidget& window) {
        visto = true;
        auto* box = qobject_cast<QMessageBox*>(&window);
        QVERIFY(box != nullptr);
        QCOMPARE(box->windowTitle(), "Sostra 2000");
        QCOMPARE(box->text(), "Una domanda");
        QCOMPARE(int(box->icon()), icona);
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), box);
        QCOMPARE(QApplication::activeWindow(), box);
        QStringList captions;
        for (QAbstractButton* button : box->buttons()) {
            captions << button->text();
        }
        QCOMPARE(captions, pulsanti);
        QCOMPARE(box->defaultButton()->text(), predefinito);
        if (risposta == "Enter") {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (risposta == "Esc") {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (risposta == "Alt+S") {
            QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(!box->isVisible());  // an access key clicks with a short delay
        } else {
            // Clicks whichever button has the caption given in risposta.
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == risposta) {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
        }
    });

    // The call returns only after the step's answer has closed the box.
    QCOMPARE(Runtime::MessageBox("Una domanda", flags), risultato);
    QVERIFY(visto);
    // Activation moves back asynchronously, so QTRY keeps polling until the main window has it
    // again.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), banco.principale.Window());
}

void TestRuntime::showModalReturnsWhenUnloaded() {
    Banco banco;
    QWidget* principale = banco.principale.Window();
    QVERIFY(QTest::qWaitForWindowActive(principale));
    // QPointer becomes null when the window is deleted, which lets the test see when the deletion
    // actually happens.
    QPointer<QWidget> mostrata;
    banco.passi.emplace_back([&](QWidget& window) {
        mostrata = &window;
        QCOMPARE(window.objectName(), "Form_Prova");
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowModality(), Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), &window);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        const QPoint centre = window.frameGeometry().center();
        // The modal window must be centred on the main window within 2 pixels, measured frame to
        // frame.
        QVERIFY((centre - principale->frameGeometry().center()).manhattanLength() <= 2);
        // The default button holds the focus, so Enter closes the window.
        QCOMPARE(QApplication::activeWindow(), &window);
        // Focus is expected on Campo rather than on the text, whose tabStop is false.
        QCOMPARE(QApplication::focusWidget()->objectName(), "Campo");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });

    Runtime::ShowModal(banco.secondaria);

    QCOMPARE(banco.secondaria.chiusure, 1);
    QVERIFY(!banco.secondaria.IsLoaded());
    QVERIFY(!mostrata.isNull());
    // After ShowModal returns, the window is hidden but still exists until the deferred deletes
    // are delivered.
    QVERIFY(!mostrata->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(mostrata.isNull());
    QTRY_COMPARE(QApplication::activeWindow(), principale);
    QCOMPARE(banco.fini, 0);
}

void TestRuntime::everyShowingBuildsAfresh() {
    Banco banco;
    QVERIFY(QTest::qWaitForWindowActive(banco.principale.Window()));
    QWidget* prima = nullptr;
    banco.passi.emplace_back([&](QWidget& window) {
        prima = &window;
        auto* campo = window.findChild<QLineEdit*>("Campo");
        QTest::keyClicks(campo, "scritto");
        window.findChild<QTextEdit*>("Testo")->selectAll();
        // The first showing leaves typed text and a selection behind for the second showing to
        // prove absent.
        QTest::mouseClick(Pulsante(window, "Chiudi"), Qt::LeftButton);
    });
    banco.passi.emplace_back([&](QWidget& window) {
        QVERIFY(&window != prima);
        QCOMPARE(window.findChild<QLineEdit*>("Campo")->text(), "");
        auto* testo = window.findChild<QTextEdit*>("Testo");
        QVERIFY(!testo->textCursor().hasSelection());
        QCOMPARE(testo->toPlainText(), "Righe\ndi prova\n");
        QTest::mouseClick(Pulsante(window, "Chiudi"), Qt::LeftButton);
    });

    Runtime::ShowModal(banco.secondaria);
    // Delivering the deferred deletes destroys the first window before the second showing is
    // built.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Runtime::ShowModal(banco.secondaria);

    // Both steps were used, so exactly two windows opened, and each one was built anew.
    QVERIFY(banco.passi.empty());
    QCOMPARE(banco.secondaria.costruzioni, 2);
}

void TestRuntime::titleBarCloseUnloads() {
    Banco banco;
    QVERIFY(QTest::qWaitForWindowActive(banco.principale.Window()));
    // close() here stands for the title bar's close button rather than Chiudi.
    banco.passi.emplace_back([](QWidget& window) { window.close(); });

    Runtime::ShowModal(banco.secondaria);

    QVERIFY(!banco.secondaria.IsLoaded());
    // The form is unloaded without the Chiudi handler running, and the program does not end.
    QCOMPARE(banco.secondaria.chiusure, 0);
    QCOMPARE(banco.fini, 0);
    QVERIFY(banco.principale.IsLoaded());
}

void TestRuntime::escapeAndEnterInAModalWindow() {
    Banco banco;
    QVERIFY(QTest::qWaitForWindowActive(banco.principale.Window()));
    banco.passi.emplace_back([](QWidget& window) {
        QCOMPARE(QApplication::activeWindow(), &window);
        // Escape with the focus in Campo does nothing, since the form has no cancel button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(window.isVisible());
        // A multi-line text box keeps Enter for itself.
        auto* testo = window.findChild<QTextEdit*>("Testo");
        // tabStop false in the spec gives the text click focus only.
        QCOMPARE(testo->focusPolicy(), Qt::ClickFocus);
        QTest::mouseClick(testo->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), testo);
        QTest::keyClick(testo, Qt::Key_Return);
        QVERIFY(window.isVisible());
        // Enter in the text box neither reaches the default button nor changes the text.
        QCOMPARE(testo->toPlainText(), "Righe\ndi prova\n");
        // Enter on a button that is not the default clicks that button.
        Pulsante(window, "Chiudi")->setFocus();
        QTest::keyClick(Pulsante(window, "Chiudi"), Qt::Key_Return);
    });

    Runtime::ShowModal(banco.secondaria);
    QCOMPARE(banco.secondaria.chiusure, 1);
}

void TestRuntime::noAnswerLeavesTheModalWindowOpen() {
    Banco banco;
    QVERIFY(QTest::qWaitForWindowActive(banco.principale.Window()));
    banco.passi.emplace_back([&](QWidget& window) {
        QCOMPARE(QApplication::activeWindow(), &window);
        QPushButton* chiedi = Pulsante(window, "Chiedi");
        chiedi->setFocus();
        // The question window consumes the second step from inside this keyClick, before the check
        // below runs.
        QTest::keyClick(chiedi, Qt::Key_Return);  // the question opens and is answered
        QVERIFY(window.isVisible());
        QCOMPARE(banco.fini, 0);
        // Activation comes back to this window asynchronously once the question closes.
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(QApplication::focusWidget(), chiedi);
        QTest::mouseClick(Pulsante(window, "Chiudi"), Qt::LeftButton);
    });
    // Enter takes the default No, so the program does not end.
    banco.passi.emplace_back([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); });

    Runtime::ShowModal(banco.secondaria);
    QCOMPARE(banco.secondaria.chiusure, 1);
    QCOMPARE(banco.fini, 0);
}

void TestRuntime::endFromInsideAModalWindow() {
    Banco banco;
    QVERIFY(QTest::qWaitForWindowActive(banco.principale.Window()));
    // QPointer guards the click below in case the button has been deleted by then.
    QPointer<QPushButton> chiudiPrincipale = Pulsante(*banco.principale.Window(), "Chiudi");
    banco.passi.emplace_back(
        [](QWidget& window) { QTest::mouseClick(Pulsante(window, "Chiedi"), Qt::LeftButton); });
    banco.passi.emplace_back([](QWidget& box) {
        auto* domanda = qobject_cast<QMessageBox*>(&box);
        QCOMPARE(domanda->text(), "Continuare ?");
        QTest::mouseClick(domanda->buttons().first(), Qt::LeftButton);  // "&Sì"
    });

    Runtime::ShowModal(banco.secondaria);

    // Yes ended the program once; both forms are unloaded, the modal one and the main one.
    QCOMPARE(banco.fini, 1);
    QVERIFY(Runtime::HasEnded());
    QVERIFY(!banco.secondaria.IsLoaded());
    QVERIFY(!banco.principale.IsLoaded());
    // Nothing runs after the end, not even a click that still reaches a button.
    chiudiPrincipale->click();
    QCOMPARE(banco.principale.chiusure, 0);
    Runtime::ShowModal(banco.secondaria);  // returns at once, shows nothing
    // After the end no box is shown and no step is consumed; the call returns Cancel at once.
    QCOMPARE(Runtime::MessageBox("Ancora?", 0), MessageBoxResult::Cancel);
    QVERIFY(banco.passi.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the deferred deletes are delivered, no top-level window remains.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestRuntime::endClosesAnOpenMessageBox() {
    Banco banco;
    QVERIFY(QTest::qWaitForWindowActive(banco.principale.Window()));
    // Ending while the question is open closes the box, and MessageBox returns Cancel.
    banco.passi.emplace_back([](QWidget&) { Runtime::End(); });

    QCOMPARE(Runtime::MessageBox("In sospeso", 0), MessageBoxResult::Cancel);

    QCOMPARE(banco.fini, 1);
    QVERIFY(!banco.principale.IsLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestRuntime::closingTheMainWindowEnds() {
    Banco banco;
    QWidget* principale = banco.principale.Window();
    QVERIFY(QTest::qWaitForWindowActive(principale));
    // close() reports false, meaning the window did not simply close; instead the end action runs
    // once and the form is unloaded.
    QVERIFY(!principale->close());
    QCOMPARE(banco.fini, 1);
    QVERIFY(!banco.principale.IsLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// The main window's frame at its designed place, its client area (menu bar included) at
// 138, 100 and 515 x 372, with the borders and title bar of openbox (1, 1, 20, 5 pixels).
constexpr QRect kCornice(137, 80, 517, 397);

void TestRuntime::keepOnScreen_data() {
    QTest::addColumn<QSize>("screen");  // device pixels
    QTest::addColumn<qreal>("scale");   // QT_SCALE_FACTOR, or the desktop's scale
    QTest::addColumn<int>("panel");     // device pixels taken by a panel along the top
    QTest::addColumn<QPoint>("place");  // the frame's top-left corner, logical pixels

    const QPoint designed = kCornice.topLeft();
    // clang-format off
    QTest::newRow("1920x1080, 1") << QSize(1920, 1080) << 1.0 << 0 << designed;
    QTest::newRow("1280x1024, 1") << QSize(1280, 1024) << 1.0 << 0 << designed;
    QTest::newRow("800x600, 1") << QSize(800, 600) << 1.0 << 0 << designed;
    QTest::newRow("800x600, 1, panel") << QSize(800, 600) << 1.0 << 48 << designed;
    QTest::newRow("3840x2160, 2") << QSize(3840, 2160) << 2.0 << 0 << designed;
    QTest::newRow("1920x1080, 2") << QSize(1920, 1080) << 2.0 << 0 << designed;
    QTest::newRow("1366x768, 1.5") << QSize(1366, 768) << 1.5 << 0 << designed;
    // Too narrow: in from the right edge, just enough; the height still fits.
    QTest::newRow("640x480, 1") << QSize(640, 480) << 1.0 << 0 << QPoint(123, 80);
    QTest::newRow("1280x1024, 2") << QSize(1280, 1024) << 2.0 << 0 << QPoint(123, 80);
    QTest::newRow("1280x1024, 2, panel") << QSize(1280, 1024) << 2.0 << 64 << QPoint(123, 80);
    // Too low as well: up from the bottom edge.
    QTest::newRow("1280x800, 2") << QSize(1280, 800) << 2.0 << 0 << QPoint(123, 3);
    // 1024/1.75 floors to 585 and 768/1.75 to 438, giving x = 585 − 517 = 68 and y = 438 − 397 =
    // 41.
    QTest::newRow("1024x768, 1.75") << QSize(1024, 768) << 1.75 << 0 << QPoint(68, 41);
    // Taller than the area under a panel: at its top edge.
    QTest::newRow("1280x768, 2, panel") << QSize(1280, 768) << 2.0 << 48 << QPoint(123, 24);
    // Larger than the screen both ways: its top-left corner.
    QTest::newRow("800x600, 2") << QSize(800, 600) << 2.0 << 0 << QPoint(0, 0);
    // The panel becomes 30/1.5 = 20 logical pixels; a width of 426 and a height of 300 are both
    // too small, so the frame goes to x 0, y 20.
    QTest::newRow("640x480, 1.5, panel") << QSize(640, 480) << 1.5 << 30 << QPoint(0, 20);
    // clang-format on
}

void TestRuntime::keepOnScreen() {
    QFETCH(QSize, screen);
    QFETCH(qreal, scale);
    QFETCH(int, panel);
    QFETCH(QPoint, place);

    // The area is in logical pixels: the panel's height is rounded, and the size is floored so
    // that a partial pixel never counts as space.
    const QRect available(0, qRound(panel / scale), qFloor(screen.width() / scale),
                          qFloor((screen.height() - panel) / scale));
    const QPoint found = KeepOnScreen(kCornice, available);
    QCOMPARE(found, place);
    const QRect moved(found, kCornice.size());
    // Containment is only required when the frame fits; otherwise the expected corner alone
    // decides the result.
    if (kCornice.width() <= available.width() && kCornice.height() <= available.height()) {
        QVERIFY(available.contains(moved));
    }
}

void TestRuntime::modalWindowBelongsToTheMainWindow() {
    Banco banco;
    QWidget* principale = banco.principale.Window();
    QVERIFY(QTest::qWaitForWindowActive(principale));
    banco.passi.emplace_back([&](QWidget& window) {
        // Its window manager sees it as the main window's dialog, of a size that no one
        // maximises.
        QVERIFY(window.windowHandle() != nullptr);
        // The transient parent is what ties the dialog to the main window for the window manager.
        QCOMPARE(window.windowHandle()->transientParent(), principale->windowHandle());
        QCOMPARE(window.windowType(), Qt::Dialog);
        // Equal minimum, maximum and current sizes fix the window's size.
        QCOMPARE(window.minimumSize(), window.size());
        QCOMPARE(window.maximumSize(), window.size());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    Runtime::ShowModal(banco.secondaria);
    QCOMPARE(banco.secondaria.chiusure, 1);
    // The main window is no one's dialog.
    QCOMPARE(principale->windowHandle()->transientParent(), nullptr);
}

void TestRuntime::minimisedModalWindowComesBack_data() {
    QTest::addColumn<bool>("restored");  // the main window restored, or only activated
    QTest::newRow("main window restored") << true;
    QTest::newRow("main window activated") << false;
}

void TestRuntime::minimisedModalWindowComesBack() {
    QFETCH(bool, restored);

    Banco banco;
    QWidget* principale = banco.principale.Window();
    QVERIFY(QTest::qWaitForWindowActive(principale));
    banco.passi.emplace_back([&](QWidget& window) {
        // A window manager minimises it all the same: the main window, which takes no
        // input meanwhile, goes with it.
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(principale->isMinimized());
        QVERIFY(window.isMinimized());
        QCOMPARE(QApplication::activeModalWidget(), &window);
        // The user turns to the main window again: the modal window comes back in front.
        if (restored) {
            // Only the minimised bit is cleared, so the main window's other state bits are kept.
            principale->setWindowState(principale->windowState() & ~Qt::WindowMinimized);
        } else {
            principale->activateWindow();
        }
        QTRY_VERIFY(!window.isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QVERIFY(window.isVisible());
        // The focus comes back to Campo, so Enter still reaches the default button and unloads the
        // form.
        QCOMPARE(QApplication::focusWidget()->objectName(), "Campo");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    Runtime::ShowModal(banco.secondaria);
    QCOMPARE(banco.secondaria.chiusure, 1);
    QCOMPARE(banco.fini, 0);
}

QTEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
