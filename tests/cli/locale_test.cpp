// The separators of the numbers from a locale's name, through QtCore's own data (no glibc
// locale needs to be installed), and from the environment exactly as the window takes them.
#include <gtest/gtest.h>

#include <QLocale>
#include <cstdlib>
#include <string>

#include "locale_cli.hpp"

namespace {

using sostra::cli::NomeLocaleAmbiente;
using sostra::cli::SeparatoriAmbiente;
using sostra::cli::SeparatoriDi;

TEST(SeparatoriDi, KnownNames) {
    struct Caso {
        const char* nome;
        const char* decimale;
        const char* migliaia;
    };
    for (const Caso& c :
         {Caso{"it_IT.UTF-8", ",", "."}, Caso{"it_IT", ",", "."}, Caso{"it", ",", "."},
          Caso{"it_IT@euro", ",", "."}, Caso{"en_US.UTF-8", ".", ","},
          Caso{"de_DE.UTF-8", ",", "."}, Caso{"fr_FR.UTF-8", ",", "\u202f"},
          Caso{"de_CH.UTF-8", ".", "\u2019"}, Caso{"C", ".", ","}, Caso{"C.UTF-8", ".", ","},
          Caso{"POSIX", ".", ","}}) {
        const auto sep = SeparatoriDi(c.nome);
        ASSERT_TRUE(sep) << c.nome;
        EXPECT_EQ(sep->decimale, c.decimale) << c.nome;
        EXPECT_EQ(sep->migliaia, c.migliaia) << c.nome;
    }
}

TEST(SeparatoriDi, UnknownNames) {
    for (const char* nome : {"klingon", "xx_YY", "", "italiano", "Cx"}) {
        EXPECT_FALSE(SeparatoriDi(nome)) << nome;
    }
}

struct Ambiente {
    const char* lc_all;
    const char* lc_numeric;
    const char* lang;
    const char* nome;
};

TEST(NomeLocaleAmbiente, LcAllThenLcNumericThenLang) {
    for (const Ambiente& a :
         {Ambiente{"it_IT.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "it_IT.UTF-8"},
          Ambiente{"", "it_IT.UTF-8", "en_US.UTF-8", "it_IT.UTF-8"},
          Ambiente{nullptr, nullptr, "en_US.UTF-8", "en_US.UTF-8"}, Ambiente{"", "", "", "C"},
          Ambiente{nullptr, nullptr, nullptr, "C"}}) {
        for (const auto& [variabile, valore] :
             {std::pair{"LC_ALL", a.lc_all}, std::pair{"LC_NUMERIC", a.lc_numeric},
              std::pair{"LANG", a.lang}}) {
            if (valore != nullptr) {
                setenv(variabile, valore, 1);
            } else {
                unsetenv(variabile);
            }
        }
        EXPECT_EQ(NomeLocaleAmbiente(), a.nome);
    }
}

// Run by ctest once per environment: the separators are those of QLocale::system(), which the
// window reads (ui/runtime/Locale.cpp).
TEST(SeparatoriAmbiente, AsTheWindow) {
    const QLocale sistema = QLocale::system();
    const auto sep = SeparatoriAmbiente();
    EXPECT_EQ(sep.decimale, sistema.decimalPoint().toStdString());
    EXPECT_EQ(sep.migliaia, sistema.groupSeparator().toStdString());
}

}  // namespace
