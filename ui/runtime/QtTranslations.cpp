#include "runtime/QtTranslations.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>

namespace sostra::ui {

QtTranslations::QtTranslations() {
    if (translator_.load(QStringLiteral("qtbase_it"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installed_ = QCoreApplication::installTranslator(&translator_);
        // Delivered now, before the dialog is built: delivered later, the change of language
        // makes a dialog's button box put its own "OK" back over the dialog's "Stampa".
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
}

QtTranslations::~QtTranslations() {
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}

}  // namespace sostra::ui
