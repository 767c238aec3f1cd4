#pragma once

#include <QString>
#include <functional>

#include "report/PrintDialogs.hpp"

class QAbstractButton;
class QAction;
class QDialog;
class QPageLayout;
class QWidget;

namespace sostra::ui {

class Form;

// The window services that the program's handlers call, over Qt. Nothing else in the
// program knows how Qt shows a modal window, a message box or ends the program.
class Runtime {
  public:
    Runtime() = delete;

    // Loads and shows the start-up form and runs the event loop until the program ends.
    // Returns the exit code.
    static int Run(Form& startup);
    // Loads and shows the start-up form; the caller runs the event loop. The form keeps the
    // place its layout designed while all of its frame fits on the screen's available area,
    // and moves just enough to fit otherwise (KeepOnScreen, Placement.hpp).
    static void Start(Form& startup);

    // The text a text box or combo box shows (a combo's edit field, picked or typed); of a
    // multi-line box, the text exactly as written, line breaks included; of a label, a button
    // or a frame, its caption.
    static QString ReadText(const QWidget& control);
    // Shows exactly `text` at once; a combo's list does not change and nothing in it is
    // chosen.
    static void WriteText(QWidget& control, const QString& text);
    static void MoveFocus(QWidget& control);
    // Has a screen reader speak `message` and then `details` at once, wherever the focus is,
    // without changing anything the window shows.
    static void Announce(QWidget& window, const QString& message, const QString& details);

    // Loads the form if it is not loaded and shows it application-modal, centred over the
    // main window, as the main window's dialog (its transient child, of a fixed size if its
    // layout has no minimise and maximise buttons); returns once the form has been unloaded
    // (its own handler, its title bar's close, or the end of the program). Should a window
    // manager minimise it, the main window goes too, and both come back, the form in front,
    // when the main window is activated or restored.
    static void ShowModal(Form& form);
    // Destroys the form's window and controls; the next showing builds them afresh.
    static void Unload(Form& form);
    // Stops the program at once: every window goes and no handler runs after this one.
    static void End();

    // A modal box titled with the application title; `flags` and the result are those
    // of the Windows MessageBox function (see MessageBox.hpp).
    static int MessageBox(const QString& prompt, int flags);

    // A modal dialog titled `title` over the main window with `text`, read-only, and "Chiudi"
    // (see TextDialog.hpp); returns once it is closed.
    static void ShowText(const QString& title, const QString& text);

    // Runs one of Qt's own dialogs application-modal and returns its result; the end of the
    // program closes it, and the modal observer sees it.
    static int RunDialog(QDialog& dialog);
    // Whom a new dialog belongs to, and is centred over: the innermost modal window, else the
    // main window.
    static QWidget* DialogOwner();

    // Qt's own dialogs for a document, in Italian, application-modal over the main window.
    // The save dialog starts at `proposed` (folder and name), gives the path chosen or typed
    // (a typed name taken whole, double quotes included), with `suffix` added when the name has
    // none, asks before an existing file is replaced, and gives an empty text when cancelled.
    static QString AskSaveFile(const QString& title, const QString& proposed, const QString& filter,
                               const QString& suffix);
    // The print dialog and the print preview of the page `paint` draws. Each returns an empty
    // text when it printed, showed or was cancelled, and otherwise why it could not, in Italian.
    static QString Print(const QString& document, const QPageLayout& page,
                         const PagePainter& paint);
    static QString Preview(const QString& document, const QPageLayout& page,
                           const PagePainter& paint);

    // Runs `handler` on each click or choice, until the program has ended.
    static void Bind(QAbstractButton& button, std::function<void()> handler);
    static void Bind(QAction& action, std::function<void()> handler);

    static QString ApplicationTitle();
    static bool HasEnded();

    // What End() does once the windows are gone; empty: QCoreApplication::exit(0), which
    // leaves every nested event loop. Tests replace it, since exiting poisons their loops.
    static void SetEndAction(std::function<void()> action);
    // Called, queued inside its nested loop, with each message box or modal window as it
    // opens: tests answer it there with real keys and clicks.
    static void SetModalObserver(std::function<void(QWidget&)> observer);

  private:
    friend class Form;
    static void Load(Form& form);
    static void Forget(Form& form);
};

}  // namespace sostra::ui
