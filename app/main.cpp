#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "forms/FormSostra.hpp"
#include "runtime/Locale.hpp"
#include "runtime/Runtime.hpp"

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without a display Qt would abort with a trace about platform plugins; one plain line
// tells the user what is missing instead.
bool DisplayAvailable() {
    if (Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) {
        return true;
    }
    std::fputs(
        "sostra2000: nessun display disponibile (DISPLAY non impostato): il programma ha "
        "bisogno di una sessione grafica.\n",
        stderr);
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!DisplayAvailable()) {
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    // The name alone, not a display name: Qt would append a display name to every
    // window's title ("Guida - Sostra 2000"), and the message boxes read it back anyway.
    QApplication::setApplicationName("Sostra 2000");
    sostra::ui::FormSostra formSostra(sostra::ui::SystemSeparators());
    return sostra::ui::Runtime::Run(formSostra);
}
