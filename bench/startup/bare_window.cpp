// The yardstick for the program's start-up: a bare Qt main window of the same size, with the
// same menu bar, placed where the program places its own, and nothing in it. The start-up
// harness runs it and sostra2000 alternately and closes each as soon as its window is mapped.

#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Sostra 2000 (bare)"));
    window.setCentralWidget(new QWidget(&window));

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Esci"), QKeySequence(Qt::CTRL | Qt::Key_E), &application,
                    &QApplication::quit);
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("Guida Minima"), QKeySequence(Qt::Key_F1));
    help->addAction(QStringLiteral("Informazioni"), QKeySequence(Qt::Key_F2));
    help->addAction(QStringLiteral("Condizioni per l'Utilizzo"), QKeySequence(Qt::Key_F3));

    // 515 x 354 pixels of client area below the menu bar, its corner at (138, 118).
    const int menuHeight = window.menuBar()->sizeHint().height();
    window.setGeometry(138, 118 - menuHeight, 515, 354 + menuHeight);
    window.show();
    return QApplication::exec();
}
