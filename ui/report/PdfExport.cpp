#include "report/PdfExport.hpp"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include "report/ReportPage.hpp"

namespace sostra::ui {

namespace {

QString Why(const QSaveFile& file) {
    switch (file.error()) {
        case QFileDevice::ResourceError:
            return QStringLiteral("spazio su disco esaurito");
        case QFileDevice::PermissionsError:
            return QStringLiteral("permesso negato");
        default:
            return file.errorString();
    }
}

// Most file systems take 255 bytes for a name; leave room for a copy's " (2)" and the like.
constexpr qsizetype kLongestName = 200;

}  // namespace

QString PdfFileName(const ReportSheet& sheet) {
    QString name = QString::fromStdString(sheet.relazione.nome_sezione);
    for (QChar& c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format) {
            c = u'_';
        }
    }
    name += QStringLiteral(".pdf");
    if (name.toUtf8().size() > kLongestName) {
        return QStringLiteral("Relazione di calcolo.pdf");
    }
    return name;
}

QString ExportPdf(const QString& path, const ReportSheet& sheet) {
    const QString shown = QFileInfo(path).absoluteFilePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral(
                   "Impossibile creare il file «%1»: %2. Scegliere un'altra "
                   "cartella.")
            .arg(shown, Why(file));
    }
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(ReportPageLayout());
        writer.setTitle(ReportTitle(sheet));
        writer.setCreator(sheet.programma);
        if (!PaintReport(writer, sheet)) {
            file.cancelWriting();
            return QStringLiteral("Impossibile scrivere la relazione in «%1».").arg(shown);
        }
    }
    if (!file.commit()) {
        return QStringLiteral(
                   "Impossibile scrivere il file «%1»: %2. Il file non è stato "
                   "creato né modificato.")
            .arg(shown, Why(file));
    }
    return {};
}

}  // namespace sostra::ui
