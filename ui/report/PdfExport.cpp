#include "report/PdfExport.hpp"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include "report/ReportPage.hpp"

namespace sostra::ui {

namespace {

// Why the file could not be written, in the user's language: the system's own reason comes in
// English.
QString Why(const QString& path, const QSaveFile& file) {
    if (file.error() == QFileDevice::ResourceError) {
        return QStringLiteral("spazio su disco esaurito");
    }
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists()) {
        return QStringLiteral("la cartella «%1» non esiste").arg(folder.absoluteFilePath());
    }
    if (!folder.isDir()) {
        return QStringLiteral("«%1» non è una cartella").arg(folder.absoluteFilePath());
    }
    if (!folder.isWritable() || file.error() == QFileDevice::PermissionsError) {
        return QStringLiteral("non si hanno i permessi per scrivere nella cartella «%1»")
            .arg(folder.absoluteFilePath());
    }
    return QStringLiteral("il sistema non permette di scrivere in questa cartella");
}

// A file that is there and may not be written, in a folder that may: QSaveFile keeps it rather
// than replace it, and removing its protection would let the report through.
bool IsProtected(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && !file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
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
        if (IsProtected(shown)) {
            return QStringLiteral(
                       "Impossibile sostituire il file «%1»: il file è protetto contro la "
                       "scrittura, ed è rimasto com'era. Scegliere un altro nome, oppure togliere "
                       "la protezione dal file e riprovare.")
                .arg(shown);
        }
        return QStringLiteral(
                   "Impossibile creare il file «%1»: %2. Scegliere un'altra "
                   "cartella.")
            .arg(shown, Why(shown, file));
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
            .arg(shown, Why(shown, file));
    }
    return {};
}

}  // namespace sostra::ui
