#pragma once

// The separators of the numbers, from a locale's name, as the window takes them: Qt's own
// locale data (QtCore), so no glibc locale needs to be installed.

#include <optional>
#include <string>
#include <string_view>

#include "sostra/core.hpp"

namespace sostra::cli {

// The locale that decides the numbers when none is named: LC_ALL, then LC_NUMERIC, then LANG,
// the first that is set and not empty; "C" when none is.
std::string NomeLocaleAmbiente();

// The separators of the named locale; nothing when Qt knows no such locale ("C" and "POSIX",
// with or without a codeset, are the C locale: "." and ",").
std::optional<Separatori> SeparatoriDi(std::string_view nome);

// The separators of a locale taken from the environment. Like the window (QLocale::system()),
// a name that Qt does not know gives the C locale's.
Separatori SeparatoriAmbiente();

}  // namespace sostra::cli
