#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace sostra::ui {

// Paints the report's page on a printer; false when the printer cannot be painted on.
using PagePainter = std::function<bool(QPagedPaintDevice&)>;

// Qt's print and print preview dialogs. They live in a module of their own, loaded the first
// time a report is printed or previewed, so that Qt PrintSupport (and through it the printing
// system's client library) costs the program's start nothing.
class PrintDialogs {
  public:
    virtual ~PrintDialogs() = default;

    // The print dialog for `document`, on `page` unless the user chooses otherwise; once accepted,
    // it paints the page on the printer chosen. If that painting fails, the dialog's property
    // kPrintFailed is true after it closes.
    virtual std::unique_ptr<QDialog> PrintDialog(QWidget* parent, const QString& document,
                                                 const QPageLayout& page, PagePainter paint) = 0;
    // The preview of the page `paint` draws, whose own button prints it.
    virtual std::unique_ptr<QDialog> PreviewDialog(QWidget* parent, const QString& document,
                                                   const QPageLayout& page, PagePainter paint) = 0;

    static constexpr char kPrintFailed[] = "sostraPrintFailed";
};

}  // namespace sostra::ui

#define SOSTRA_PRINT_DIALOGS_IID "org.example.sostra2000.PrintDialogs/1.0"
Q_DECLARE_INTERFACE(sostra::ui::PrintDialogs, SOSTRA_PRINT_DIALOGS_IID)
