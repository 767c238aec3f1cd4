#include "runtime/Runtime.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "accessibility/Accessibility.hpp"
#include "accessibility/Announcer.hpp"
#include "layout/TextBox.hpp"
#include "runtime/Form.hpp"
#include "runtime/KeyboardRules.hpp"
#include "runtime/MessageBox.hpp"
#include "runtime/Placement.hpp"

namespace sostra::ui {

namespace {

struct State {
    Form* startup = nullptr;
    std::vector<Form*> loaded;
    std::vector<QPointer<QDialog>> dialogs;  // open message boxes and dialogs, innermost last
    bool ended = false;
    std::function<void()> endAction;
    std::function<void(QWidget&)> observer;
};

State& Now() {
    static State state;
    return state;
}

// The title bar's close unloads a form like its own button would; closing the start-up
// form ends the program. Either way the close event itself is refused, so that Qt's own
// "last window closed" never quits behind the runtime's back.
class CloseGuard final : public QObject {
  public:
    CloseGuard(Form& form, QWidget& window) : QObject(&window), form_(form) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close) {
            return false;
        }
        event->ignore();
        if (&form_ == Now().startup) {
            Runtime::End();
        } else {
            Runtime::Unload(form_);
        }
        return true;
    }

  private:
    Form& form_;
};

// The observer sees the window once it is active, so that the keys a test sends reach it
// as a user's would; a platform that never activates it gets it shown after a while all
// the same.
void Observe(QWidget& window, int turns = 100) {
    if (!Now().observer) {
        return;
    }
    QTimer::singleShot(0, &window, [&window, turns] {
        if (QApplication::activeWindow() != &window && turns > 0) {
            Observe(window, turns - 1);
            return;
        }
        const auto observer = Now().observer;
        if (observer) {
            observer(window);
        }
    });
}

QWidget* MainWindow() {
    const State& now = Now();
    return now.startup == nullptr ? nullptr : now.startup->Window();
}

void CentreOverMain(QWidget& window) {
    QRect over;
    // move() places the window's frame, which is not known before the window is first
    // shown; the main window's, drawn by the same window manager, is the best guess.
    QMargins frame;
    if (QWidget* main = MainWindow()) {
        over = main->frameGeometry();
        const QRect client = main->geometry();
        frame = QMargins(client.left() - over.left(), client.top() - over.top(),
                         over.right() - client.right(), over.bottom() - client.bottom());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        over = screen->availableGeometry();
    }
    const QSize outer = window.size().grownBy(frame);
    window.move(over.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void ShowInFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// The screen that shows the window, or the one its place lies on before it is shown.
QScreen* ScreenOf(const QWidget& window) {
    if (const QWindow* shown = window.windowHandle(); shown != nullptr && window.isVisible()) {
        return shown->screen();
    }
    if (QScreen* under = QGuiApplication::screenAt(window.geometry().center())) {
        return under;
    }
    return window.screen();
}

// Moves the window only as far as it takes to show all of its frame (see Placement.hpp).
void KeepFrameOnScreen(QWidget& window) {
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr) {
        return;
    }
    const QRect frame = window.frameGeometry();
    const QPoint shift = KeepOnScreen(frame, screen->availableGeometry()) - frame.topLeft();
    if (!shift.isNull()) {
        // Moved by its client area, as the layout places it: along an axis that needs no
        // shift the window keeps its designed place to the pixel.
        window.setGeometry(window.geometry().translated(shift));
    }
}

// A window's frame is known only once the window manager has framed it; by the time the
// window is first exposed it has. The window is placed again then, with its real frame.
class PlaceWhenFramed final : public QObject {
  public:
    PlaceWhenFramed(QWidget& window, QWindow& handle) : QObject(&handle), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* handle = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && handle != nullptr && handle->isExposed()) {
            KeepFrameOnScreen(window_);
            deleteLater();
        }
        return false;
    }

  private:
    QWidget& window_;
};

// The main window's place as its layout designed it, unless part of the frame would then
// lie off the screen.
void ShowMainWindow(QWidget& window) {
    KeepFrameOnScreen(window);  // the frame as far as the platform knows it before showing
    window.winId();
    QWindow* handle = window.windowHandle();
    handle->installEventFilter(new PlaceWhenFramed(window, *handle));
    ShowInFront(window);
}

// A secondary window belongs to the main window: window managers then treat it as the main
// window's dialog, keep it above its owner and bring it back with it. Its size is fixed, so
// none offers to maximise it.
void BelongToMainWindow(QWidget& window) {
    QWidget* main = MainWindow();
    if (main == nullptr || main == &window || main->windowHandle() == nullptr) {
        return;
    }
    window.winId();  // its platform window, which carries the owner
    window.windowHandle()->setTransientParent(main->windowHandle());
}

// A window manager may minimise a modal window all the same: openbox offers it on every
// dialog. The main window, which takes no input while the modal window is open, then goes
// with it, so that no window is left that looks ready and answers nothing; the program waits
// in the task bar as one. Activating or restoring the main window brings the modal window back
// in front of it.
void BringBackModalOver(const QWidget& blocked) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == &blocked) {
        return;
    }
    // Queued on the modal window itself, which Qt drops should the window go first.
    QTimer::singleShot(0, modal, [modal] {
        if (modal->isVisible() && !Runtime::HasEnded()) {
            modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
            ShowInFront(*modal);
        }
    });
}

// On the main window: activated, or restored from minimised.
class MainWindowWatch final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* main = qobject_cast<QWidget*>(watched);
        if (main != nullptr &&
            (event->type() == QEvent::WindowActivate ||
             (event->type() == QEvent::WindowStateChange && !main->isMinimized()))) {
            BringBackModalOver(*main);
        }
        return false;
    }
};

// On a modal window: minimised.
class ModalWindowWatch final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* modal = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && modal != nullptr &&
            modal->isMinimized()) {
            QWidget* main = MainWindow();
            if (main != nullptr && main != modal && !main->isMinimized()) {
                main->setWindowState(main->windowState() | Qt::WindowMinimized);
            }
        }
        return false;
    }
};

// Gives the input back to the window that had it before a modal window or box, as the
// window manager would; without one (or on a bare X server) nothing else does.
class Reactivate {
  public:
    Reactivate() : before_(QApplication::activeWindow()) {}
    Reactivate(const Reactivate&) = delete;
    Reactivate& operator=(const Reactivate&) = delete;
    ~Reactivate() {
        if (before_ && before_->isVisible() && !Runtime::HasEnded()) {
            before_->activateWindow();
        }
    }

  private:
    QPointer<QWidget> before_;
};

}  // namespace

int Runtime::Run(Form& startup) {
    Start(startup);
    const int code = QApplication::exec();
    // Unloaded windows wait for their deferred deletion, which no loop will run now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

void Runtime::Start(Form& startup) {
    State& now = Now();
    now.ended = false;
    now.startup = &startup;
    InstallAccessibility();
    KeyboardRules::Install();
    Load(startup);
    QWidget& window = *startup.Window();
    window.installEventFilter(new MainWindowWatch(&window));
    ShowMainWindow(window);
}

QString Runtime::ReadText(const QWidget& control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        return combo->currentText();
    }
    if (const auto* box = qobject_cast<const TextBox*>(&control)) {
        return box->Text();
    }
    if (const auto* box = qobject_cast<const QTextEdit*>(&control)) {
        return box->toPlainText();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
        return frame->title();
    }
    return {};
}

void Runtime::WriteText(QWidget& control, const QString& text) {
    if (HasEnded()) {
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    } else if (auto* box = qobject_cast<TextBox*>(&control)) {
        box->SetText(text);
    } else if (auto* box = qobject_cast<QTextEdit*>(&control)) {
        box->setPlainText(text);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(text);
    }
}

void Runtime::MoveFocus(QWidget& control) {
    if (!HasEnded()) {
        control.setFocus(Qt::OtherFocusReason);
    }
}

void Runtime::Announce(QWidget& window, const QString& message, const QString& details) {
    if (HasEnded()) {
        return;
    }
    auto* announcer = window.findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    if (announcer == nullptr) {
        announcer = new Announcer(&window);
    }
    announcer->Announce(message, details);
}

void Runtime::ShowModal(Form& form) {
    if (HasEnded() || form.modalLoop_ != nullptr) {
        return;
    }
    const Reactivate afterwards;
    Load(form);
    QWidget& window = *form.Window();
    window.setWindowModality(Qt::ApplicationModal);
    CentreOverMain(window);
    BelongToMainWindow(window);
    window.installEventFilter(new ModalWindowWatch(&window));
    ShowInFront(window);

    QEventLoop loop;
    form.modalLoop_ = &loop;
    Observe(window);
    loop.exec(QEventLoop::DialogExec);
    form.modalLoop_ = nullptr;
}

void Runtime::Unload(Form& form) {
    QWidget* window = form.Window();
    if (window == nullptr) {
        return;
    }
    State& now = Now();
    form.window_ = nullptr;
    std::erase(now.loaded, &form);
    // Deleted once control is back in the event loop: the handler that unloads a window
    // usually runs inside one of its own controls.
    window->hide();
    window->deleteLater();
    if (form.modalLoop_ != nullptr) {
        form.modalLoop_->quit();
    }
}

void Runtime::End() {
    State& now = Now();
    if (now.ended) {
        return;
    }
    now.ended = true;
    const std::vector<Form*> loaded = now.loaded;
    for (Form* form : loaded) {
        Unload(*form);
    }
    for (const QPointer<QDialog>& dialog : now.dialogs) {
        if (dialog) {
            dialog->done(0);
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->hide();
        }
    }
    if (now.endAction) {
        now.endAction();
    } else {
        QCoreApplication::exit(0);
    }
}

int Runtime::MessageBox(const QString& prompt, int flags) {
    if (HasEnded()) {
        return MessageBoxResult::Cancel;
    }
    const auto box = MakeMessageBox(prompt, flags, ApplicationTitle(), DialogOwner());
    RunDialog(*box);
    return ResultOf(*box);
}

QWidget* Runtime::DialogOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return MainWindow();
}

int Runtime::RunDialog(QDialog& dialog) {
    if (HasEnded()) {
        return QDialog::Rejected;
    }
    const Reactivate afterwards;
    dialog.setWindowModality(Qt::ApplicationModal);
    State& now = Now();
    now.dialogs.emplace_back(&dialog);
    dialog.show();
    Observe(dialog);
    const int result = dialog.exec();
    std::erase(now.dialogs, &dialog);
    return result;
}

void Runtime::Bind(QAbstractButton& button, std::function<void()> handler) {
    QObject::connect(&button, &QAbstractButton::clicked, &button, [handler = std::move(handler)] {
        if (!HasEnded()) {
            handler();
        }
    });
}

void Runtime::Bind(QAction& action, std::function<void()> handler) {
    QObject::connect(&action, &QAction::triggered, &action, [handler = std::move(handler)] {
        if (!HasEnded()) {
            handler();
        }
    });
}

QString Runtime::ApplicationTitle() {
    return QGuiApplication::applicationDisplayName();
}

bool Runtime::HasEnded() {
    return Now().ended;
}

void Runtime::SetEndAction(std::function<void()> action) {
    Now().endAction = std::move(action);
}

void Runtime::SetModalObserver(std::function<void(QWidget&)> observer) {
    Now().observer = std::move(observer);
}

void Runtime::Load(Form& form) {
    if (form.IsLoaded()) {
        return;
    }
    QWidget* window = form.Build().release();
    form.window_ = window;
    Now().loaded.push_back(&form);
    KeyboardRules::Manage(*window);
    window->installEventFilter(new CloseGuard(form, *window));
}

void Runtime::Forget(Form& form) {
    State& now = Now();
    std::erase(now.loaded, &form);
    if (now.startup == &form) {
        now.startup = nullptr;
    }
    delete form.Window();
    if (form.modalLoop_ != nullptr) {
        form.modalLoop_->quit();
    }
}

}  // namespace sostra::ui
