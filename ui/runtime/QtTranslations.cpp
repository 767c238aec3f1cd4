#include "runtime/QtTranslations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace sostra::ui {

QtTranslations::QtTranslations() {
    if (translator_.load(QStringLiteral("qtbase_it"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installed_ = QCoreApplication::installTranslator(&translator_);
    }
}

QtTranslations::~QtTranslations() {
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}

}  // namespace sostra::ui
