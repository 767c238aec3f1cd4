/*
 * Loads the print dialogs' plugin from one fixed path and hands back its PrintDialogs interface,
 * or an Italian explanation. The path is the one given to UsePrintModuleFile, else a folder beside
 * the executable. The loader is kept for the process and rebuilt only while the plugin is not
 * loaded.
 */
#include "runtime/PrintModule.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include "report/PrintDialogs.hpp"

namespace sostra::ui {

namespace {

QString& ChosenFile() {
    static QString file;
    return file;
}

QString ModuleFile() {
    if (!ChosenFile().isEmpty()) {
        return ChosenFile();
    }
    const QDir folder(QCoreApplication::applicationDirPath() +
                      QStringLiteral("/" SOSTRA_PRINT_MODULE_DIR));
    return folder.absoluteFilePath(QStringLiteral(SOSTRA_PRINT_MODULE_FILE));
}

}  // namespace

PrintModule LoadPrintModule() {
    static QPluginLoader* loader = nullptr;
    // A loader that failed is replaced, so each call retries. Once the plugin has loaded, a file
    // named later is ignored.
    if (loader == nullptr || !loader->isLoaded()) {
        delete loader;
        loader = new QPluginLoader(ModuleFile(), qApp);
    }
    PrintModule module;
    if (QObject* instance = loader->instance()) {
        module.dialogs = qobject_cast<PrintDialogs*>(instance);
    }
    if (module.dialogs == nullptr) {
        module.error = QStringLiteral(
                           "La stampa non è disponibile: il modulo di stampa «%1» non "
                           "si può caricare (%2). Reinstallare il programma.")
                           .arg(loader->fileName().isEmpty() ? ModuleFile() : loader->fileName(),
                                loader->errorString());
    }
    return module;
}

void UsePrintModuleFile(const QString& file) {
    ChosenFile() = file;
}

}  // namespace sostra::ui
