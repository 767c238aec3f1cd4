/*
 * Turns a locale name into the decimal and group separators of numbers through QLocale, taking the
 * name from the environment when none is given. SeparatoriDi refuses names Qt does not recognise,
 * while SeparatoriAmbiente accepts them and gets the C locale's separators.
 */
#include "locale_cli.hpp"

#include <QLocale>
#include <QString>
#include <cstdlib>

namespace sostra::cli {

namespace {

QLocale LocaleDi(std::string_view nome) {
    return QLocale(QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())));
}

Separatori Di(const QLocale& locale) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

}  // namespace

std::string NomeLocaleAmbiente() {
    for (const char* variabile : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* valore = std::getenv(variabile);  // NOLINT(concurrency-mt-unsafe)
        if (valore != nullptr && *valore != '\0') {
            return valore;
        }
    }
    return "C";
}

std::optional<Separatori> SeparatoriDi(std::string_view nome) {
    const QLocale locale = LocaleDi(nome);
    if (locale.language() == QLocale::C) {
        // Qt answers the C locale for a name it does not know: only C and POSIX are that.
        const std::string_view base = nome.substr(0, nome.find_first_of(".@"));
        if (base != "C" && base != "POSIX") {
            return std::nullopt;
        }
    }
    return Di(locale);
}

Separatori SeparatoriAmbiente() {
    return Di(LocaleDi(NomeLocaleAmbiente()));
}

}  // namespace sostra::cli
