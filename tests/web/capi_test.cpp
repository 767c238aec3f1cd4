// The page's C interface on the desktop's compiler: requests that are not what they claim get
// a JSON error, never a crash; every reply is valid JSON whatever bytes the fields hold; the
// checks answer as the window does; a CSV fed in any pieces gives the batch tool's bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "disegno_json.hpp"
#include "json.hpp"
#include "sostra/core.hpp"
#include "sostra/disegno.hpp"
#include "sostra/relazione.hpp"
#include "sostra_capi.h"

namespace {

using Json = nlohmann::json;

std::string Campo(std::string_view testo) {
    const auto n = static_cast<std::uint32_t>(testo.size());
    std::string campo{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF),
                      static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 24 & 0xFF)};
    return campo.append(testo);
}

std::string Richiesta(const std::vector<std::string>& campi) {
    std::string richiesta;
    for (const std::string& campo : campi) {
        richiesta += Campo(campo);
    }
    return richiesta;
}

const std::vector<std::string> kPilastro{",", ".",  "30",     "50", "Rbk 250",
                                         "8", "16", "Feb44K", "100"};

const auto* Byte(const std::string& testo) {
    return reinterpret_cast<const std::uint8_t*>(testo.data());
}

std::string Risposta(const std::uint8_t* risposta) {
    return {reinterpret_cast<const char*>(risposta), sostra_risposta_lunghezza()};
}

// Every function that answers a check's request, with the design's unknown where it takes one.
std::vector<std::string> TutteLeRisposte(const std::uint8_t* in, std::uint32_t n) {
    std::vector<std::string> risposte{Risposta(sostra_controlla(in, n)),
                                      Risposta(sostra_verifica(in, n)),
                                      Risposta(sostra_relazione(in, n))};
    for (std::uint32_t incognita = 0; incognita < 3; ++incognita) {
        risposte.push_back(Risposta(sostra_controlla_progetto(in, n, incognita)));
        risposte.push_back(Risposta(sostra_progetta(in, n, incognita)));
    }
    return risposte;
}

// Parses strictly (nlohmann refuses invalid UTF-8 and raw control characters).
Json Leggi(const std::string& risposta) {
    return Json::parse(risposta);
}

// --- Framing -------------------------------------------------------------------------------

struct Cornice {
    const char* nome;
    std::string byte;
};

void PrintTo(const Cornice& c, std::ostream* os) {
    *os << c.nome;
}

class CorniceErrata : public testing::TestWithParam<Cornice> {};

TEST_P(CorniceErrata, IsRefusedWithAJsonErrorByEveryFunction) {
    const std::string& byte = GetParam().byte;
    for (const std::string& risposta :
         TutteLeRisposte(Byte(byte), static_cast<std::uint32_t>(byte.size()))) {
        const Json json = Leggi(risposta);
        EXPECT_EQ(json["ok"], false) << risposta;
        EXPECT_TRUE(json["campo"].is_null()) << risposta;
        EXPECT_TRUE(json["messaggio"].get<std::string>().starts_with("richiesta non valida"))
            << risposta;
    }
}

std::string Tronca(std::string testo, std::size_t togli) {
    testo.resize(testo.size() - togli);
    return testo;
}

INSTANTIATE_TEST_SUITE_P(
    Richieste, CorniceErrata,
    testing::Values(Cornice{"Empty", ""},
                    Cornice{"CutInsideALength", Richiesta({",", "."}) + std::string("\x02\x00", 2)},
                    Cornice{"CutInsideTheLastField", Tronca(Richiesta(kPilastro), 1)},
                    Cornice{"CutInsideTheLastLength", Tronca(Richiesta(kPilastro), 5)},
                    Cornice{"LengthBeyondTheBytes",
                            Richiesta({",", "."}) + std::string("\x10\x00\x00\x00", 4) + "30"},
                    Cornice{"LengthOfFourGigabytes", std::string("\xFF\xFF\xFF\xFF", 4) + "x"},
                    Cornice{"EightFields",
                            Richiesta({",", ".", "30", "50", "Rbk 250", "8", "16", "Feb44K"})},
                    Cornice{"TenFields", Richiesta(kPilastro) + Campo("in più")},
                    Cornice{"TrailingByte", Richiesta(kPilastro) + "x"}),
    [](const testing::TestParamInfo<Cornice>& info) { return std::string(info.param.nome); });

TEST(Cornice, NoBytesAtANullAddressIsAnEmptyRequest) {
    const Json json = Leggi(Risposta(sostra_verifica(nullptr, 0)));
    EXPECT_EQ(json["ok"], false);
    EXPECT_EQ(json["messaggio"], "richiesta non valida: 0 campi invece di 9");
}

TEST(Cornice, AnUnknownDesignIsRefused) {
    const std::string richiesta = Richiesta(kPilastro);
    const auto n = static_cast<std::uint32_t>(richiesta.size());
    for (const Json& json : {Leggi(Risposta(sostra_progetta(Byte(richiesta), n, 3))),
                             Leggi(Risposta(sostra_controlla_progetto(Byte(richiesta), n, 7)))}) {
        EXPECT_EQ(json["ok"], false);
        EXPECT_TRUE(json["campo"].is_null());
    }
}

// --- The checks --------------------------------------------------------------------------

TEST(Verifica, GivesTheWindowsFigures) {
    const std::string richiesta = Richiesta(kPilastro);
    const Json json = Leggi(
        Risposta(sostra_verifica(Byte(richiesta), static_cast<std::uint32_t>(richiesta.size()))));
    EXPECT_EQ(json["ok"], true);
    EXPECT_EQ(json["esito"]["AreaCls"], "1.500,00");
    EXPECT_EQ(json["esito"]["TensEfCls"], "57,43");
    EXPECT_EQ(json["esito"]["VerFer"], "OK - Il Ferro dell'Armatura è Verificato");
}

// Each field emptied in turn, the others filled: the first empty one, with the window's text.
class Controlla : public testing::TestWithParam<sostra::Campo> {};

TEST_P(Controlla, NamesTheFirstEmptyFieldWithTheWindowsMessage) {
    const auto campo = GetParam();
    std::vector<std::string> campi = kPilastro;
    const auto indice = static_cast<std::size_t>(campo);
    const char* const vuoti[] = {"", "", "Rbk", " 0 ", "", "Tipo Fe", "abc"};
    campi[2 + indice] = vuoti[indice];
    campi.back() = campo == sostra::Campo::SforzNorm ? "abc" : "";  // the last is empty too
    const std::string richiesta = Richiesta(campi);
    const Json json = Leggi(
        Risposta(sostra_controlla(Byte(richiesta), static_cast<std::uint32_t>(richiesta.size()))));
    const char* const nomi[] = {"AltzSez", "BaseSez", "Rbk",      "NumFer",
                                "DiaFer",  "Ferri",   "SforzNorm"};
    EXPECT_EQ(json["ok"], false);
    EXPECT_EQ(json["campo"], nomi[indice]);
    EXPECT_EQ(json["messaggio"], std::string(sostra::MessaggioCampoVuoto(campo)));
}

INSTANTIATE_TEST_SUITE_P(Campi, Controlla,
                         testing::Values(sostra::Campo::AltzSez, sostra::Campo::BaseSez,
                                         sostra::Campo::Rbk, sostra::Campo::NumFer,
                                         sostra::Campo::DiaFer, sostra::Campo::Ferri,
                                         sostra::Campo::SforzNorm));

TEST(Relazione, CarriesTheReportItsFiguresAndTheCoresDrawing) {
    const std::string richiesta = Richiesta(kPilastro);
    const Json json = Leggi(
        Risposta(sostra_relazione(Byte(richiesta), static_cast<std::uint32_t>(richiesta.size()))));
    EXPECT_EQ(json["nome_sezione"], "Pilastro 30x50 Rbk 250");
    EXPECT_EQ(json["capitoli"].size(), 4U);
    EXPECT_FALSE(json["note"].empty());
    EXPECT_EQ(json["figure"]["area_cls"].get<double>(), 1500.0);
    EXPECT_EQ(json["figure"]["numero"].get<double>(), 8.0);
    // The worked example's eight bars, drawn in the report's box as the desktop draws them.
    EXPECT_EQ(json["disegno"]["ferri"].size(), 8U);
    EXPECT_EQ(json["disegno"]["riquadro"]["larghezza"].get<double>(),
              sostra::kRiquadroRelazione.larghezza);
    EXPECT_EQ(json["disegno"]["testo_scala"].get<std::string>(),
              sostra::TestoScala(json["disegno"]["scala"].get<double>()));
}

// The drawing the page paints is the core's, every figure read back to the same double and
// every text intact, in the box of the desktop's sheet.
TEST(Relazione, DrawsTheCoresGeometryFigureForFigure) {
    const std::string richiesta = Richiesta(kPilastro);
    const Json j = Leggi(Risposta(sostra_relazione(
        Byte(richiesta), static_cast<std::uint32_t>(richiesta.size()))))["disegno"];
    const sostra::Separatori sep{",", "."};
    const auto relazione = std::get<sostra::RelazioneVerifica>(
        sostra::RelazionePilastro({"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"}, sep));
    const auto d = sostra::DisegnoSezione(relazione.figure, sostra::kRiquadroRelazione, sep);
    EXPECT_EQ(j["scala"].get<double>(), d.scala);
    EXPECT_EQ(j["testo_scala"].get<std::string>(), d.testo_scala);
    EXPECT_EQ(j["sezione"]["x"].get<double>(), d.sezione->x);
    EXPECT_EQ(j["sezione"]["altezza"].get<double>(), d.sezione->altezza);
    ASSERT_EQ(j["quote"].size(), d.quote.size());
    EXPECT_EQ(j["quote"][1]["linea"][3].get<double>(), d.quote[1].linea.a.y);
    EXPECT_EQ(j["quote"][1]["tacche"][0][0].get<double>(), d.quote[1].tacche[0].da.x);
    EXPECT_EQ(j["quote"][1]["testo"][0].get<double>(), d.quote[1].testo.x);
    EXPECT_EQ(j["quote"][1]["verticale"], true);
    EXPECT_EQ(j["quote"][0]["scritta"].get<std::string>(), d.quote[0].scritta);
    ASSERT_EQ(j["ferri"].size(), d.ferri.size());
    for (std::size_t i = 0; i < d.ferri.size(); ++i) {
        EXPECT_EQ(j["ferri"][i][0].get<double>(), d.ferri[i].centro.x);
        EXPECT_EQ(j["ferri"][i][1].get<double>(), d.ferri[i].centro.y);
        EXPECT_EQ(j["ferri"][i][2].get<double>(), d.ferri[i].raggio);
    }
    EXPECT_EQ(j["didascalia"].get<std::string>(), d.didascalia);
    EXPECT_EQ(j["riempimento"], "#e8e8e8");
}

// A drawing that is not drawn has no outline, and a caption with quotes and control characters
// stays one JSON string.
TEST(Disegno, EscapesTextsAndWritesNothingAsNull) {
    sostra::DisegnoSezioneRisultato d;
    d.didascalia = "a \"b\" \\ c\n\x01";
    sostra::capi::ScrittoreJson json;
    sostra::capi::ScriviDisegno(json, d);
    const Json j = Leggi(json.Risultato());
    EXPECT_TRUE(j["sezione"].is_null());
    EXPECT_TRUE(j["ferri"].empty());
    EXPECT_EQ(j["didascalia"].get<std::string>(), d.didascalia);
}

TEST(Progetta, ProposesTheBarsAndWritesThemIntoTheData) {
    std::vector<std::string> campi = kPilastro;
    campi[5] = "";
    campi[8] = "120";
    const std::string richiesta = Richiesta(campi);
    const Json json = Leggi(Risposta(
        sostra_progetta(Byte(richiesta), static_cast<std::uint32_t>(richiesta.size()), 0)));
    EXPECT_EQ(json["ok"], true);
    EXPECT_EQ(json["campi"], Json::array({"NumFer"}));
    EXPECT_EQ(json["proposta"], "18");
    EXPECT_EQ(json["dati"]["NumFer"], "18");
    EXPECT_FALSE(json["derivazione"].empty());
}

// --- JSON -------------------------------------------------------------------------------

struct Escape {
    const char* nome;
    std::string testo;
    std::string json;
};

void PrintTo(const Escape& e, std::ostream* os) {
    *os << e.nome;
}

class Escaping : public testing::TestWithParam<Escape> {};

TEST_P(Escaping, WritesValidJson) {
    std::string json;
    sostra::capi::AggiungiTestoJson(json, GetParam().testo);
    EXPECT_EQ(json, GetParam().json);
    EXPECT_NO_THROW(static_cast<void>(Leggi(json)));
}

INSTANTIATE_TEST_SUITE_P(
    Testi, Escaping,
    testing::Values(Escape{"QuoteAndBackslash", "a\"b\\c", R"("a\"b\\c")"},
                    Escape{"ShortEscapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
                    Escape{"Nul", std::string("a\0b", 3), R"("a\u0000b")"},
                    Escape{"OtherControls", "\x01\x1f", R"("\u0001\u001f")"},
                    Escape{"DeleteAndSlashAsThey", "\x7f/", "\"\x7f/\""},
                    Escape{"MultiByteAsIt", "è’\u202f😀\u202e", "\"è’\u202f😀\u202e\""},
                    Escape{"LoneContinuation", "a\x80z", R"("a\ufffdz")"},
                    Escape{"Windows1252Letter", "citt\xe0", R"("citt\ufffd")"},
                    Escape{"CutAtTheEnd", "\xe2\x80", R"("\ufffd\ufffd")"},
                    Escape{"Overlong", "\xc0\xaf", R"("\ufffd\ufffd")"},
                    Escape{"Surrogate", "\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
                    Escape{"BeyondUnicode", "\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"}),
    [](const testing::TestParamInfo<Escape>& info) { return std::string(info.param.nome); });

TEST(Escaping, AnyBytesGiveJsonThatReadsBackWhereTheyWereUtf8) {
    std::mt19937_64 caso(20);
    for (int prova = 0; prova < 20000; ++prova) {
        std::string testo(caso() % 12, '\0');
        for (char& c : testo) {
            c = static_cast<char>(caso() % 4 == 0 ? 0x80 + caso() % 0x80 : caso() % 0x80);
        }
        std::string json;
        sostra::capi::AggiungiTestoJson(json, testo);
        Json letto;
        ASSERT_NO_THROW(letto = Leggi(json)) << json;
        if (letto.get<std::string>().find("\xef\xbf\xbd") == std::string::npos) {
            EXPECT_EQ(letto.get<std::string>(), testo);
        }
    }
}

TEST(Numeri, ReadBackAsTheSameDouble) {
    std::mt19937_64 caso(21);
    std::vector<double> numeri{0.0,
                               -0.0,
                               1.0,
                               0.1,
                               16.076800000000002,
                               1500.0,
                               1e22,
                               1e23,
                               9.5,
                               0.5,
                               5e-324,
                               2.2250738585072014e-308,
                               1.7976931348623157e308,
                               99999999999999999.0,
                               0.3};
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bit = caso();
        double x = 0;
        std::memcpy(&x, &bit, sizeof x);
        if (std::isfinite(x)) {
            numeri.push_back(x);
        }
    }
    for (const double numero : numeri) {
        sostra::capi::ScrittoreJson json;
        json.Numero(numero);
        const std::string& testo = json.Risultato();
        EXPECT_EQ(std::strtod(testo.c_str(), nullptr), numero) << testo;
        EXPECT_EQ(std::signbit(Leggi(testo).get<double>()), std::signbit(numero)) << testo;
    }
    sostra::capi::ScrittoreJson esempio;
    esempio.Lista().Numero(1500).Numero(0.5).Numero(1.0 / 3).Numero(
        std::numeric_limits<double>::infinity());
    EXPECT_EQ(esempio.FineLista().Risultato(), "[1.5e+03,5e-01,3.3333333333333331e-01,null]");
}

// --- CSV --------------------------------------------------------------------------------

struct Csv {
    const char* nome;
    std::string ingresso;
    const char* progetta;  // "" or the tool's --progetta
};

void PrintTo(const Csv& c, std::ostream* os) {
    *os << c.nome;
}

struct Lavoro {  // NOLINT(bugprone-exception-escape): a test's own value
    std::string uscita;
    Json esito;
};

// The CSV through the C interface in pieces of `pezzo` bytes (0: whole), after a first reading
// of the same pieces for the encoding alone when `rileva_prima`, as the page reads a file.
Lavoro ViaCapi(const Csv& csv, std::size_t pezzo, bool rileva_prima) {
    const std::string richiesta = Richiesta({",", ".", "", csv.progetta});
    const std::uint32_t h =
        sostra_csv_apri(Byte(richiesta), static_cast<std::uint32_t>(richiesta.size()));
    EXPECT_NE(h, 0U);
    Lavoro lavoro;
    const auto prendi = [&lavoro, h] {
        lavoro.uscita.append(reinterpret_cast<const char*>(sostra_csv_uscita(h)),
                             sostra_csv_uscita_lunghezza(h));
        sostra_csv_svuota(h);
    };
    const auto lunghezza = [pezzo](std::string_view resto) {
        return pezzo == 0 ? resto.size() : std::min(pezzo, resto.size());
    };
    for (std::string_view resto = csv.ingresso; rileva_prima && !resto.empty();) {
        const std::size_t n = lunghezza(resto);
        const bool decisa = sostra_csv_rileva(h, Byte(std::string(resto.substr(0, n))),
                                              static_cast<std::uint32_t>(n)) == 1;
        resto.remove_prefix(n);
        if (decisa) {
            break;
        }
    }
    std::string_view resto = csv.ingresso;
    bool avanti = true;
    while (avanti && !resto.empty()) {
        const std::size_t n = lunghezza(resto);
        avanti = sostra_csv_alimenta(h, Byte(std::string(resto.substr(0, n))),
                                     static_cast<std::uint32_t>(n)) == 1;
        resto.remove_prefix(n);
        prendi();
    }
    if (avanti) {
        sostra_csv_fine(h);
    }
    prendi();
    lavoro.esito = Leggi(Risposta(sostra_csv_esito(h)));
    sostra_csv_chiudi(h);
    return lavoro;
}

struct Strumento {
    int codice;
    std::string uscita;
    std::string ultima_riga_errori;
    std::string avviso_codifica;  // what it says of the encoding it found, after the input's name
};

std::string LeggiFile(const std::filesystem::path& percorso) {
    std::ifstream file(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// sostra2000-verifica itself, in an Italian locale, on the same bytes.
Strumento ViaStrumento(const Csv& csv) {
    const auto cartella =
        std::filesystem::temp_directory_path() / ("sostra-capi-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(cartella);
    std::ofstream(cartella / "in.csv", std::ios::binary) << csv.ingresso;
    std::string comando = std::string(SOSTRA_VERIFICA) + " --locale it_IT.UTF-8";
    if (*csv.progetta != '\0') {
        comando += std::string(" --progetta ") + csv.progetta;
    }
    comando += " < '" + (cartella / "in.csv").string() + "' > '" + (cartella / "out").string() +
               "' 2> '" + (cartella / "err").string() + "'";
    const int stato = std::system(comando.c_str());
    Strumento strumento{WEXITSTATUS(stato), LeggiFile(cartella / "out"), "", ""};
    std::istringstream errori(LeggiFile(cartella / "err"));
    for (std::string riga; std::getline(errori, riga);) {
        strumento.ultima_riga_errori = riga;
        if (const auto avviso = riga.find("non è in UTF-8"); avviso != std::string::npos) {
            strumento.avviso_codifica = riga.substr(avviso);
        }
    }
    std::filesystem::remove_all(cartella);
    return strumento;
}

class CsvAPezzi : public testing::TestWithParam<Csv> {};

TEST_P(CsvAPezzi, GivesTheBatchToolsBytesInAnyPieces) {
    const Strumento strumento = ViaStrumento(GetParam());
    for (const bool rileva_prima : {false, true}) {
        for (const std::size_t pezzo :
             {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{7}, std::size_t{64}}) {
            SCOPED_TRACE("pieces of " + std::to_string(pezzo) +
                         (rileva_prima ? ", encoding read first" : ""));
            const Lavoro lavoro = ViaCapi(GetParam(), pezzo, rileva_prima);
            EXPECT_EQ(lavoro.uscita, strumento.uscita);
            EXPECT_EQ(lavoro.esito["codice"], strumento.codice);
            EXPECT_EQ("sostra2000-verifica: " + lavoro.esito["riepilogo"].get<std::string>(),
                      strumento.ultima_riga_errori);
            EXPECT_EQ(lavoro.esito["avviso"].get<std::string>(), strumento.avviso_codifica);
        }
    }
}

const std::string kIntestazione =
    "Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;Note\n";

INSTANTIATE_TEST_SUITE_P(
    File, CsvAPezzi,
    testing::Values(
        Csv{"Verified", kIntestazione + "P1;30;50;Rbk 250;8;16;Feb44K;100;piano terra\n", ""},
        Csv{"MixedRows",
            kIntestazione + "P1;30;50;Rbk 250;8;16;Feb44K;100;\"a;b\"\r\nP2;30;50;Rbk 250;8;16;"
                            "Feb44K;120;città\nP4;30;50;Rbk 250;8;16;Feb44K;;\n",
            ""},
        Csv{"ByteOrderMark", "\xEF\xBB\xBF" + kIntestazione + "P1;30;50;Rbk 250;8;16;Feb44K;100;\n",
            ""},
        Csv{"Windows1252", kIntestazione + "P1;30;50;Rbk 250;8;16;Feb44K;100;citt\xE0\n", ""},
        Csv{"Windows1252Late",
            kIntestazione + std::string(200, ' ') + "\nP1;30;50;Rbk 250;8;16;Feb44K;1,5;\xE8\n",
            ""},
        Csv{"Utf16",
            std::string("\xFF\xFE"
                        "A\0B\0",
                        6),
            ""},
        Csv{"Empty", "", ""},
        Csv{"OpenQuote", kIntestazione + "P1;30;50;Rbk 250;8;16;Feb44K;100;\"aperta\n", ""},
        Csv{"CommaHeaderNoEnd",
            "AltzSez,BaseSez,Rbk,NumFer,DiaFer,Ferri,SforzNorm\n"
            "30,50,Rbk 250,8,16,Feb44K,\"100,5\"",
            ""},
        Csv{"DesignBars", kIntestazione + "P2;30;50;Rbk 250;;16;Feb44K;120;\n", "ferri"},
        Csv{"DesignSide", kIntestazione + "P3;;;Rbk 250;8;16;Feb44K;120;\n", "lato"}),
    [](const testing::TestParamInfo<Csv>& info) { return std::string(info.param.nome); });

TEST(CsvApri, RefusesAnUnknownSeparatorOrDesign) {
    for (const auto& campi :
         {std::vector<std::string>{",", ".", "|", ""},
          std::vector<std::string>{",", ".", "", "base"}, std::vector<std::string>{",", ".", ""}}) {
        const std::string richiesta = Richiesta(campi);
        EXPECT_EQ(sostra_csv_apri(Byte(richiesta), static_cast<std::uint32_t>(richiesta.size())),
                  0U);
    }
    EXPECT_EQ(sostra_csv_alimenta(0, nullptr, 0), 0U);
    EXPECT_EQ(Leggi(Risposta(sostra_csv_esito(12345)))["ok"], false);
}

}  // namespace
