// The encodings of the batch tool: Windows-1252 decoded and encoded again byte for byte, the
// rule for what it cannot hold, UTF-8 checked in pieces as it is whole, and the tool's own
// texts, every one of which Windows-1252 can write.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codifica.hpp"
#include "iconv_cp1252.hpp"
#include "memoria.hpp"
#include "utf8.hpp"

namespace {

using namespace sostra::cli;
using namespace sostra::cli::prova;

// The text encoded through the destination, handed over `pezzo` bytes at a time.
std::string InWindows1252(std::string_view utf8, std::size_t pezzo, std::size_t* sostituiti) {
    Memoria memoria;
    DestinazioneWindows1252 destinazione(memoria);
    for (std::size_t da = 0; da < utf8.size(); da += pezzo) {
        EXPECT_TRUE(destinazione.Scrivi(utf8.substr(da, pezzo)));
    }
    if (sostituiti != nullptr) {
        *sostituiti = destinazione.Sostituiti();
    }
    return memoria.testo;
}

std::string Decodificato(std::string_view byte) {
    std::string utf8;
    DecodificaWindows1252(byte, utf8);
    return utf8;
}

// glibc's own CP1252 converter, for the bytes that it knows.
std::string DaIconv(const std::string& testo) {
    return Utf8DaIconv(testo).value_or("(iconv refuses it)");
}

TEST(Windows1252, EveryByteDecodesAndComesBackTheSame) {
    std::string tutti;
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Decodificato(byte);
        EXPECT_TRUE(Utf8Valido(utf8)) << b;
        std::size_t sostituiti = 0;
        EXPECT_EQ(InWindows1252(utf8, utf8.size(), &sostituiti), byte) << b;
        EXPECT_EQ(sostituiti, 0U) << b;
        tutti += byte;
    }
    // The whole code page at once, and cut into pieces of every small size.
    const std::string utf8 = Decodificato(tutti);
    for (const std::size_t pezzo : {1U, 2U, 3U, 5U, 7U, 1000U}) {
        EXPECT_EQ(InWindows1252(utf8, pezzo, nullptr), tutti) << pezzo;
    }
}

TEST(Windows1252, DecodesAsGlibcWhereGlibcKnowsTheByte) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            EXPECT_EQ(DaIconv(byte), "(iconv refuses it)") << b;
            // U+0081 and so on: the C1 control of the same number.
            const std::string c1{'\xC2', static_cast<char>(b)};
            EXPECT_EQ(Decodificato(byte), c1) << b;
        } else {
            EXPECT_EQ(Decodificato(byte), DaIconv(byte)) << b;
        }
    }
}

struct Scrittura {
    const char* nome;
    std::string utf8;
    std::string atteso;
    std::size_t sostituiti;
};

void PrintTo(const Scrittura& s, std::ostream* os) {
    *os << s.nome;
}

class DaUtf8 : public testing::TestWithParam<Scrittura> {};

// What Windows-1252 lacks becomes "?", one for each character; a no-break space of another
// width becomes its no-break space; the rest is written exactly.
TEST_P(DaUtf8, InWindows1252) {
    const Scrittura& s = GetParam();
    for (const std::size_t pezzo : {1U, 2U, 3U, 1000U}) {
        std::size_t sostituiti = 0;
        EXPECT_EQ(InWindows1252(s.utf8, pezzo, &sostituiti), s.atteso) << pezzo;
        EXPECT_EQ(sostituiti, s.sostituiti) << pezzo;
    }
    EXPECT_EQ(RappresentabileInWindows1252(s.utf8), s.sostituiti == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Caratteri, DaUtf8,
    testing::Values(
        Scrittura{"ItalianNotes", "città, perché, € 1.000", "citt\xE0, perch\xE9, \x80 1.000", 0},
        Scrittura{"Verdict", "OK - Il Cls è Verificato", "OK - Il Cls \xE8 Verificato", 0},
        Scrittura{"QuotesAndDashes", "‘a’ “b” – — … ™",
                  "\x91"
                  "a\x92 \x93"
                  "b\x94 \x96 \x97 \x85 \x99",
                  0},
        Scrittura{"NarrowNoBreak", "1\u202F500,00 1\u2007500",
                  "1\xA0"
                  "500,00 1\xA0"
                  "500",
                  0},
        Scrittura{"Greek", "σc = 3 α", "?c = 3 ?", 2},
        Scrittura{"C1NotInTheCodePage", "\u0080\u0081", "?\x81", 1},
        Scrittura{"BeyondTheBmp", "a\U0001F600b", "a?b", 1},
        Scrittura{"NotUtf8",
                  "a\xFF"
                  "b\xC3",
                  "a?b", 1}),
    [](const testing::TestParamInfo<Scrittura>& info) { return std::string(info.param.nome); });

TEST(Codifica, ByName) {
    EXPECT_EQ(CodificaDaNome("utf-8"), Codifica::Utf8);
    EXPECT_EQ(CodificaDaNome("UTF-8-BOM"), Codifica::Utf8Bom);
    EXPECT_EQ(CodificaDaNome("Windows-1252"), Codifica::Windows1252);
    for (const char* nome : {"", "utf8", "latin1", "cp1252", "windows-1252 "}) {
        EXPECT_EQ(CodificaDaNome(nome), std::nullopt) << nome;
    }
    for (const Codifica c : {Codifica::Utf8, Codifica::Utf8Bom, Codifica::Windows1252}) {
        EXPECT_EQ(CodificaDaNome(NomeCodifica(c)), c);
    }
}

// Cut anywhere, the pieces give the verdict of the whole.
TEST(ControlloUtf8, InPiecesAsWhole) {
    for (const std::string& testo :
         {std::string("città € \U0001F600 end"),
          std::string("a\xE0"
                      "b"),
          std::string("\xE2\x82"), std::string("\xF0\x90\x80"), std::string("\xE0\x80\x80"),
          std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80"), std::string("\xC3"),
          std::string("ok\xC3\xA8"), std::string("\xC3\xA8\xA8"), std::string("\x80"),
          std::string(9, 'a') + "\xE2\x82\xAC"}) {
        for (std::size_t pezzo = 1; pezzo <= testo.size(); ++pezzo) {
            ControlloUtf8 controllo;
            for (std::size_t da = 0; da < testo.size(); da += pezzo) {
                controllo.Aggiungi(std::string_view(testo).substr(da, pezzo));
            }
            EXPECT_EQ(controllo.Fine(), Utf8Valido(testo)) << testo << " in pieces of " << pezzo;
        }
    }
}

// Everything the pipeline writes of its own (the result columns, the verdicts, the messages
// of the rows) has its byte in Windows-1252, with the separators of Italian figures.
TEST(TestiPropri, AllFitInWindows1252) {
    const std::string righe =
        "AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\n"
        "30;50;Rbk 250;8;16;Feb44K;100\n"
        "30;50;Rbk 250;8;16;Feb44K;1.200\n"
        ";;Rbk;;;Tipo Fe;\n"
        "30;;Rbk;;;Tipo Fe;\n"
        "30;50;Rbk;;;Tipo Fe;\n"
        "30;50;Rbk 250;;;Tipo Fe;\n"
        "30;50;Rbk 250;8;;Tipo Fe;\n"
        "30;50;Rbk 250;8;16;Tipo Fe;\n"
        "30;50;Rbk 250;8;16;Feb44K;\n"
        "x;x;x;x;x;x;x\n"
        "30;5x;Rbk 250;8;16;Feb44K;100\n"
        "30;50;Rbk 999;8;16;Feb44K;100\n"
        "30;50;Rbk 250;8;16;Feb99K;100\n"
        "30.5;50;Rbk 250;8;16;Feb44K;100\n"
        "1;2\n"
        "1;2;3;4;5;6;7;8\n";
    const Risultato r = Elabora(righe, kItaliano);
    ASSERT_EQ(r.codice, 2) << r.guasto;
    for (const std::string_view testo :
         {std::string_view("è"), std::string_view("non è un numero valido"),
          std::string_view("in più dell'intestazione"), std::string_view("fuori posto")}) {
        EXPECT_NE(r.uscita.find(testo), std::string::npos) << testo;
    }
    EXPECT_TRUE(RappresentabileInWindows1252(r.uscita)) << r.uscita;
    for (const sostra::Campo campo :
         {sostra::Campo::AltzSez, sostra::Campo::BaseSez, sostra::Campo::Rbk, sostra::Campo::NumFer,
          sostra::Campo::DiaFer, sostra::Campo::Ferri, sostra::Campo::SforzNorm}) {
        EXPECT_TRUE(RappresentabileInWindows1252(sostra::MessaggioCampoVuoto(campo)));
    }
}

}  // namespace
