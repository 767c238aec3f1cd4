// The CSV writer quotes a field only where RFC 4180 needs it, and what it writes reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memoria.hpp"
#include "scrittore_csv.hpp"
#include "utf8.hpp"

namespace {

using sostra::cli::ScrittoreCsv;
using sostra::cli::prova::Memoria;
using sostra::cli::prova::Record;

// One table row: the separator, the field text, and the exact bytes the writer must emit for it;
// when scritto equals campo, the field must go out unquoted.
struct Caso {
    char separatore;
    std::string campo;
    std::string scritto;
};

class ScrittoreCsvScrive : public testing::TestWithParam<Caso> {};

TEST_P(ScrittoreCsvScrive, QuotesOnlyWhereNeededAndReadsBack) {
    const Caso& c = GetParam();
    Memoria memoria;
    ScrittoreCsv scrittore(memoria, c.separatore, "\r\n");
    scrittore.Campo(c.campo);
    // A second field shows the separator that follows the first one, and keeps a row written for
    // an empty first field visible as ";z".
    scrittore.Campo("z");
    scrittore.FineRiga();
    ASSERT_TRUE(scrittore.Scarica());
    EXPECT_EQ(memoria.testo, c.scritto + c.separatore + "z\r\n");
    // Quoting is expected exactly when the table's output differs from the input; "1.500,00" is
    // quoted under ',' but not under ';'.
    EXPECT_EQ(scrittore.RichiedeVirgolette(c.campo), c.scritto != c.campo);
    // Parsing back with the same separator must give one row whose fields match the input again,
    // so "\"5\"\" bar\"" reads back as 5" bar.
    const auto letti = Record(memoria.testo, c.separatore);
    ASSERT_EQ(letti.size(), 1U);
    EXPECT_EQ(letti[0], (std::vector<std::string>{c.campo, "z"}));
}

// Only the active separator, a quote, LF or CR forces quotes; a NUL byte and the invalid byte 0xFF
// pass through untouched.
INSTANTIATE_TEST_SUITE_P(
    Tabella, ScrittoreCsvScrive,
    testing::Values(Caso{';', "abc", "abc"}, Caso{';', "", ""}, Caso{';', " a b ", " a b "},
                    Caso{';', "1.500,00", "1.500,00"}, Caso{',', "1.500,00", "\"1.500,00\""},
                    Caso{';', "a;b", "\"a;b\""}, Caso{';', "a,b\tc", "a,b\tc"},
                    Caso{'\t', "a\tb", "\"a\tb\""}, Caso{';', "5\" bar", "\"5\"\" bar\""},
                    Caso{';', "riga\nriga", "\"riga\nriga\""}, Caso{';', "a\rb", "\"a\rb\""},
                    Caso{';', std::string("a\0b", 3), std::string("a\0b", 3)},
                    Caso{';', "è \xff", "è \xff"}));

TEST(ScrittoreCsv, LongFieldsAndManyRowsGoOutWhole) {
    Memoria memoria;
    ScrittoreCsv scrittore(memoria, ';', "\n");
    const std::string lungo(300000, 'x');
    // The second field ends in the separator, so it is wrapped in quotes.
    const std::string quotato = "\"" + std::string(200000, 'y') + ";\"";
    for (int i = 0; i < 3; ++i) {
        scrittore.Campo(lungo);
        scrittore.Campo(std::string(200000, 'y') + ";");
        scrittore.FineRiga();
    }
    ASSERT_TRUE(scrittore.Scarica());
    const std::string riga = lungo + ";" + quotato + "\n";
    EXPECT_EQ(memoria.testo, riga + riga + riga);
}

TEST(ScrittoreCsv, WriteFailureIsKept) {
    Memoria memoria;
    // Makes the sink fail; the failure must show both in what Scarica returns and in Guasto
    // afterwards.
    memoria.guasta = true;
    ScrittoreCsv scrittore(memoria, ';', "\n");
    scrittore.Campo("a");
    scrittore.FineRiga();
    EXPECT_FALSE(scrittore.Scarica());
    EXPECT_TRUE(scrittore.Guasto());
}

TEST(Utf8Valido, Table) {
    using sostra::cli::Utf8Valido;
    EXPECT_TRUE(Utf8Valido(""));
    EXPECT_TRUE(Utf8Valido("Rbk 250"));
    EXPECT_TRUE(Utf8Valido(std::string("a\0b", 3)));
    // Two-, three- and four-byte sequences are accepted up to U+10FFFF.
    EXPECT_TRUE(Utf8Valido("è à ’ \u202f \U0001F600 \U0010FFFF"));
    EXPECT_FALSE(Utf8Valido("\xe8"));              // Latin-1 è
    EXPECT_FALSE(Utf8Valido("\xc3"));              // cut short
    EXPECT_FALSE(Utf8Valido("\xc0\xaf"));          // overlong
    EXPECT_FALSE(Utf8Valido("\xe0\x80\xaf"));      // overlong
    EXPECT_FALSE(Utf8Valido("\xed\xa0\x80"));      // surrogate
    EXPECT_FALSE(Utf8Valido("\xf4\x90\x80\x80"));  // beyond U+10FFFF
    // F5 can never lead a sequence.
    EXPECT_FALSE(Utf8Valido("\xf5\x80\x80\x80"));
    EXPECT_FALSE(Utf8Valido("\x80"));
    // A three-byte sequence cut short at the end of the text.
    EXPECT_FALSE(Utf8Valido("\xe2\x82"));
    EXPECT_FALSE(Utf8Valido("\xef\xbf"));
}

}  // namespace
