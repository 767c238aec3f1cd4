#pragma once

// The secondary windows opened from the main window the way a user opens them, with the
// Help keys, and worked inside their modal loop through the runtime's modal observer: each
// window or message box, as it opens, is handed to the next step that the test lined up.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

#include "Harness.hpp"
#include "Tabella.hpp"
#include "layout/Picture.hpp"
#include "layout/Shape.hpp"
#include "layout/TextBox.hpp"

namespace sostra::ui::test {

// A key as the window system hands it to `window`, so that modality, shortcuts and the
// window's focus all apply. The window may be gone once the key is down: a handler can
// unload it or end the program.
inline void Tasto(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    const QPointer<QWindow> bersaglio = window;
    QTest::keyPress(window, key, modifiers);
    if (bersaglio) {
        QTest::keyRelease(bersaglio, key, modifiers);
    }
}

inline void Tasto(const QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    Tasto(window.windowHandle(), key, modifiers);
}

// A click as the window system hands it to the window that holds `control`.
inline void Clic(const QWidget& control) {
    const QWidget& window = *control.window();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      control.mapTo(&window, control.rect().center()));
}

using Passo = std::function<void(QWidget&)>;

class Banco {
  public:
    Banco() {
        Runtime::SetModalObserver([this](QWidget& window) {
            ++aperte;
            const QPointer<QWidget> aperta = &window;
            if (passi.empty()) {
                QTest::qFail("a modal window opened that the test did not expect", __FILE__,
                             __LINE__);
            } else {
                const Passo passo = passi.front();
                passi.erase(passi.begin());
                passo(window);
            }
            // A step that failed half-way leaves its window open: close it, or the test
            // would wait for it for ever.
            if (auto* box = qobject_cast<QMessageBox*>(aperta.data()); box && box->isVisible()) {
                box->done(0);
            } else if (aperta && aperta->isVisible()) {
                aperta->close();
            }
        });
    }

    [[nodiscard]] bool Pronta() const { return h.Pronta(); }
    QMainWindow& Principale() const { return h.Finestra(); }

    // Presses a Help key on the main window; returns once the window it opened has gone.
    void Apri(Qt::Key tasto, std::vector<Passo> lista) {
        passi = std::move(lista);
        Tasto(Principale(), tasto);
        QVERIFY2(passi.empty(), "a step waited for a window that never opened");
    }

    Harness h;
    std::vector<Passo> passi;
    int aperte = 0;  // modal windows and boxes seen so far
};

// Which Help key opens which window.
inline constexpr Qt::Key kTastoGuida = Qt::Key_F1;
inline constexpr Qt::Key kTastoInformazioni = Qt::Key_F2;
inline constexpr Qt::Key kTastoCondizioni = Qt::Key_F3;

// The window's settings that every secondary window shares, checked while it is open.
inline void ControllaFinestra(const QWidget& window, const QWidget& principale,
                              const QString& titolo, QSize client, const QString& icona) {
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), titolo);
    QCOMPARE(window.size(), client);
    QCOMPARE(window.windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), &window);
    QCOMPARE(QApplication::activeWindow(), &window);
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // The main window's dialog, of a fixed size: window managers keep it above its owner
    // and offer no maximise.
    QCOMPARE(window.windowType(), Qt::Dialog);
    QVERIFY(window.windowHandle() != nullptr);
    QCOMPARE(window.windowHandle()->transientParent(), principale.windowHandle());
    QCOMPARE(window.minimumSize(), client);
    QCOMPARE(window.maximumSize(), client);
    // Centred over the main window, to a pixel of rounding either way.
    const QPoint centro = window.frameGeometry().center();
    const QPoint sotto = principale.frameGeometry().center();
    QVERIFY2((centro - sotto).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centred at %1,%2, the main window at %3,%4")
                            .arg(centro.x())
                            .arg(centro.y())
                            .arg(sotto.x())
                            .arg(sotto.y())));
    // The window's icon is the picture it shows.
    const QImage attesa = QIcon(icona).pixmap(32, 32).toImage();
    QCOMPARE(window.windowIcon().pixmap(32, 32).toImage(), attesa);
}

// Everything a user could do to the main window while a secondary window is open: type,
// press its shortcuts and access keys, click its buttons, a box and its menu. None of it
// may reach the main window or its handlers, nor open any other window.
inline void ProvaLaPrincipale(Banco& banco, const QWidget& aperta) {
    QMainWindow& principale = banco.Principale();
    const QString altezza = banco.h.Testo("txtAltzSez");
    const QString base = banco.h.Testo("txtBaseSez");
    QWidget* focus = principale.focusWidget();
    const int aperte = banco.aperte;
    std::vector<std::unique_ptr<QSignalSpy>> spie;
    for (QAction* voce : principale.findChildren<QAction*>()) {
        spie.push_back(std::make_unique<QSignalSpy>(voce, &QAction::triggered));
    }
    for (QAbstractButton* pulsante : principale.findChildren<QAbstractButton*>()) {
        spie.push_back(std::make_unique<QSignalSpy>(pulsante, &QAbstractButton::clicked));
    }

    Tasto(principale, Qt::Key_8);
    Tasto(principale, Qt::Key_Backspace);
    for (Qt::Key tasto : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_Return, Qt::Key_Escape}) {
        Tasto(principale, tasto);
    }
    for (Qt::Key tasto : {Qt::Key_C, Qt::Key_A, Qt::Key_F, Qt::Key_P, Qt::Key_H}) {
        Tasto(principale, tasto, Qt::AltModifier);
    }
    Tasto(principale, Qt::Key_E, Qt::ControlModifier);
    for (const char* nome : {"Calcola", "Annulla", "txtAltzSez", "ComboRbk"}) {
        Clic(*banco.h.Trova(nome));
    }
    QMenuBar* barra = principale.menuBar();
    for (QAction* menu : barra->actions()) {
        const QRect posto = barra->actionGeometry(menu);
        QTest::mouseClick(principale.windowHandle(), Qt::LeftButton, {},
                          barra->mapTo(&principale, posto.center()));
    }

    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(QApplication::activeModalWidget(), &aperta);
    QCOMPARE(banco.aperte, aperte);
    QCOMPARE(banco.h.Fini(), 0);
    for (const auto& spia : spie) {
        QCOMPARE(spia->count(), 0);
    }
    QCOMPARE(banco.h.Testo("txtAltzSez"), altezza);
    QCOMPARE(banco.h.Testo("txtBaseSez"), base);
    QCOMPARE(principale.focusWidget(), focus);
}

// Before a secondary window opens, the same probes do reach the main window: typing goes
// into the focused box and a click moves the focus.
inline void PreparaLaPrincipale(Banco& banco) {
    QMainWindow& principale = banco.Principale();
    Tasto(principale, Qt::Key_7);
    QCOMPARE(banco.h.Testo("txtAltzSez"), "7");
    Clic(*banco.h.Trova("txtBaseSez"));
    QCOMPARE(banco.h.Focus(), "txtBaseSez");
    Tasto(principale, Qt::Key_5);
    QCOMPARE(banco.h.Testo("txtBaseSez"), "5");
}

}  // namespace sostra::ui::test
