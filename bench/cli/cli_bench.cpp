// The reference of the batch tool's benchmark (run_cli_bench.sh):
//   cli_bench genera RIGHE FILE   writes a spreadsheet of RIGHE columns, Italian (";", decimal
//                                 commas), the same for the same RIGHE on every machine
//   cli_bench ciclo FILE          reads the file's rows into memory, then times a loop that
//                                 calls VerificaPilastro on each: the CPU seconds of the best
//                                 of three runs, on one line
//   cli_bench lettori FILE        the CPU seconds that LettoreCsv and libcsv (LettoreLibcsv)
//                                 take to read the file from memory, best of three each
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "elaborazione.hpp"
#include "lettore_csv.hpp"
#include "lettore_libcsv.hpp"
#include "sostra/core.hpp"

namespace {

// The comma and dot separators of Italian figures, matching the way Genera writes SforzNorm (for
// example "147,3"). Every VerificaPilastro call uses them.
const sostra::Separatori kItaliano{",", "."};

// A fixed linear congruential generator: the file is the same wherever it is made.
struct Generatore {
    // The seed and the constants are fixed, so the sequence, and with it the whole file, is the
    // same on every run.
    std::uint64_t stato = 0x5D3A2000;
    // Returns a value in [0, n), and n must not be zero. It uses bits 33 and up because the low
    // bits of a generator with a power-of-two modulus repeat with short periods.
    std::uint32_t Prossimo(std::uint32_t n) {
        stato = stato * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>((stato >> 33) % n);
    }
};

// Writes the header, then rows P1, P2 and so on, drawing each field from the generator in a fixed
// order, so the same RIGHE always gives the same bytes. A RIGHE of zero or less leaves only the
// header, and atol returns zero for a non-number.
int Genera(long righe, const char* percorso) {
    std::ofstream file(percorso, std::ios::binary);
    file << "Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;Note\r\n";
    constexpr std::array<int, 6> kLati{25, 30, 35, 40, 50, 60};
    constexpr std::array<int, 5> kNumeri{4, 6, 8, 10, 12};
    constexpr std::array<int, 5> kDiametri{12, 14, 16, 20, 24};
    Generatore g;
    std::string riga;
    for (long i = 1; i <= righe; ++i) {
        riga.clear();
        // Appends the number followed by the character given: a field separator, the decimal
        // comma, or the '\r' of the line end.
        const auto numero = [&riga](long n, char dopo) {
            riga += std::to_string(n);
            riga += dopo;
        };
        riga += 'P';
        numero(i, ';');
        numero(kLati[g.Prossimo(6)], ';');
        numero(kLati[g.Prossimo(6)], ';');
        // Only the entries of ClassiCls and TipiFerro at indices 0 to 5 can appear.
        riga += sostra::ClassiCls[g.Prossimo(6)].Etichetta;
        riga += ';';
        numero(kNumeri[g.Prossimo(5)], ';');
        numero(kDiametri[g.Prossimo(5)], ';');
        riga += sostra::TipiFerro[g.Prossimo(6)].Etichetta;
        riga += ';';
        // The load is written as an integer from 20 to 299, a comma and one digit from 0 to 9. For
        // example, 147 and 3 give "147,3".
        numero(20 + g.Prossimo(280), ',');
        numero(g.Prossimo(10), ';');
        riga += "piano ";
        numero(g.Prossimo(6), '\r');
        riga += '\n';
        file << riga;
    }
    return file.good() ? 0 : 1;
}

double SecondiCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// All rows are read before timing starts, so only the checks are measured. Columns are located by
// their header names, so the order of columns in the file does not matter.
int Ciclo(const char* percorso) {
    std::vector<sostra::DatiPilastro> righe;
    std::array<std::size_t, 7> colonne{};
    bool intestazione = true;
    sostra::cli::LettoreCsv lettore(';', [&](const sostra::cli::RecordCsv& record) {
        if (intestazione) {
            // The first record is the header. This loop stores, for each of the seven input
            // columns, its position among the header's fields.
            for (std::size_t k = 0; k < colonne.size(); ++k) {
                const auto trovata = std::find(record.campi.begin(), record.campi.end(),
                                               sostra::cli::kColonneIngresso[k]);
                colonne[k] = static_cast<std::size_t>(trovata - record.campi.begin());
            }
            intestazione = false;
            return true;
        }
        const auto campo = [&](std::size_t k) { return std::string(record.campi[colonne[k]]); };
        // The fields go into DatiPilastro in the order of kColonneIngresso.
        righe.push_back({campo(0), campo(1), campo(2), campo(3), campo(4), campo(5), campo(6)});
        return true;
    });
    std::ifstream file(percorso, std::ios::binary);
    std::vector<char> buffer(std::size_t{1} << 16);
    // read fails on the last, partial block, but gcount still reports its bytes, so the second
    // condition feeds that block too.
    while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
           file.gcount() > 0) {
        lettore.Alimenta({buffer.data(), static_cast<std::size_t>(file.gcount())});
    }
    // Fine hands over a last row that has no line end.
    lettore.Fine();

    double migliore = 1e300;
    std::size_t verificate = 0;
    // Of three runs, the shortest is kept because it is the one least disturbed by other load.
    for (int volta = 0; volta < 3; ++volta) {
        verificate = 0;
        const double inizio = SecondiCpu();
        for (const sostra::DatiPilastro& dati : righe) {
            const auto esito = sostra::VerificaPilastro(dati, kItaliano);
            // Counts outcomes that hold the variant's first alternative. The printed line gives
            // the seconds, the rows and this count.
            verificate += esito.index() == 0 ? 1 : 0;
        }
        migliore = std::min(migliore, SecondiCpu() - inizio);
    }
    std::printf("%.6f %zu %zu\n", migliore, righe.size(), verificate);
    return 0;
}

// Reads the whole file into one string; a file that cannot be opened gives an empty string.
std::string Contenuto(const char* percorso) {
    std::ifstream file(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

template <typename Lettore>
double Lettura(const std::string& testo, std::size_t& record) {
    double migliore = 1e300;
    for (int volta = 0; volta < 3; ++volta) {
        record = 0;
        const double inizio = SecondiCpu();
        Lettore lettore(';', [&record](const sostra::cli::RecordCsv& r) {
            // Records with no fields are not counted.
            record += r.campi.empty() ? 0 : 1;
            return true;
        });
        // Feeds the text in pieces of 1 << 18 bytes, and substr shortens the last one. For
        // example, 600000 bytes go in as 262144, 262144 and 75712.
        for (std::size_t da = 0; da < testo.size(); da += std::size_t{1} << 18) {
            lettore.Alimenta(std::string_view(testo).substr(da, std::size_t{1} << 18));
        }
        lettore.Fine();
        migliore = std::min(migliore, SecondiCpu() - inizio);
    }
    return migliore;
}

int Lettori(const char* percorso) {
    const std::string testo = Contenuto(percorso);
    std::size_t nostri = 0;
    std::size_t libcsv = 0;
    const double a = Lettura<sostra::cli::LettoreCsv>(testo, nostri);
    const double b = Lettura<sostra::cli::LettoreLibcsv>(testo, libcsv);
    std::printf("%.6f %.6f %zu %zu\n", a, b, nostri, libcsv);
    // Exits with status 1 when the two readers count a different number of records.
    return nostri == libcsv ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // argomenti leaves out the program name, so argomenti[k] is argv[k + 1].
    const std::vector<std::string_view> argomenti(argv + 1, argv + argc);
    if (argomenti.size() == 3 && argomenti[0] == "genera") {
        return Genera(std::atol(argv[2]), argv[3]);
    }
    if (argomenti.size() == 2 && argomenti[0] == "ciclo") {
        return Ciclo(argv[2]);
    }
    if (argomenti.size() == 2 && argomenti[0] == "lettori") {
        return Lettori(argv[2]);
    }
    std::cerr
        << "uso: cli_bench genera RIGHE FILE | cli_bench ciclo FILE | cli_bench lettori FILE\n";
    // 64 is EX_USAGE from sysexits.h, returned for a wrong command line.
    return 64;
}
