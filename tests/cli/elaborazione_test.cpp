// The batch pipeline: the window's figures and messages bit for bit, one output row for every
// input row, and a table of hostile files, each with its row's error or its exit status.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "memoria.hpp"
#include "verifica_riga.hpp"

namespace {

using namespace sostra::cli;
using namespace sostra::cli::prova;
using sostra::DatiPilastro;
using sostra::EsitoVerifica;
using sostra::Separatori;

// The worked example row, with the input columns in kIntestazione's order.
const std::string kEsempio = "30;50;Rbk 250;8;16;Feb44K;100";
// Its results: 8 bars of 16 give 16,08. 30 × 50 gives 1.500,00. 100000 / (1500 + 15 × 16.0768)
// gives 57,43, and 15 times that gives 861,50. Then comes Esito VERIFICATO, and the last field,
// Messaggio, is empty.
const std::string kEsempioRisultati =
    "16,08;1.500,00;2.200,00;59,50;861,50;57,43;OK - Il Cls è Verificato;"
    "OK - Il Ferro dell'Armatura è Verificato;VERIFICATO;";
// An error row's result columns: eight empty figures and verdicts, then ERRORE, with the message
// following the final separator.
const std::string kVuoti = ";;;;;;;;;ERRORE;";

// --- the window's texts ---------------------------------------------------------------------

struct Esempio {
    const char* nome;
    DatiPilastro dati;
    Separatori sep;
    // Index 8 is the Esito column's text.
    std::vector<std::string> testi;  // the eight texts the window shows, then Esito
};

void PrintTo(const Esempio& e, std::ostream* os) {
    *os << e.nome;
}

class ComeLaFinestra : public testing::TestWithParam<Esempio> {};

// The texts of tests/core/verifica_pilastro_test.cpp and of the two worked examples,
// through a whole run of the tool, and through VerificaPilastro itself.
TEST_P(ComeLaFinestra, SameTextsBitForBit) {
    const Esempio& e = GetParam();
    const DatiPilastro& d = e.dati;
    // The field separator is never the decimal one: ";" goes with decimal commas, "," with decimal
    // points.
    const char sep = e.sep.decimale == "," ? ';' : ',';
    Memoria memoria;
    ScrittoreCsv scrittore(memoria, sep, "\n");
    for (const char* nome :
         {"Nome", "AltzSez", "BaseSez", "Rbk", "NumFer", "DiaFer", "Ferri", "SforzNorm"}) {
        scrittore.Campo(nome);
    }
    scrittore.FineRiga();
    for (const std::string* campo :
         {&d.AltzSez, &d.BaseSez, &d.Rbk, &d.NumFer, &d.DiaFer, &d.Ferri, &d.SforzNorm}) {
        // A Nome column is written before AltzSez, so the eight input columns take indices 0 to 7
        // and the results start at index 8.
        if (campo == &d.AltzSez) {
            scrittore.Campo(e.nome);
        }
        scrittore.Campo(*campo);
    }
    scrittore.FineRiga();
    ASSERT_TRUE(scrittore.Scarica());
    const Risultato r = Elabora(memoria.testo, e.sep);
    const auto righe = Record(r.uscita, sep);
    ASSERT_EQ(righe.size(), 2U) << r.uscita << r.guasto;
    // The eight result texts and Esito; Messaggio, at index 17, is left out.
    const std::vector<std::string> testi(righe[1].begin() + 8, righe[1].begin() + 17);
    EXPECT_EQ(testi, e.testi);

    // The same data through the core directly must give the same eight texts as the tool.
    const auto finestra = sostra::VerificaPilastro(d, e.sep);
    ASSERT_TRUE(std::holds_alternative<EsitoVerifica>(finestra));
    const auto& v = std::get<EsitoVerifica>(finestra);
    EXPECT_EQ(std::vector<std::string>(testi.begin(), testi.begin() + 8),
              (std::vector<std::string>{v.AreaFer, v.AreaCls, v.TensAmFer, v.TensAmCls, v.TensEfFer,
                                        v.TensEfCls, v.VerCls, v.VerFer}));
}

constexpr const char* kClsOk = "OK - Il Cls è Verificato";
constexpr const char* kClsNo = "ATTENZIONE! - Il Cls NON è Verificato";
constexpr const char* kFerOk = "OK - Il Ferro dell'Armatura è Verificato";
constexpr const char* kFerNo = "ATTENZIONE! - Il Ferro dell'Armatura NON è Verificato";

// SteelTie's steel stress, 35768 / 447.1 × 15 = 1200, equals its allowed 1200 and is verified.
// UnroundedComparison prints 59,50 for both stresses yet is not verified, so the verdict comes
// from the unrounded values.
INSTANTIATE_TEST_SUITE_P(
    Esempi, ComeLaFinestra,
    testing::Values(Esempio{"WorkedExample",
                            {"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"},
                            kItaliano,
                            {"16,08", "1.500,00", "2.200,00", "59,50", "861,50", "57,43", kClsOk,
                             kFerOk, "VERIFICATO"}},
                    Esempio{"WorkedExampleHigherForce",
                            {"30", "50", "Rbk 250", "8", "16", "Feb44K", "120"},
                            kItaliano,
                            {"16,08", "1.500,00", "2.200,00", "59,50", "1.033,80", "68,92", kClsNo,
                             kFerOk, "NON VERIFICATO"}},
                    Esempio{"WorkedExampleEnglish",
                            {"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"},
                            kInglese,
                            {"16.08", "1,500.00", "2,200.00", "59.50", "861.50", "57.43", kClsOk,
                             kFerOk, "VERIFICATO"}},
                    Esempio{"SteelTie",
                            {"20", "20", "Rbk 400", "4", "10", "Feb22K", "35,768"},
                            kItaliano,
                            {"3,14", "400,00", "1.200,00", "85,75", "1.200,00", "80,00", kClsOk,
                             kFerOk, "VERIFICATO"}},
                    Esempio{"UnroundedComparison",
                            {"20", "20", "Rbk 250", "4", "10", "Feb32K", "26,60245"},
                            kItaliano,
                            {"3,14", "400,00", "1.600,00", "59,50", "892,50", "59,50", kClsNo,
                             kFerOk, "NON VERIFICATO"}},
                    Esempio{"SteelNotVerified",
                            {"30", "30", "Rbk 300", "4", "12", "Feb22K", "250"},
                            kItaliano,
                            {"4,52", "900,00", "1.200,00", "68,25", "3.874,67", "258,31", kClsNo,
                             kFerNo, "NON VERIFICATO"}},
                    Esempio{"GroupedThousands",
                            {"30", "50", "Rbk 250", "8", "16", "Feb44K", "1.200"},
                            kItaliano,
                            {"16,08", "1.500,00", "2.200,00", "59,50", "10.337,98", "689,20",
                             kClsNo, kFerNo, "NON VERIFICATO"}}),
    [](const testing::TestParamInfo<Esempio>& info) { return std::string(info.param.nome); });

// --- one row through the checks and the verification ------------------------------------------

TEST(VerificaRiga, EmptyFieldGivesTheWindowsMessage) {
    // Several fields are empty, and the message names BaseSez, the first empty one after the
    // filled AltzSez.
    const EsitoRiga esito = VerificaRiga({"30", "", "Rbk", "", "", "Tipo Fe", ""}, kItaliano);
    EXPECT_EQ(esito.stato, Stato::Errore);
    EXPECT_EQ(esito.messaggio, sostra::MessaggioCampoVuoto(sostra::Campo::BaseSez));
    EXPECT_EQ(esito.risultati.AreaFer, "");
    EXPECT_EQ(esito.risultati.VerFer, "");
}

// A number that is not one, and a column that cannot be built or is in tension: no verdict,
// the core's own message.
TEST(VerificaRiga, FailedVerificationGivesTheCoresMessage) {
    for (const DatiPilastro& dati : {
             // Each row has one bad input: a unit after the number, a negative side, a fractional
             // bar count, a negative diameter, a negative force.
             DatiPilastro{"30 cm", "50", "Rbk 250", "8", "16", "Feb44K", "100"},
             DatiPilastro{"-30", "50", "Rbk 250", "8", "16", "Feb44K", "100"},
             DatiPilastro{"30", "50", "Rbk 250", "8,5", "16", "Feb44K", "100"},
             DatiPilastro{"30", "50", "Rbk 250", "8", "-16", "Feb44K", "100"},
             DatiPilastro{"30", "50", "Rbk 250", "8", "16", "Feb44K", "-100"},
         }) {
        const EsitoRiga esito = VerificaRiga(dati, kItaliano);
        EXPECT_EQ(esito.stato, Stato::Errore);
        EXPECT_EQ(
            esito.messaggio,
            std::get<sostra::ErroreVerifica>(sostra::VerificaPilastro(dati, kItaliano)).messaggio);
        EXPECT_EQ(esito.risultati.VerCls, "");
        EXPECT_EQ(esito.risultati.VerFer, "");
    }
}

TEST(VerificaRiga, ThousandsSeparatorsOutOfPlace) {
    struct Caso {
        const char* testo;
        const Separatori& sep;
        bool in_gruppi;
    };
    // "1.5000" fails because its group is not three digits. "2.5" passes in English, where "." is
    // the decimal separator.
    for (const Caso& c :
         {Caso{"30", kItaliano, true}, Caso{"1.500", kItaliano, true},
          Caso{"12.345.678,5", kItaliano, true}, Caso{" -1.234 ", kItaliano, true},
          Caso{"1.5e3", kItaliano, false}, Caso{"30.5", kItaliano, false},
          Caso{"0.5", kItaliano, false}, Caso{".5", kItaliano, false}, Caso{"5.", kItaliano, false},
          Caso{"1.5000", kItaliano, false}, Caso{"1234.567", kItaliano, false},
          Caso{"1..500", kItaliano, false}, Caso{"2,5", kInglese, false},
          Caso{"1,500.25", kInglese, true}, Caso{"2.5", kInglese, true}}) {
        EXPECT_EQ(MigliaiaInGruppiDiTre(c.testo, c.sep), c.in_gruppi) << c.testo;
    }
    // In Italian "2.5" has a lone "." in a bad place, so the row gets the separators message and
    // not the core's.
    const EsitoRiga esito =
        VerificaRiga({"30", "50", "Rbk 250", "8", "16", "Feb44K", "2.5"}, kItaliano);
    EXPECT_EQ(esito.stato, Stato::Errore);
    EXPECT_EQ(esito.messaggio, MessaggioSeparatori(sostra::Campo::SforzNorm, kItaliano));
    EXPECT_EQ(esito.messaggio,
              "Il valore inserito per lo Sforzo Normale ha il separatore delle migliaia «.» "
              "fuori posto: i decimali si scrivono con «,»");
}

// --- hostile files ----------------------------------------------------------------------------

struct Ostile {
    const char* nome;
    std::string ingresso;
    int codice;
    // Compared whole in every case, so an empty string means no output at all.
    std::string uscita;    // the whole output, when checked
    // Empty by default, and find of an empty string always succeeds, so such cases only require
    // that no fault is reported.
    std::string guasto{};  // a piece of the fault's message
    Separatori sep = kItaliano;
};

void PrintTo(const Ostile& o, std::ostream* os) {
    *os << o.nome;
}

class FileOstili : public testing::TestWithParam<Ostile> {};

TEST_P(FileOstili, RowErrorOrExitStatusNeverACrashOrALostRow) {
    const Ostile& o = GetParam();
    // The same input is run with three piece sizes passed to Elabora, and each run must give the
    // same code, output and fault.
    for (const std::size_t pezzo : {std::size_t{0}, std::size_t{1}, std::size_t{4}}) {
        const Risultato r = Elabora(o.ingresso, o.sep, pezzo);
        EXPECT_EQ(r.codice, o.codice) << r.guasto;
        EXPECT_EQ(r.uscita, o.uscita);
        EXPECT_NE(r.guasto.find(o.guasto), std::string::npos) << r.guasto;
        // A fault message goes with exactly the codes from 64 up: 0, 1 and 2 judge rows, while 65
        // stops the run.
        EXPECT_EQ(r.guasto.empty(), o.codice < 64) << r.guasto;
    }
}

// The input header alone, with a line end.
const std::string H = kIntestazione + "\n";

// The output header: the input header with the result columns appended.
const std::string HU = kIntestazione + ";" + kRisultati + "\n";

// Rows before a fatal fault are still written. Extra fields follow the message, and short rows are
// padded with empty fields. A header with no line end, or lone "\r" line ends, comes out with
// "\r\n". A NUL or invalid UTF-8 passes through other columns untouched, but in an input field it
// gives an error.
INSTANTIATE_TEST_SUITE_P(
    Tabella, FileOstili,
    testing::Values(
        Ostile{"EmptyFile", "", 65, "", "riga 1: il file è vuoto"},
        Ostile{"OnlyLineEnds", "\r\n\n", 65, "", "il file è vuoto"},
        Ostile{"OnlyByteOrderMark", "\xEF\xBB\xBF", 65, "", "il file è vuoto"},
        Ostile{"HeaderOnly", H, 0, HU},
        Ostile{"HeaderOnlyWithoutLineEnd", kIntestazione, 0,
               kIntestazione + ";" + kRisultati + "\r\n"},
        Ostile{"MissingColumn", "AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri\n1;2;3;4;5;6\n", 65, "",
               "riga 1: manca la colonna SforzNorm (campi separati da \";\")"},
        Ostile{"MissingColumns", "Nome;Note\nP1;x\n", 65, "",
               "mancano le colonne AltzSez, BaseSez, Rbk, NumFer, DiaFer, Ferri, SforzNorm"},
        Ostile{"DuplicateColumn", kIntestazione + "; altzsez\n" + kEsempio + ";30\n", 65, "",
               "riga 1: l'intestazione ha due colonne AltzSez (la 1ª e la 8ª)"},
        Ostile{"DuplicateResultColumn", kIntestazione + ";Esito;ESITO\n", 65, "",
               "due colonne Esito"},
        Ostile{"DuplicatePassThroughColumnsAreFine",
               "Note;" + kIntestazione + ";Note\nA;" + kEsempio + ";B\n", 0,
               "Note;" + kIntestazione + ";Note;" + kRisultati + "\nA;" + kEsempio + ";B;" +
                   kEsempioRisultati + "\n"},
        Ostile{"ExtraAndShortRows", H + kEsempio + ";x;y\n30;50\n" + kEsempio + "\n", 2,
               HU + kEsempio + kVuoti + "La riga ha 2 campi in più dell'intestazione;x;y\n" +
                   "30;50;;;;;" + kVuoti + "La riga ha 5 campi in meno dell'intestazione\n" +
                   kEsempio + ";" + kEsempioRisultati + "\n"},
        Ostile{"UnterminatedQuote", H + kEsempio + "\n\"30;50\n", 65,
               HU + kEsempio + ";" + kEsempioRisultati + "\n",
               "riga 3: virgolette aperte e mai chiuse"},
        Ostile{"StrayQuote", H + kEsempio + "\n\n30\";50\n", 65,
               HU + kEsempio + ";" + kEsempioRisultati + "\n", "riga 4: virgolette fuori posto"},
        Ostile{
            "NulInPassThroughColumn",
            "Nota;" + H.substr(0, H.size() - 1) + "\n" + std::string("a\0b;", 4) + kEsempio + "\n",
            0,
            "Nota;" + kIntestazione + ";" + kRisultati + "\n" + std::string("a\0b;", 4) + kEsempio +
                ";" + kEsempioRisultati + "\n"},
        Ostile{"NulInInputField", H + std::string("30\0;50;Rbk 250;8;16;Feb44K;100\n", 31), 2,
               HU + std::string("30\0;50;Rbk 250;8;16;Feb44K;100", 30) + kVuoti +
                   "Il valore inserito per l'Altezza della Sezione non è un numero valido\n"},
        Ostile{"InvalidUtf8InInputField", H + kEsempio + "\n30;50;Rbk 250;8;16;Feb\xe8;100\n", 65,
               HU + kEsempio + ";" + kEsempioRisultati + "\n",
               "riga 3: il campo Ferri non è testo UTF-8"},
        Ostile{"InvalidUtf8InPassThroughColumn", "Nota;" + H + "\xe8;" + kEsempio + "\n", 0,
               "Nota;" + HU + "\xe8;" + kEsempio + ";" + kEsempioRisultati + "\n"},
        Ostile{"CrOnlyLineEnds", kIntestazione + "\r" + kEsempio + "\r", 0,
               kIntestazione + ";" + kRisultati + "\r\n" + kEsempio + ";" + kEsempioRisultati +
                   "\r\n"},
        Ostile{"WindowsLineEnds", kIntestazione + "\r\n" + kEsempio + "\r\n", 0,
               kIntestazione + ";" + kRisultati + "\r\n" + kEsempio + ";" + kEsempioRisultati +
                   "\r\n"},
        Ostile{"ByteOrderMark", "\xEF\xBB\xBF" + H + kEsempio + "\n", 0,
               "\xEF\xBB\xBF" + HU + kEsempio + ";" + kEsempioRisultati + "\n"},
        Ostile{"Utf16",
               std::string("\xFF\xFE"
                           "A\0l\0",
                           6),
               65, "", "riga 1: il file è in UTF-16"},
        Ostile{"EnglishDecimalInItalianLocale", H + "30.5;50;Rbk 250;8;16;Feb44K;100\n", 2,
               HU + "30.5;50;Rbk 250;8;16;Feb44K;100" + kVuoti +
                   "Il valore inserito per l'Altezza della Sezione ha il separatore delle migliaia "
                   "«.» fuori posto: i decimali si scrivono con «,»\n"},
        Ostile{"ItalianDecimalInEnglishLocale",
               "AltzSez,BaseSez,Rbk,NumFer,DiaFer,Ferri,SforzNorm\n"
               "30,50,Rbk 250,8,16,Feb44K,\"99,5\"\n",
               2,
               "AltzSez,BaseSez,Rbk,NumFer,DiaFer,Ferri,SforzNorm,AreaFer,AreaCls,TensAmFer,"
               "TensAmCls,TensEfFer,TensEfCls,VerCls,VerFer,Esito,Messaggio\n30,50,Rbk 250,8,16,"
               "Feb44K,\"99,5\",,,,,,,,,ERRORE,\"Il valore inserito per lo Sforzo Normale ha il "
               "separatore delle migliaia «,» fuori posto: i decimali si scrivono con «.»\"\n",
               "", kInglese},
        Ostile{"EmptyLinesAreSkipped", "\n" + H + "\n\n" + kEsempio + "\n\n", 0,
               HU + kEsempio + ";" + kEsempioRisultati + "\n"},
        Ostile{
            "UnknownLabelsAndPrompts",
            H + "30;50;Rbk;8;16;Feb44K;100\n30;50;Rbk 350;8;16;"
                "Feb44K;100\n",
            2,
            HU + "30;50;Rbk;8;16;Feb44K;100" + kVuoti +
                "Stabilire la Resistenza Caratteristica del Cls (RBK)\n30;50;Rbk 350;8;16;Feb44K;"
                "100" +
                kVuoti + "Classe del Cls non prevista: sceglierla dall'elenco\n"}),
    [](const testing::TestParamInfo<Ostile>& info) { return std::string(info.param.nome); });

// --- the header, the separators and the result columns -------------------------------------------

TEST(Elaborazione, HeaderNamesInAnyOrderCaseAndBlanks) {
    // Header names match regardless of case and of surrounding blanks or tabs, in any order. The
    // output header keeps them as written.
    const Risultato r = Elabora(
        "Note; sforznorm ;FERRI;diafer;NumFer;rbk;basesez;\tALTZSEZ\nx;100;Feb44K;16;8;Rbk 250;"
        "50;30\n");
    EXPECT_EQ(r.codice, 0) << r.guasto;
    EXPECT_EQ(r.uscita, "Note; sforznorm ;FERRI;diafer;NumFer;rbk;basesez;\tALTZSEZ;" + kRisultati +
                            "\nx;100;Feb44K;16;8;Rbk 250;50;30;" + kEsempioRisultati + "\n");
}

// A header one field past the reader's limit, with each separator: the reading stops on that
// limit, not on columns that the separator's guess would miss.
TEST(Elaborazione, HeaderOverTheFieldLimitNamesTheLimit) {
    for (const char separatore : {';', ',', '\t'}) {
        std::string ingresso = kIntestazione;
        std::replace(ingresso.begin(), ingresso.end(), ';', separatore);
        // With the seven input columns this makes 16385 fields, one past the limit of 16384.
        for (int campo = 7; campo < 16385; ++campo) {
            ingresso += separatore;
            ingresso += 'x';
        }
        ingresso += "\n" + kEsempio + "\n";
        const Risultato r = Elabora(ingresso);
        EXPECT_EQ(r.codice, 65);
        EXPECT_EQ(r.uscita, "");
        EXPECT_EQ(r.guasto, "riga 1: la riga supera il limite di 16384 campi") << separatore;
    }
}

TEST(Elaborazione, SeparatorFoundInTheHeader) {
    // The separator is guessed from the header as ",". The quoted "P1;a" stays one field, and
    // "1.500,00" must be quoted because it contains a comma.
    const std::string virgole =
        "Nome,AltzSez,BaseSez,Rbk,NumFer,DiaFer,Ferri,SforzNorm\n\"P1;a\",30,50,Rbk 250,8,16,"
        "Feb44K,100\n";
    const Risultato r = Elabora(virgole);
    EXPECT_EQ(r.codice, 0) << r.guasto;
    EXPECT_EQ(Record(r.uscita, ',')[1][0], "P1;a");
    EXPECT_EQ(Record(r.uscita, ',')[1][9], "1.500,00");
    EXPECT_NE(r.uscita.find(",\"1.500,00\","), std::string::npos) << r.uscita;

    std::string tab = virgole;
    std::replace(tab.begin(), tab.end(), ',', '\t');
    const Risultato t = Elabora(tab);
    EXPECT_EQ(t.codice, 0) << t.guasto;
    // Eight input columns plus ten result columns: eight figures and verdicts, Esito and
    // Messaggio.
    EXPECT_EQ(Record(t.uscita, '\t')[1].size(), 18U);

    // Asked for: a header with another separator then misses its columns.
    const Risultato chiesto = Elabora(virgole, kItaliano, 0, ';');
    // A forced ";" reads the comma header as one field, so every input column is missing.
    EXPECT_EQ(chiesto.codice, 65);
    EXPECT_NE(chiesto.guasto.find("campi separati da \";\""), std::string::npos);
}

TEST(Elaborazione, ResultColumnsReplacedInTheirPlace) {
    // Existing Esito and Messaggio columns are overwritten where they stand, with Messaggio
    // emptied. The missing result columns are appended after Note.
    const Risultato r =
        Elabora("Esito;" + kIntestazione + ";Messaggio;Note\nvecchio;" + kEsempio + ";vecchio;n\n");
    EXPECT_EQ(r.codice, 0) << r.guasto;
    EXPECT_EQ(r.uscita,
              "Esito;" + kIntestazione +
                  ";Messaggio;Note;AreaFer;AreaCls;TensAmFer;TensAmCls;TensEfFer;TensEfCls;"
                  "VerCls;VerFer\nVERIFICATO;" +
                  kEsempio +
                  ";;n;16,08;1.500,00;2.200,00;59,50;861,50;57,43;OK - Il Cls è Verificato;"
                  "OK - Il Ferro dell'Armatura è Verificato\n");
}

TEST(Elaborazione, OwnOutputReadAgainGivesTheSameOutput) {
    // The first input has a BOM, CRLF endings, an all-empty row, a quoted ";" and a value with a
    // unit. The second is comma-separated with lone CR endings and a newline inside a quoted
    // field.
    const std::vector<std::string> ingressi{
        "\xEF\xBB\xBFNome;" + kIntestazione + "\r\nP1;" + kEsempio + "\r\nP2;;;;;;;\r\n\"P;3\";" +
            "30;50;Rbk 250;8;16;Feb44K;120\r\nP4;30,5 cm;50;Rbk 250;8;16;Feb44K;1\r\n",
        "Nome," + std::string("AltzSez,BaseSez,Rbk,NumFer,DiaFer,Ferri,SforzNorm\r") +
            "\"P\n1\",30,50,Rbk 250,8,16,Feb44K,\"100,5\"\r",
    };
    for (const std::string& ingresso : ingressi) {
        const Risultato prima = Elabora(ingresso);
        // The output read again must come out unchanged: same text, same code, same row count.
        const Risultato seconda = Elabora(prima.uscita);
        EXPECT_EQ(seconda.uscita, prima.uscita);
        EXPECT_EQ(seconda.codice, prima.codice);
        EXPECT_EQ(seconda.conti.righe, prima.conti.righe);
    }
}

TEST(Elaborazione, ExitStatusAndCounts) {
    const std::string verificata = kEsempio + "\n";
    const std::string non_verificata = "30;50;Rbk 250;8;16;Feb44K;120\n";
    const std::string in_errore = "30;50;Rbk 250;8;16;Feb44K;\n";
    EXPECT_EQ(Elabora(H + verificata + verificata).codice, 0);
    // Exit status 1 marks a row that is not verified.
    EXPECT_EQ(Elabora(H + verificata + non_verificata).codice, 1);
    const Risultato r = Elabora(H + in_errore + non_verificata + verificata + verificata);
    // An error row makes the status 2, even with unverified rows present.
    EXPECT_EQ(r.codice, 2);
    EXPECT_EQ(r.conti.righe, 4U);
    EXPECT_EQ(r.conti.verificate, 2U);
    EXPECT_EQ(r.conti.non_verificate, 1U);
    EXPECT_EQ(r.conti.in_errore, 1U);
    EXPECT_EQ(Riepilogo(r.conti), "righe 4: verificate 2, non verificate 1, in errore 1");
}

TEST(Elaborazione, WriteFailureIs74) {
    Memoria memoria;
    // With writes failing, 5000 rows make sure a write is tried, and either Alimenta or Fine must
    // report it.
    memoria.guasta = true;
    Elaborazione elaborazione({kItaliano, std::nullopt}, memoria);
    std::string righe = H;
    for (int i = 0; i < 5000; ++i) {
        righe += kEsempio + "\n";
    }
    bool avanti = elaborazione.Alimenta(righe);
    if (avanti) {
        avanti = elaborazione.Fine();
    }
    EXPECT_FALSE(avanti);
    EXPECT_EQ(elaborazione.Codice(), 74);
}

// Peak resident set size, reported by Linux in KiB. Differences measure how much the peak grew.
long PiccoKiB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

TEST(Elaborazione, FieldOf100MBStreamedStopsWith65AndBoundedMemory) {
    // The field is made a block at a time and never held whole: the work stops at the
    // reader's limit, with the rows before it written.
    Memoria memoria;
    Elaborazione elaborazione({kItaliano, std::nullopt}, memoria);
    const long prima = PiccoKiB();
    // Row a is complete. The third row opens a quoted field that never closes.
    ASSERT_TRUE(elaborazione.Alimenta("Note;" + H + "a;" + kEsempio + "\n\"b"));
    const std::string blocco(std::size_t{1} << 16, 'x');
    std::size_t dati = 0;
    // 64 KiB blocks go in until 100 MiB or until Alimenta refuses more.
    while (dati < std::size_t{100} << 20 && elaborazione.Alimenta(blocco)) {
        dati += blocco.size();
    }
    // Stopping short of 100 MiB shows the quoted field's 4 MiB limit was hit.
    EXPECT_LT(dati, std::size_t{100} << 20);
    EXPECT_EQ(elaborazione.Codice(), 65);
    EXPECT_NE(
        elaborazione.Guasto().find("riga 3: un campo tra virgolette supera il limite di 4 MiB"),
        std::string::npos)
        << elaborazione.Guasto();
    // Only row a was counted and written, after the header.
    EXPECT_EQ(elaborazione.Conti().righe, 1U);
    EXPECT_EQ(Record(memoria.testo, ';').size(), 2U);
    // The peak grew by less than 64 MiB, so the field was never held whole.
    EXPECT_LT(PiccoKiB() - prima, 64 * 1024);
}

TEST(Elaborazione, LongPassThroughFieldGoesThroughUntouched) {
    // A 3 MiB pass-through field, fed 64 KiB at a time, must come out byte for byte.
    const std::string nota(3 << 20, 'n');
    const Risultato r = Elabora("Nota;" + H + nota + ";" + kEsempio + "\n", kItaliano, 1 << 16);
    EXPECT_EQ(r.codice, 0) << r.guasto;
    EXPECT_EQ(r.uscita, "Nota;" + HU + nota + ";" + kEsempio + ";" + kEsempioRisultati + "\n");
}

}  // namespace
