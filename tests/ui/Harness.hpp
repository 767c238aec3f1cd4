#pragma once

// The main window started the way the program starts it, for tests that work it with real
// keys and clicks. The end of the program is caught instead of exiting, and message boxes
// are answered through the runtime's modal observer.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "forms/FormSostra.hpp"
#include "runtime/Runtime.hpp"
#include "sostra/core.hpp"

namespace sostra::ui::test {

// As the program sets it; and the offscreen platform's notes that it cannot raise a window
// or pass size hints on, which it repeats at each showing, are dropped.
inline void PreparaApplicazione() {
    QApplication::setApplicationName("Sostra 2000");
    static QtMessageHandler avanti = nullptr;
    avanti = qInstallMessageHandler(
        [](QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
            if (!testo.startsWith(QLatin1String("This plugin does not support"))) {
                avanti(tipo, contesto, testo);
            }
        });
}

inline const Separatori kItaliano{",", "."};
inline const Separatori kInglese{".", ","};

// One message box as the user saw it.
struct Messaggio {
    QString titolo;
    QString testo;
    QStringList pulsanti;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
};

class Harness {
  public:
    explicit Harness(const Separatori& separatori = kItaliano) : form_(separatori) {
        Runtime::SetEndAction([this] { ++fini_; });
        // Every message box is read and then closed with Enter, as a user would.
        Runtime::SetModalObserver([this](QWidget& window) {
            if (auto* box = qobject_cast<QMessageBox*>(&window)) {
                Messaggio m{box->windowTitle(), box->text(), {}, box->icon()};
                for (QAbstractButton* button : box->buttons()) {
                    m.pulsanti << button->text();
                }
                messaggi_.push_back(m);
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                // A Help window: note which one opened, then close it from its title bar,
                // unless the test answers it itself.
                finestre_ << window.objectName();
                if (risposta_) {
                    risposta_(window);
                } else {
                    window.close();
                }
            }
        });
        Runtime::Start(form_);
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    ~Harness() {
        Runtime::SetModalObserver(nullptr);
        Runtime::SetEndAction(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window is shown and active, so that the focus and the shortcuts are live.
    [[nodiscard]] bool Pronta() const { return QTest::qWaitForWindowActive(form_.Window()); }

    FormSostra& Form() { return form_; }
    QMainWindow& Finestra() const { return *qobject_cast<QMainWindow*>(form_.Window()); }

    template <typename T = QWidget>
    T* Trova(const char* nome) const {
        return form_.Window()->findChild<T*>(QString::fromUtf8(nome));
    }

    QString Testo(const char* nome) const { return Runtime::ReadText(*Trova(nome)); }

    // Replaces the text of a box or combo field by typing, as a user would.
    void Digita(const char* nome, const QString& testo) const {
        QWidget* campo = Trova(nome);
        campo->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, testo);
    }

    // The seven inputs in the order of DatiPilastro.
    void Compila(const QStringList& dati) const {
        const char* campi[] = {"txtAltzSez", "txtBaseSez", "ComboRbk",    "txtNumFer",
                               "txtDiaFer",  "ComboFerri", "txtSforzNorm"};
        for (int i = 0; i < 7; ++i) {
            Digita(campi[i], dati.at(i));
        }
    }

    QString Focus() const {
        QWidget* focus = QApplication::focusWidget();
        return focus == nullptr ? QString() : focus->objectName();
    }

    // What the test does with each modal window other than a message box, instead of closing it.
    void RispondiFinestre(std::function<void(QWidget&)> risposta) {
        risposta_ = std::move(risposta);
    }

    const std::vector<Messaggio>& Messaggi() const { return messaggi_; }
    // The objectName of each modal window that opened, in order.
    const QStringList& Finestre() const { return finestre_; }
    int Fini() const { return fini_; }

  private:
    FormSostra form_;
    std::vector<Messaggio> messaggi_;
    QStringList finestre_;
    int fini_ = 0;
    std::function<void(QWidget&)> risposta_;
};

inline const QStringList kRisultati{"txtAreaFer",   "txtAreaCls",   "txtTensAmFer", "txtTensAmCls",
                                    "txtTensEfFer", "txtTensEfCls", "txtVerCls",    "txtVerFer"};

inline QStringList TestiRisultati(const Harness& h) {
    QStringList testi;
    for (const QString& nome : kRisultati) {
        testi << h.Testo(nome.toUtf8().constData());
    }
    return testi;
}

}  // namespace sostra::ui::test
