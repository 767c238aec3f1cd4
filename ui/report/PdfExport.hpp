#pragma once

#include <QString>

#include "report/ReportSheet.hpp"

namespace sostra::ui {

// Writes the report to `path` as a one-page PDF, replacing the file only once the whole
// document is written: a failure anywhere leaves what was there before and no partial file.
// Returns an empty text on success, otherwise what went wrong, in Italian, for the user.
QString ExportPdf(const QString& path, const ReportSheet& sheet);

// The name a PDF of the sheet is proposed under: the section's name, "Pilastro 30x50 Rbk
// 250.pdf". Characters a file name cannot hold become "_"; a name too long for the file
// system gives way to "Relazione di calcolo.pdf".
QString PdfFileName(const ReportSheet& sheet);

}  // namespace sostra::ui
