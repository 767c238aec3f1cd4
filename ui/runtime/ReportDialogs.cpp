// The runtime's services for documents: Qt's save, print and preview dialogs.
#include <QPageLayout>
#include <QVariant>

#include "report/PrintDialogs.hpp"
#include "runtime/PrintModule.hpp"
#include "runtime/QtTranslations.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SaveFileDialog.hpp"

namespace sostra::ui {

QString Runtime::AskSaveFile(const QString& title, const QString& proposed, const QString& filter,
                             const QString& suffix) {
    // Once the program has ended, no dialog opens and the answer is the same as a cancel.
    if (HasEnded()) {
        return {};
    }
    // Declared before the dialog, so it is destroyed after it: the Italian texts stay installed
    // for the dialog's whole life.
    const QtTranslations italiano;
    SaveFileDialog dialog(DialogOwner(), title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    // `proposed` may hold a folder as well as a name, and the dialog opens there.
    dialog.selectFile(proposed);
    if (RunDialog(dialog) != QDialog::Accepted) {
        return {};
    }
    // A quoted name the user typed, read by SaveFileDialog itself, comes before Qt's selected
    // file.
    return dialog.ChosenFile();
}

namespace {

// Shows the module's print or preview dialog for the document; answers why not, if it could not.
QString RunPrintDialog(bool preview, const QString& document, const QPageLayout& page,
                       const PagePainter& paint) {
    if (Runtime::HasEnded()) {
        return {};
    }
    // Installed before the module builds the dialog, so the language change is already flushed
    // when the dialog's buttons get their texts.
    const QtTranslations italiano;
    const PrintModule module = LoadPrintModule();
    if (module.dialogs == nullptr) {
        return module.error;
    }
    QWidget* owner = Runtime::DialogOwner();
    const auto dialog = preview ? module.dialogs->PreviewDialog(owner, document, page, paint)
                                : module.dialogs->PrintDialog(owner, document, page, paint);
    // Reports a failure only when the dialog was accepted and set its print-failed property; a
    // cancel or a good print both give an empty text.
    if (Runtime::RunDialog(*dialog) == QDialog::Accepted &&
        dialog->property(PrintDialogs::kPrintFailed).toBool()) {
        return QStringLiteral(
            "La stampa della relazione non è riuscita: la stampante scelta non "
            "accetta il documento.");
    }
    return {};
}

}  // namespace

QString Runtime::Print(const QString& document, const QPageLayout& page, const PagePainter& paint) {
    // false chooses the print dialog rather than the preview.
    return RunPrintDialog(false, document, page, paint);
}

QString Runtime::Preview(const QString& document, const QPageLayout& page,
                         const PagePainter& paint) {
    return RunPrintDialog(true, document, page, paint);
}

}  // namespace sostra::ui
