// The main window's report entries: preview, print and PDF of the check on screen.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>
#include <optional>

#include "forms/FormSostra.hpp"
#include "report/PdfExport.hpp"
#include "report/ReportPage.hpp"
#include "runtime/MessageBox.hpp"
#include "runtime/Runtime.hpp"

namespace sostra::ui {

namespace {

constexpr char kPrimaCalcola[] =
    "Premere «Calcola» prima di produrre la relazione: la relazione riporta soltanto l'ultima "
    "verifica riuscita, con i dati che l'hanno prodotta.";

// The user's documents folder, or the home folder where there is none yet.
QString DocumentsFolder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

PagePainter Painter(const ReportSheet& sheet) {
    return [sheet](QPagedPaintDevice& device) { return PaintReport(device, sheet); };
}

// The report of the check on screen made by `produci`, which answers why it could not, if it
// could not; with no report, the user is asked for "Calcola" and nothing else happens.
void Produci(const std::optional<ReportSheet>& foglio,
             const std::function<QString(const ReportSheet&)>& produci) {
    if (!foglio) {
        Runtime::MessageBox(QString::fromUtf8(kPrimaCalcola), MessageBoxFlags::Ok);
        return;
    }
    const QString errore = produci(*foglio);
    if (!errore.isEmpty()) {
        Runtime::MessageBox(errore, MessageBoxFlags::IconStop);
    }
}

}  // namespace

void FormSostra::Menu_Anteprima_Click() {
    Produci(Relazione(), [](const ReportSheet& foglio) {
        return Runtime::Preview(ReportTitle(foglio), ReportPageLayout(), Painter(foglio));
    });
}

void FormSostra::Menu_Stampa_Click() {
    Produci(Relazione(), [](const ReportSheet& foglio) {
        return Runtime::Print(ReportTitle(foglio), ReportPageLayout(), Painter(foglio));
    });
}

void FormSostra::Menu_EsportaPdf_Click() {
    Produci(Relazione(), [](const ReportSheet& foglio) {
        const QString percorso =
            Runtime::AskSaveFile(QStringLiteral("Esporta relazione in PDF"),
                                 QDir(DocumentsFolder()).filePath(PdfFileName(foglio)),
                                 QStringLiteral("Documenti PDF (*.pdf)"), QStringLiteral("pdf"));
        return percorso.isEmpty() ? QString() : ExportPdf(percorso, foglio);
    });
}

}  // namespace sostra::ui
