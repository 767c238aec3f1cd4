#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Display.hpp"
#include "forms/FormSostra.hpp"
#include "runtime/Locale.hpp"
#include "runtime/Runtime.hpp"

int main(int argc, char* argv[]) {
    // Without a display that Qt can reach it would abort with a trace about platform plugins;
    // one plain line tells the user what is missing instead.
    if (const std::string problem = sostra::app::DisplayProblem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    // The name alone, not a display name: Qt would append a display name to every
    // window's title ("Guida - Sostra 2000"), and the message boxes read it back anyway.
    QApplication::setApplicationName("Sostra 2000");
    sostra::ui::FormSostra formSostra(sostra::ui::SystemSeparators());
    return sostra::ui::Runtime::Run(formSostra);
}
