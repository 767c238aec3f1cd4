// The module that holds everything of Qt PrintSupport the program uses. The program loads it
// with QPluginLoader when a report is first printed or previewed.
#include <QObject>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <memory>
#include <utility>

#include "report/PrintDialogs.hpp"

namespace sostra::ui {

namespace {

// The printer must exist before the dialog that is built over it, and go with it.
struct PrinterHolder {
    QPrinter printer_{QPrinter::HighResolution};
};

void SetUp(QPrinter& printer, const QString& document, const QPageLayout& page) {
    printer.setDocName(document);
    printer.setPageLayout(page);
}

class ReportPrintDialog final : private PrinterHolder, public QPrintDialog {
  public:
    ReportPrintDialog(QWidget* parent, const QString& document, const QPageLayout& page,
                      PagePainter paint)
        : QPrintDialog(&printer_, parent), paint_(std::move(paint)) {
        SetUp(printer_, document, page);
        // One page, all of it: choosing pages or a selection would mean nothing here.
        setOption(QAbstractPrintDialog::PrintSelection, false);
        setOption(QAbstractPrintDialog::PrintPageRange, false);
        setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        connect(this, qOverload<QPrinter*>(&QPrintDialog::accepted), this,
                [this](QPrinter* p) { setProperty(PrintDialogs::kPrintFailed, !paint_(*p)); });
    }

  private:
    PagePainter paint_;
};

class ReportPreviewDialog final : private PrinterHolder, public QPrintPreviewDialog {
  public:
    ReportPreviewDialog(QWidget* parent, const QString& document, const QPageLayout& page,
                        PagePainter paint)
        : QPrintPreviewDialog(&printer_, parent), paint_(std::move(paint)) {
        SetUp(printer_, document, page);
        setWindowTitle(QStringLiteral("Anteprima - %1").arg(document));
        // Large enough to read the page: most of the screen's height, in the page's proportion.
        if (const QScreen* screen = parent != nullptr ? parent->screen() : nullptr) {
            const QRect available = screen->availableGeometry();
            const int height = available.height() * 9 / 10;
            resize(std::min(available.width() * 9 / 10, height * 4 / 5), height);
        }
        connect(this, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* p) { paint_(*p); });
    }

  private:
    PagePainter paint_;
};

}  // namespace

class PrintDialogsModule final : public QObject, public PrintDialogs {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SOSTRA_PRINT_DIALOGS_IID)
    Q_INTERFACES(sostra::ui::PrintDialogs)

  public:
    std::unique_ptr<QDialog> PrintDialog(QWidget* parent, const QString& document,
                                         const QPageLayout& page, PagePainter paint) override {
        return std::make_unique<ReportPrintDialog>(parent, document, page, std::move(paint));
    }

    std::unique_ptr<QDialog> PreviewDialog(QWidget* parent, const QString& document,
                                           const QPageLayout& page, PagePainter paint) override {
        return std::make_unique<ReportPreviewDialog>(parent, document, page, std::move(paint));
    }
};

}  // namespace sostra::ui

#include "PrintDialogsModule.moc"
