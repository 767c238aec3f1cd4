// Writes the framed nine-field requests that the identity test sends to the native and to the
// wasm build of the C interface: the project's own tables (concrete classes, steels, the
// locales the number tests pin), boundary and random figures written as a user types them in
// several locales, and hostile texts. Deterministic: the same seed gives the same bytes.
//
// Uso: sostra-identita-genera SEME NUMERO > richieste
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../../core/locales.hpp"
#include "sostra/core.hpp"

namespace {

using sostra::Separatori;

class Generatore {
  public:
    explicit Generatore(std::uint64_t seme) : caso_(seme) {}

    std::uint64_t Intero(std::uint64_t n) { return caso_() % n; }
    bool Su(std::uint64_t n) { return Intero(n) == 0; }

    template <typename T>
    const T& Uno(const std::vector<T>& elenco) {
        return elenco[Intero(elenco.size())];
    }

    // A figure as typed: grouped or not, with the locale's separators, some decimals.
    std::string Cifra(double valore, const Separatori& sep, int decimali) {
        const bool negativo = valore < 0;
        const std::uint64_t scala = decimali == 0   ? 1
                                    : decimali == 1 ? 10
                                    : decimali == 2 ? 100
                                                    : 1000;
        const auto intero =
            static_cast<std::uint64_t>((negativo ? -valore : valore) * static_cast<double>(scala));
        std::string cifre = std::to_string(intero / scala);
        const bool raggruppa = Su(2);
        std::string testo;
        for (std::size_t i = 0; i < cifre.size(); ++i) {
            if (raggruppa && i > 0 && (cifre.size() - i) % 3 == 0) {
                testo += sep.migliaia;
            }
            testo += cifre[i];
        }
        if (decimali > 0) {
            std::string parte = std::to_string(intero % scala);
            parte.insert(0, static_cast<std::size_t>(decimali) - parte.size(), '0');
            testo += sep.decimale + parte;
        }
        return (negativo ? "-" : "") + testo;
    }

    std::string Ostile() {
        static const std::vector<std::string> kOstili{
            "",
            " ",
            std::string("3\0"
                        "0",
                        3),
            std::string(1, '\0'),
            "\t30\n",
            "\x01\x02\x1f\x7f",
            "\"30\"",
            "\\u0000",
            "30\xff",
            "\xc3\x28",
            "\xed\xa0\x80",
            "\xf0\x9f\x98",
            "\xe0\x80\xaf",
            "\u202e03",
            "\u0663\u0660",
            "😀",
            "30😀",
            "1e400",
            "-1e400",
            "1e-400",
            "0x1p4",
            "inf",
            "nan",
            "+30",
            "--30",
            "3 0",
            "٣٠",
            "Rbk 250 ",
            "rbk 250",
            "Feb44k",
            "FeB44K",
        };
        switch (Intero(6)) {
            case 0:
                // Parentheses, not braces: a count and a character, not a list of two.
                return std::string(  // NOLINT(modernize-return-braced-init-list)
                    1 + Intero(5000), static_cast<char>('0' + Intero(10)));
            case 1: {
                std::string testo(Intero(40), '\0');
                for (char& c : testo) {
                    c = static_cast<char>(Intero(256));
                }
                return testo;
            }
            case 2:
                return "0," + std::string(Intero(900), '0') + "1";
            default:
                return Uno(kOstili);
        }
    }

  private:
    std::mt19937_64 caso_;
};

const std::vector<Separatori> kSeparatori{
    sostra::testing_locales::kItalian,
    sostra::testing_locales::kEnglish,
    sostra::testing_locales::kFrench,
    sostra::testing_locales::kSwiss,
    sostra::testing_locales::kArabic,
    sostra::testing_locales::kBlankGrouped,
    sostra::testing_locales::kUngrouped,
    Separatori{".", "'"},
    Separatori{",", "\u00a0"},
    Separatori{"", ""},
    Separatori{",", ","},
    Separatori{std::string("\0", 1), "\xff"},
};

// Figures near the edges of what the check takes and of what the design answers.
const std::vector<double> kBordi{0,    0.001, 0.004, 0.005, 0.01, 0.5, 1,   3,   4,
                                 15,   30,    50,    100,   120,  400, 401, 999, 1000,
                                 1001, 1e6,   1e12,  -1,    -0.5, 8.5, 2.25};

void ScriviCampo(std::string& uscita, const std::string& testo) {
    const auto n = static_cast<std::uint32_t>(testo.size());
    for (int i = 0; i < 4; ++i) {
        uscita += static_cast<char>(n >> (8 * i) & 0xFF);
    }
    uscita += testo;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Uso: sostra-identita-genera SEME NUMERO > richieste\n", stderr);
        return 64;
    }
    Generatore g(std::strtoull(argv[1], nullptr, 10));
    const long numero = std::strtol(argv[2], nullptr, 10);
    std::vector<std::string> classi;
    classi.reserve(sostra::ClassiCls.size() + 1);
    for (const auto& classe : sostra::ClassiCls) {
        classi.emplace_back(classe.Etichetta);
    }
    classi.emplace_back(sostra::PromptRbk);  // nothing chosen
    std::vector<std::string> ferri;
    ferri.reserve(sostra::TipiFerro.size() + 1);
    for (const auto& tipo : sostra::TipiFerro) {
        ferri.emplace_back(tipo.Etichetta);
    }
    ferri.emplace_back(sostra::PromptFerri);

    std::string uscita;
    for (long i = 0; i < numero; ++i) {
        const Separatori& sep = g.Uno(kSeparatori);
        // A plausible column, then some fields put at an edge, at random, or made hostile.
        const auto numero_in = [&g, &sep](double da, double a, int decimali) {
            return g.Cifra(da + static_cast<double>(g.Intero(1'000'000)) / 1e6 * (a - da), sep,
                           decimali);
        };
        std::vector<std::string> campi{
            numero_in(15, 120, static_cast<int>(g.Intero(2))),
            numero_in(15, 120, static_cast<int>(g.Intero(2))),
            g.Uno(classi),
            numero_in(4, 40, 0),
            numero_in(6, 30, 0),
            g.Uno(ferri),
            numero_in(0, 600, static_cast<int>(g.Intero(4))),
        };
        for (std::size_t c = 0; c < campi.size(); ++c) {
            std::string& campo = campi[c];
            // The two lists are seldom touched, so that most columns reach the figures.
            const bool elenco = c == 2 || c == 5;
            switch (g.Intero(elenco ? 60 : 16)) {
                case 0:
                    campo = g.Cifra(g.Uno(kBordi), sep, static_cast<int>(g.Intero(4)));
                    break;
                case 1:
                    campo = g.Ostile();
                    break;
                case 2:
                    campo = "";
                    break;
                case 3:
                    campo = g.Cifra(static_cast<double>(g.Intero(1'000'000'000)) / 1000, sep, 3);
                    break;
                default:
                    break;
            }
        }
        ScriviCampo(uscita, sep.decimale);
        ScriviCampo(uscita, sep.migliaia);
        for (const std::string& campo : campi) {
            ScriviCampo(uscita, campo);
        }
        if (uscita.size() > (1U << 20)) {
            std::fwrite(uscita.data(), 1, uscita.size(), stdout);
            uscita.clear();
        }
    }
    std::fwrite(uscita.data(), 1, uscita.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 74;
}
