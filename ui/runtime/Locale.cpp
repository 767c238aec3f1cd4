/*
 * Reads the system locale's decimal point and group separator as UTF-8 strings.
 */
#include "runtime/Locale.hpp"

#include <QLocale>

namespace sostra::ui {

Separatori SystemSeparators() {
    const QLocale locale = QLocale::system();
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

}  // namespace sostra::ui
