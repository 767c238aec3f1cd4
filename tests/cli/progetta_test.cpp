// The pipeline under --progetta: a row that leaves the unknown empty gets the core's proposal in
// its column, the check of the proposal in its results and the proposal in Messaggio; any other
// row is checked as it is, and a row the design cannot answer is in error with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "memoria.hpp"
#include "progetta_riga.hpp"

namespace {

using namespace sostra::cli;
using namespace sostra::cli::prova;
using sostra::DatiPilastro;
using sostra::EsitoVerifica;
using sostra::Incognita;
using sostra::Separatori;

const std::string kVerificato =
    "OK - Il Cls è Verificato;OK - Il Ferro dell'Armatura è Verificato;VERIFICATO;";
const std::string kVuoti = ";;;;;;;;;ERRORE;";

struct Caso {
    const char* nome;
    std::optional<Incognita> progetta;
    std::string riga;    // the seven inputs
    std::string uscita;  // the whole output row
    const Separatori* sep = &kItaliano;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class Progetta : public testing::TestWithParam<Caso> {};

// The output row in full; and for a row with a verdict, its eight results are those of
// VerificaPilastro over the inputs the row now holds, the proposal among them.
TEST_P(Progetta, RowAsTheDesignAndTheCheckLeaveIt) {
    const Caso& c = GetParam();
    const char separatore = c.sep == &kItaliano ? ';' : ',';
    std::string intestazione = kIntestazione + ";" + kRisultati;
    std::replace(intestazione.begin(), intestazione.end(), ';', separatore);
    const std::string ingresso =
        intestazione.substr(0, kIntestazione.size()) + "\n" + c.riga + "\n";
    const Risultato r = Elabora(ingresso, *c.sep, 0, std::nullopt, c.progetta);
    EXPECT_EQ(r.uscita, intestazione + "\n" + c.uscita + "\n") << r.guasto;

    const auto righe = Record(r.uscita, separatore);
    ASSERT_EQ(righe.size(), 2U);
    const auto& campi = righe[1];
    ASSERT_EQ(campi.size(), 17U);
    if (campi[15] == "ERRORE") {
        EXPECT_EQ(r.codice, 2);
        return;
    }
    const DatiPilastro dati{campi[0], campi[1], campi[2], campi[3], campi[4], campi[5], campi[6]};
    const auto verifica = sostra::VerificaPilastro(dati, *c.sep);
    ASSERT_TRUE(std::holds_alternative<EsitoVerifica>(verifica));
    const auto& v = std::get<EsitoVerifica>(verifica);
    EXPECT_EQ(std::vector<std::string>(campi.begin() + 7, campi.begin() + 15),
              (std::vector<std::string>{v.AreaFer, v.AreaCls, v.TensAmFer, v.TensAmCls, v.TensEfFer,
                                        v.TensEfCls, v.VerCls, v.VerFer}));
    EXPECT_EQ(r.codice, campi[15] == "VERIFICATO" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Righe, Progetta,
    testing::Values(
        // The worked section at 120 t: its 8 bars are not enough, the check confirms 18.
        Caso{"BarsAt120t", Incognita::NumFer, "30;50;Rbk 250;;16;Feb44K;120",
             "30;50;Rbk 250;18;16;Feb44K;120;36,17;1.500,00;2.200,00;59,50;881,23;58,75;" +
                 kVerificato +
                 "Numero di ferri proposto dal programma: 18 (rapporto d'armatura 2,41 %)"},
        Caso{"BarsAt100t", Incognita::NumFer, "30;50;Rbk 250;;16;Feb44K;100",
             "30;50;Rbk 250;6;16;Feb44K;100;12,06;1.500,00;2.200,00;59,50;892,40;59,49;" +
                 kVerificato +
                 "Numero di ferri proposto dal programma: 6 (rapporto d'armatura 0,80 %)"},
        Caso{"BarsAt120tEnglish", Incognita::NumFer, "30,50,Rbk 250,,16,Feb44K,120",
             "30,50,Rbk 250,18,16,Feb44K,120,36.17,\"1,500.00\",\"2,200.00\",59.50,881.23,58.75,"
             "OK - Il Cls è Verificato,OK - Il Ferro dell'Armatura è Verificato,VERIFICATO,"
             "Numero di ferri proposto dal programma: 18 (rapporto d'armatura 2.41 %)",
             &kInglese},
        // Empty as the check counts it: a field that reads as 0 is left to the design too.
        Caso{"ZeroBarsCountAsEmpty", Incognita::NumFer, "30;50;Rbk 250; 0 ;16;Feb44K;120",
             "30;50;Rbk 250;18;16;Feb44K;120;36,17;1.500,00;2.200,00;59,50;881,23;58,75;" +
                 kVerificato +
                 "Numero di ferri proposto dal programma: 18 (rapporto d'armatura 2,41 %)"},
        Caso{"HeightAt120t", Incognita::AltzSez, ";50;Rbk 250;8;16;Feb44K;120",
             "36;50;Rbk 250;8;16;Feb44K;120;16,08;1.800,00;2.200,00;59,50;881,85;58,79;" +
                 kVerificato +
                 "Altezza proposta dal programma: 36 cm (rapporto d'armatura 0,89 %)"},
        Caso{"SquareSideAt120t", Incognita::LatoQuadrato, ";;Rbk 250;8;16;Feb44K;120",
             "43;43;Rbk 250;8;16;Feb44K;120;16,08;1.849,00;2.200,00;59,50;861,18;57,41;" +
                 kVerificato + "Lato proposto dal programma: 43 cm (rapporto d'armatura 0,87 %)"},
        // Filled in: checked as it is, not verified, with no design.
        Caso{"FilledBarsLeftAsTheyAre", Incognita::NumFer, "30;50;Rbk 250;8;16;Feb44K;120",
             "30;50;Rbk 250;8;16;Feb44K;120;16,08;1.500,00;2.200,00;59,50;1.033,80;68,92;"
             "ATTENZIONE! - Il Cls NON è Verificato;OK - Il Ferro dell'Armatura è Verificato;"
             "NON VERIFICATO;"},
        Caso{"FilledHeightLeftAsItIs", Incognita::AltzSez, "30;50;Rbk 250;8;16;Feb44K;100",
             "30;50;Rbk 250;8;16;Feb44K;100;16,08;1.500,00;2.200,00;59,50;861,50;57,43;" +
                 kVerificato},
        // One side only is no square: the check's own message for the empty one.
        Caso{"OneSideOnlyIsNoSquare", Incognita::LatoQuadrato, "30;;Rbk 250;8;16;Feb44K;120",
             "30;;Rbk 250;8;16;Feb44K;120" + kVuoti +
                 "Inserire la Base della Sezione del Pilastro in cm"},
        Caso{"NoAnswer", Incognita::NumFer, "20;20;Rbk 250;;8;Feb44K;1000",
             "20;20;Rbk 250;;8;Feb44K;1000" + kVuoti +
                 "Nessun numero di ferri fino a 400 basta per questo Sforzo Normale: aumentare "
                 "la sezione o il diametro dei ferri"},
        Caso{"AnotherFieldEmpty", Incognita::NumFer, "30;50;Rbk 250;;16;Feb44K;",
             "30;50;Rbk 250;;16;Feb44K;" + kVuoti +
                 "Inserire il valore dello Sforzo Normale in Tonnellate"},
        Caso{"AnotherFieldRefused", Incognita::AltzSez, ";50;Rbk 250;8;-16;Feb44K;120",
             ";50;Rbk 250;8;-16;Feb44K;120" + kVuoti +
                 "Il Diametro dei Ferri d'Armatura deve essere maggiore di zero (in mm)"},
        // The proposal is checked as any row is: the other locale's decimal point is refused.
        Caso{"OtherLocalesDecimalPoint", Incognita::NumFer, "30.5;50;Rbk 250;;16;Feb44K;120",
             "30.5;50;Rbk 250;;16;Feb44K;120" + kVuoti +
                 "Il valore inserito per l'Altezza della Sezione ha il separatore delle migliaia "
                 "«.» fuori posto: i decimali si scrivono con «,»"},
        Caso{"WithoutTheOptionEmptyIsAnError", std::nullopt, "30;50;Rbk 250;;16;Feb44K;120",
             "30;50;Rbk 250;;16;Feb44K;120" + kVuoti + "Inserire il Numero di Ferri d'Armatura"}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// The proposal goes under its own columns wherever the header puts them, and no further: the
// next rows, one of them too short for the header, keep their own texts.
TEST(Progetta, ProposalInItsColumnsAndNoOtherRow) {
    const std::string ingresso =
        "Messaggio;Nota;ferri;diafer;numfer;SforzNorm;RBK;basesez;altzsez\n"
        "x;a;Feb44K;16;8;120;Rbk 250;;\n"
        "x;b;Feb44K;16;8;120\n"
        "x;c;Feb44K;16;8;100;Rbk 250;50;30\n";
    const Risultato r = Elabora(ingresso, kItaliano, 0, std::nullopt, Incognita::LatoQuadrato);
    EXPECT_EQ(
        r.uscita,
        "Messaggio;Nota;ferri;diafer;numfer;SforzNorm;RBK;basesez;altzsez;AreaFer;AreaCls;"
        "TensAmFer;TensAmCls;TensEfFer;TensEfCls;VerCls;VerFer;Esito\n"
        "Lato proposto dal programma: 43 cm (rapporto d'armatura 0,87 %);a;Feb44K;16;8;120;"
        "Rbk 250;43;43;16,08;1.849,00;2.200,00;59,50;861,18;57,41;" +
            kVerificato.substr(0, kVerificato.size() - 1) +
            "\n"
            "La riga ha 3 campi in meno dell'intestazione;b;Feb44K;16;8;120;;;;;;;;;;;;ERRORE\n"
            ";c;Feb44K;16;8;100;Rbk 250;50;30;16,08;1.500,00;2.200,00;59,50;861,50;57,43;" +
            kVerificato.substr(0, kVerificato.size() - 1) + "\n");
    // A designed row counts as verified.
    EXPECT_EQ(r.codice, 2);
    EXPECT_EQ(Riepilogo(r.conti), "righe 3: verificate 2, non verificate 0, in errore 1");
}

// A row loop keeps one EsitoRiga: a proposal must not outlive its row.
TEST(ProgettaRiga, ReusedResultForgetsTheProposal) {
    EsitoRiga esito;
    ProgettaRiga({"30", "50", "Rbk 250", "", "16", "Feb44K", "120"}, Incognita::NumFer, kItaliano,
                 esito);
    EXPECT_EQ(esito.stato, Stato::Verificato);
    EXPECT_EQ(esito.proposta, "18");
    ProgettaRiga({"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"}, Incognita::NumFer, kItaliano,
                 esito);
    EXPECT_EQ(esito.stato, Stato::Verificato);
    EXPECT_EQ(esito.proposta, "");
    EXPECT_EQ(esito.messaggio, "");
    ProgettaRiga({"30", "50", "Rbk 250", "", "16", "Feb44K", "120"}, Incognita::NumFer, kItaliano,
                 esito);
    ProgettaRiga({"30", "50", "Rbk 250", "", "16", "Feb44K", ""}, Incognita::NumFer, kItaliano,
                 esito);
    EXPECT_EQ(esito.stato, Stato::Errore);
    EXPECT_EQ(esito.proposta, "");
    EXPECT_EQ(esito.risultati, EsitoVerifica{});
}

}  // namespace
