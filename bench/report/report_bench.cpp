// The PDF of the worked example's report, as "Esporta relazione in PDF…" writes it: the report's
// content from the core, the page laid out and painted, the file written and committed. The
// first PDF of a run pays for the fonts Qt loads; later ones show the steady cost.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <variant>

#include "report/PdfExport.hpp"
#include "sostra/relazione.hpp"

namespace {

void ExportWorkedExample(const QString& path) {
    const sostra::Separatori italian{",", "."};
    const sostra::DatiPilastro dati{"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"};
    auto relazione = sostra::RelazionePilastro(dati, italian);
    const sostra::ui::ReportSheet sheet{std::get<sostra::RelazioneVerifica>(std::move(relazione)),
                                        italian, QStringLiteral("Sostra 2000 1.0.0"),
                                        QStringLiteral("domenica 13 dicembre 2026, 9:30")};
    if (!sostra::ui::ExportPdf(path, sheet).isEmpty()) {
        std::abort();
    }
}

void BM_FirstPdf(benchmark::State& state) {
    QTemporaryDir folder;
    for ([[maybe_unused]] auto _ : state) {
        ExportWorkedExample(folder.filePath(QStringLiteral("relazione.pdf")));
    }
}
BENCHMARK(BM_FirstPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Pdf(benchmark::State& state) {
    QTemporaryDir folder;
    for ([[maybe_unused]] auto _ : state) {
        ExportWorkedExample(folder.filePath(QStringLiteral("relazione.pdf")));
    }
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
