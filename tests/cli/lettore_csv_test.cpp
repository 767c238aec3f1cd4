// The CSV reader, and libcsv read the same way as its reference: a table of texts with the
// records or the error that each gives, fed whole and in pieces of every small size.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lettore_csv.hpp"
#include "lettore_libcsv.hpp"

namespace {

using sostra::cli::ErroreCsv;
using sostra::cli::LettoreCsv;
using sostra::cli::LettoreLibcsv;
using sostra::cli::RecordCsv;

// What one reading leaves behind. The handler pushes one field list and one line number per
// record, so `campi` and `righe` always have the same length.
struct Letto {
    std::vector<std::vector<std::string>> campi;
    std::vector<std::size_t> righe;
    std::optional<ErroreCsv> errore;
};

// Feeds `testo` in slices of `pezzo` bytes and stops at the first slice that Alimenta refuses.
// Fine is called only if every slice was taken. For example, "a;b\nc" with `pezzo` 2 is fed as
// "a;", "b\n", "c".
template <typename Lettore>
Letto Leggi(std::string_view testo, std::size_t pezzo, char separatore = ';') {
    Letto letto;
    // The handler always returns true, so only an error from the reader can end the loop early.
    Lettore lettore(separatore, [&letto](const RecordCsv& r) {
        letto.campi.emplace_back(r.campi.begin(), r.campi.end());
        letto.righe.push_back(r.riga);
        return true;
    });
    bool avanti = true;
    // An empty text feeds nothing and goes straight to Fine; the last slice may be shorter than
    // `pezzo`.
    for (std::size_t da = 0; avanti && da < testo.size(); da += pezzo) {
        avanti = lettore.Alimenta(testo.substr(da, pezzo));
    }
    if (avanti) {
        lettore.Fine();
    }
    letto.errore = lettore.Errore();
    return letto;
}

struct Caso {
    const char* nome;
    std::string testo;
    std::vector<std::vector<std::string>> campi;  // the records read, before any error
    std::vector<std::size_t> righe;               // the line on which each starts
    std::size_t riga_errore = 0;                  // 0: no error
    const char* errore = "";                      // a piece of its message
};

// gtest uses this overload to show a parameter, so a failing case is named rather than dumped as
// bytes.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class LettoreCsvLegge : public testing::TestWithParam<Caso> {
  protected:
    // Checks records and lines exactly. The error, when one is expected, must be on `riga_errore`
    // and its message must contain `errore` anywhere.
    template <typename Lettore>
    void Verifica(std::size_t pezzo) {
        const Caso& c = GetParam();
        const Letto letto = Leggi<Lettore>(c.testo, pezzo);
        EXPECT_EQ(letto.campi, c.campi) << "in pezzi di " << pezzo;
        EXPECT_EQ(letto.righe, c.righe) << "in pezzi di " << pezzo;
        if (c.riga_errore == 0) {
            // The streamed message is built only when the expectation fails, that is when an error
            // is present, so the dereference always has a value.
            EXPECT_FALSE(letto.errore) << letto.errore->messaggio;
        } else {
            // ASSERT rather than EXPECT: the two checks below read the error and must not run on
            // an empty optional.
            ASSERT_TRUE(letto.errore) << "in pezzi di " << pezzo;
            EXPECT_EQ(letto.errore->riga, c.riga_errore) << "in pezzi di " << pezzo;
            EXPECT_NE(letto.errore->messaggio.find(c.errore), std::string::npos)
                << letto.errore->messaggio;
        }
    }
};

TEST_P(LettoreCsvLegge, WholeAndInEveryPieceSize) {
    // Floored at 1 so the step through a text is never zero. Sizes 1, 2, 3, 5 and 7 cut quotes,
    // doubled quotes and "\r\n" pairs across slices.
    const std::size_t tutto = std::max<std::size_t>(GetParam().testo.size(), 1);
    for (const std::size_t pezzo :
         {tutto, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{7}}) {
        Verifica<LettoreCsv>(pezzo);
    }
}

// The reference is only read whole and byte by byte.
TEST_P(LettoreCsvLegge, LibcsvReadsTheSame) {
    Verifica<LettoreLibcsv>(std::max<std::size_t>(GetParam().testo.size(), 1));
    Verifica<LettoreLibcsv>(1);
}

using R = std::vector<std::vector<std::string>>;
using L = std::vector<std::size_t>;

INSTANTIATE_TEST_SUITE_P(
    Tabella, LettoreCsvLegge,
    testing::Values(
        Caso{"Empty", "", {}, {}}, Caso{"OneField", "a", R{{"a"}}, L{1}},
        Caso{"Lf", "a;b\nc;d\n", R{{"a", "b"}, {"c", "d"}}, L{1, 2}},
        Caso{"CrLf", "a;b\r\nc;d\r\n", R{{"a", "b"}, {"c", "d"}}, L{1, 2}},
        Caso{"CrOnly", "a;b\rc;d\r", R{{"a", "b"}, {"c", "d"}}, L{1, 2}},
        Caso{"NoFinalLineEnd", "a;b\nc;d", R{{"a", "b"}, {"c", "d"}}, L{1, 2}},
        Caso{"EmptyFields", ";\n;;x\n", R{{"", ""}, {"", "", "x"}}, L{1, 2}},
        Caso{"TrailingSeparatorAtEnd", "a;", R{{"a", ""}}, L{1}},
        Caso{"BlanksKept", " a ; b\t\n", R{{" a ", " b\t"}}, L{1}},
        Caso{"EmptyLinesSkippedAndCounted", "\n\r\na\r\n\r\n\rb\n", R{{"a"}, {"b"}}, L{3, 6}},
        Caso{"Quoted", "\"a;b\";\"c\"\"d\"\n", R{{"a;b", "c\"d"}}, L{1}},
        Caso{"QuotedEmpty", "\"\";x\n", R{{"", "x"}}, L{1}},
        Caso{"QuotedLineBreaks", "\"1\n2\r\n3\r4\";x\ny\n", R{{"1\n2\r\n3\r4", "x"}, {"y"}},
             L{1, 5}},
        Caso{"QuotedAtEnd", "a;\"b\"", R{{"a", "b"}}, L{1}},
        Caso{"NulAndHighBytes", std::string("a\0b;\xff\xfe\n", 7),
             R{{std::string("a\0b", 3), "\xff\xfe"}}, L{1}},
        Caso{"OtherSeparatorsAreText", "a,b\tc\n", R{{"a,b\tc"}}, L{1}},
        Caso{"UnterminatedQuote", "a;b\nc;\"d\ne\n", R{{"a", "b"}}, L{1}, 2,
             "virgolette aperte e mai chiuse"},
        Caso{"QuoteInsideUnquotedField", "a;b\nc;d\"e\n", R{{"a", "b"}}, L{1}, 2,
             "virgolette fuori posto"},
        Caso{"TextAfterClosingQuote", "a\n\"b\nc\"d;e\n", R{{"a"}}, L{1}, 3,
             "virgolette fuori posto"},
        Caso{"BlankAfterClosingQuote", "\"b\" ;e\n", R{}, L{}, 1, "virgolette fuori posto"}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// Only the chosen separator splits; the other one stays inside the field.
TEST(LettoreCsv, TabAndCommaSeparators) {
    EXPECT_EQ(Leggi<LettoreCsv>("a\tb,c\n", 100, '\t').campi, R({{"a", "b,c"}}));
    EXPECT_EQ(Leggi<LettoreCsv>("a\tb,c\n", 100, ',').campi, R({{"a\tb", "c"}}));
}

TEST(LettoreCsv, HandlerCanStopTheReading) {
    int quanti = 0;
    // ++quanti reaches 2 on the second record and 2 < 2 is false, so the third record is never
    // delivered.
    LettoreCsv lettore(';', [&quanti](const RecordCsv&) { return ++quanti < 2; });
    EXPECT_FALSE(lettore.Alimenta("a\nb\nc\n"));
    EXPECT_EQ(quanti, 2);
    // A stop by the handler is not an error, and after it Fine reports false as well.
    EXPECT_FALSE(lettore.Errore());
    EXPECT_FALSE(lettore.Fine());
}

TEST(LettoreCsv, RecordLongerThanTheLimitStopsWithBoundedMemory) {
    // A field of 100 MB, made and fed a block at a time: the reader stops at its limit,
    // long before the field ends, and never holds more than that limit.
    for (const bool virgolette : {false, true}) {
        LettoreCsv lettore(';', [](const RecordCsv&) { return true; });
        ASSERT_TRUE(lettore.Alimenta("a;b\nx;"));
        if (virgolette) {
            ASSERT_TRUE(lettore.Alimenta("\""));
        }
        // Blocks of 64 KiB. `dati` counts only the blocks that were accepted, so it stays within
        // the limit.
        const std::string blocco(std::size_t{1} << 16, 'x');
        std::size_t dati = 0;
        while (dati < std::size_t{100} << 20 && lettore.Alimenta(blocco)) {
            dati += blocco.size();
        }
        EXPECT_LE(dati, sostra::cli::kMaxByteRecord);
        ASSERT_TRUE(lettore.Errore());
        EXPECT_EQ(lettore.Errore()->riga, 2U);
        EXPECT_NE(lettore.Errore()->messaggio.find("4 MiB"), std::string::npos);
        if (virgolette) {
            EXPECT_NE(lettore.Errore()->messaggio.find("virgoletta di chiusura"),
                      std::string::npos);
        }
    }
}

TEST(LettoreCsv, TooManyFields) {
    // n separators make n + 1 fields, so this line holds one field more than kMaxCampiRecord.
    const std::string riga(sostra::cli::kMaxCampiRecord, ';');
    const Letto letto = Leggi<LettoreCsv>("a\n" + riga + "\n", 1000);
    ASSERT_TRUE(letto.errore);
    EXPECT_EQ(letto.errore->riga, 2U);
    EXPECT_NE(letto.errore->messaggio.find("16384 campi"), std::string::npos);
}

}  // namespace
