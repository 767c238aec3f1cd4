// sostra2000-verifica run as a user runs it: its options, its exit statuses, its files, the
// locale from the environment, standard input streamed through a pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Esecuzione {
    int codice = -1;
    std::string uscita;
    std::string errori;
    long picco_kib = 0;
};

std::string Leggi(const fs::path& percorso) {
    std::ifstream file(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Scrivi(const fs::path& percorso, const std::string& testo) {
    std::ofstream(percorso, std::ios::binary) << testo;
}

class Programma : public testing::Test {
  protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);
        char modello[] = "/tmp/sostra-verifica-XXXXXX";
        cartella_ = mkdtemp(modello);
    }
    void TearDown() override { fs::remove_all(cartella_); }

    fs::path In(const std::string& nome) const { return cartella_ / nome; }

    // Runs the program with these arguments and this environment (nothing else of the
    // test's), its standard input written by `scrivi` through a pipe.
    Esecuzione Esegui(const std::vector<std::string>& argomenti,
                      const std::function<void(int)>& scrivi,
                      const std::vector<std::string>& ambiente = {"LANG=it_IT.UTF-8"}) {
        const fs::path uscita = In(".stdout");
        const fs::path errori = In(".stderr");
        int tubo[2];
        if (pipe(tubo) != 0) {
            ADD_FAILURE() << "pipe";
            return {};
        }
        const pid_t figlio = fork();
        if (figlio == 0) {
            dup2(tubo[0], 0);
            close(tubo[0]);
            close(tubo[1]);
            const int out = open(uscita.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(errori.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<std::string> tutti{SOSTRA_VERIFICA};
            tutti.insert(tutti.end(), argomenti.begin(), argomenti.end());
            std::vector<char*> argv;
            argv.reserve(tutti.size() + 1);
            for (std::string& a : tutti) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            std::vector<std::string> env = ambiente;
            std::vector<char*> envp;
            envp.reserve(env.size() + 1);
            for (std::string& e : env) {
                envp.push_back(e.data());
            }
            envp.push_back(nullptr);
            execve(SOSTRA_VERIFICA, argv.data(), envp.data());
            _exit(127);
        }
        close(tubo[0]);
        std::thread scrittore([&] {
            if (scrivi) {
                scrivi(tubo[1]);
            }
            close(tubo[1]);
        });
        int stato = 0;
        rusage uso{};
        wait4(figlio, &stato, 0, &uso);
        scrittore.join();
        Esecuzione e;
        e.codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
        e.uscita = Leggi(uscita);
        e.errori = Leggi(errori);
        e.picco_kib = uso.ru_maxrss;
        fs::remove(uscita);
        fs::remove(errori);
        return e;
    }

    Esecuzione Esegui(const std::vector<std::string>& argomenti, const std::string& ingresso = "",
                      const std::vector<std::string>& ambiente = {"LANG=it_IT.UTF-8"}) {
        return Esegui(
            argomenti,
            [ingresso](int fd) {
                std::string_view resto = ingresso;
                while (!resto.empty()) {
                    const ssize_t n = write(fd, resto.data(), resto.size());
                    if (n <= 0) {
                        return;
                    }
                    resto.remove_prefix(static_cast<std::size_t>(n));
                }
            },
            ambiente);
    }

    std::vector<std::string> FileNellaCartella() const {
        std::vector<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(cartella_)) {
            nomi.push_back(voce.path().filename().string());
        }
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }

    fs::path cartella_;
};

// The lines of a text: its rows, where no field holds a line break.
std::size_t Record(const std::string& testo) {
    return static_cast<std::size_t>(std::count(testo.begin(), testo.end(), '\n'));
}

const std::string kPilastri =
    "Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\n"
    "P1;30;50;Rbk 250;8;16;Feb44K;100\n"
    "P2;30;50;Rbk 250;8;16;Feb44K;120\n"
    "P3;30;50;Rbk 250;8;16;Feb44K;\n";
const std::string kRisultati =
    "Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;AreaFer;AreaCls;TensAmFer;"
    "TensAmCls;TensEfFer;TensEfCls;VerCls;VerFer;Esito;Messaggio\n"
    "P1;30;50;Rbk 250;8;16;Feb44K;100;16,08;1.500,00;2.200,00;59,50;861,50;57,43;"
    "OK - Il Cls è Verificato;OK - Il Ferro dell'Armatura è Verificato;VERIFICATO;\n"
    "P2;30;50;Rbk 250;8;16;Feb44K;120;16,08;1.500,00;2.200,00;59,50;1.033,80;68,92;"
    "ATTENZIONE! - Il Cls NON è Verificato;OK - Il Ferro dell'Armatura è Verificato;"
    "NON VERIFICATO;\n"
    "P3;30;50;Rbk 250;8;16;Feb44K;;;;;;;;;;ERRORE;"
    "Inserire il valore dello Sforzo Normale in Tonnellate\n";
const std::string kRiepilogo =
    "sostra2000-verifica: righe 3: verificate 1, non verificate 1, in errore 1\n";

TEST_F(Programma, Help) {
    for (const char* opzione : {"--help", "-h"}) {
        const Esecuzione e = Esegui({opzione});
        EXPECT_EQ(e.codice, 0);
        EXPECT_TRUE(
            e.uscita.starts_with("Uso: sostra2000-verifica [--locale NOME] [--separatore "
                                 ";|,|tab] [-o USCITA] [INGRESSO]\n"))
            << e.uscita;
        EXPECT_NE(e.uscita.find("Esempio"), std::string::npos);
        EXPECT_NE(e.uscita.find("--locale it_IT.UTF-8 -o risultati.csv pilastri.csv"),
                  std::string::npos);
        EXPECT_EQ(e.errori, "");
    }
}

TEST_F(Programma, Version) {
    const Esecuzione e = Esegui({"--version"});
    EXPECT_EQ(e.codice, 0);
    EXPECT_EQ(e.uscita, std::string("sostra2000-verifica (Sostra 2000) ") + SOSTRA_VERSIONE + "\n");
    EXPECT_EQ(e.errori, "");
}

TEST_F(Programma, WrongCommandLineIs64) {
    struct Caso {
        std::vector<std::string> argomenti;
        const char* messaggio;
    };
    Scrivi(In("a.csv"), kPilastri);
    for (const Caso& c :
         {Caso{{"--boh"}, "opzione sconosciuta: --boh"},
          Caso{{"-x", "a.csv"}, "opzione sconosciuta: -x"},
          Caso{{"--separatore", "|"}, "l'opzione --separatore vuole ; oppure , oppure tab"},
          Caso{{"--locale"}, "l'opzione --locale vuole un valore"},
          Caso{{"a.csv", "-o"}, "l'opzione -o vuole un valore"},
          Caso{{"--locale", "klingon"}, "locale sconosciuta: «klingon»"},
          Caso{{In("a.csv").string(), In("a.csv").string()}, "un solo file d'ingresso"}}) {
        const Esecuzione e = Esegui(c.argomenti, kPilastri);
        EXPECT_EQ(e.codice, 64) << c.messaggio;
        EXPECT_EQ(e.uscita, "");
        EXPECT_NE(e.errori.find(std::string("sostra2000-verifica: ") + c.messaggio),
                  std::string::npos)
            << e.errori;
        EXPECT_NE(e.errori.find("--help"), std::string::npos);
    }
}

TEST_F(Programma, InputFromFileStdinOrDash) {
    Scrivi(In("pilastri.csv"), kPilastri);
    for (const std::vector<std::string>& argomenti :
         {std::vector<std::string>{In("pilastri.csv").string()}, std::vector<std::string>{"-"},
          std::vector<std::string>{}}) {
        const Esecuzione e =
            Esegui(argomenti, argomenti.empty() || argomenti[0] == "-" ? kPilastri : std::string());
        EXPECT_EQ(e.codice, 2);
        EXPECT_EQ(e.uscita, kRisultati);
        EXPECT_EQ(e.errori, kRiepilogo);
    }
}

TEST_F(Programma, ExitStatusOfTheRows) {
    const std::string intestazione = "AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\n";
    const std::string ok = "30;50;Rbk 250;8;16;Feb44K;100\n";
    const std::string no = "30;50;Rbk 250;8;16;Feb44K;120\n";
    EXPECT_EQ(Esegui({}, intestazione + ok).codice, 0);
    EXPECT_EQ(Esegui({}, intestazione + ok + no).codice, 1);
    EXPECT_EQ(Esegui({}, intestazione + no + "x;;;;;;\n").codice, 2);
    const Esecuzione malformato = Esegui({}, intestazione + ok + "\"30;50\n");
    EXPECT_EQ(malformato.codice, 65);
    EXPECT_EQ(malformato.errori,
              "sostra2000-verifica: riga 3: virgolette aperte e mai chiuse: il campo che inizia "
              "qui arriva alla fine del file\nsostra2000-verifica: righe 1: verificate 1, non "
              "verificate 0, in errore 0\n");
    EXPECT_EQ(Record(malformato.uscita), 2U);
}

TEST_F(Programma, InputThatCannotBeOpenedIs66) {
    const Esecuzione assente = Esegui({In("assente.csv").string()});
    EXPECT_EQ(assente.codice, 66);
    EXPECT_NE(assente.errori.find("impossibile aprire «" + In("assente.csv").string() +
                                  "»: file o cartella inesistente"),
              std::string::npos)
        << assente.errori;
    const Esecuzione cartella = Esegui({cartella_.string()});
    EXPECT_EQ(cartella.codice, 66);
    EXPECT_NE(cartella.errori.find("è una cartella"), std::string::npos) << cartella.errori;
}

TEST_F(Programma, OutputThatCannotBeCreatedIs73) {
    for (const fs::path& uscita : {In("manca") / "risultati.csv", cartella_}) {
        const Esecuzione e = Esegui({"-o", uscita.string()}, kPilastri);
        EXPECT_EQ(e.codice, 73);
        EXPECT_NE(e.errori.find("impossibile creare «" + uscita.string() + "»"), std::string::npos)
            << e.errori;
    }
    EXPECT_EQ(FileNellaCartella(), std::vector<std::string>{});
}

TEST_F(Programma, OutputFileIsWrittenWholeOrNotAtAll) {
    const fs::path uscita = In("risultati.csv");
    const Esecuzione riuscita = Esegui({"-o", uscita.string()}, kPilastri);
    EXPECT_EQ(riuscita.codice, 2);
    EXPECT_EQ(riuscita.uscita, "");
    EXPECT_EQ(Leggi(uscita), kRisultati);
    EXPECT_EQ(FileNellaCartella(), std::vector<std::string>{"risultati.csv"});

    // A malformed input after some rows: the earlier file stays as it was, no temporary file.
    Scrivi(uscita, "VECCHIO");
    const Esecuzione fallita = Esegui({"-o", uscita.string()}, kPilastri + "\"aperte\n");
    EXPECT_EQ(fallita.codice, 65);
    EXPECT_EQ(Leggi(uscita), "VECCHIO");
    EXPECT_EQ(FileNellaCartella(), std::vector<std::string>{"risultati.csv"});

    // And none at all where there was none.
    const Esecuzione nuova = Esegui({"-o", In("nuovo.csv").string()}, "\xff\xfe");
    EXPECT_EQ(nuova.codice, 65);
    EXPECT_EQ(FileNellaCartella(), std::vector<std::string>{"risultati.csv"});

    // The input may be the output: read whole, then replaced.
    Scrivi(In("pilastri.csv"), kPilastri);
    const Esecuzione sopra =
        Esegui({"-o", In("pilastri.csv").string(), In("pilastri.csv").string()});
    EXPECT_EQ(sopra.codice, 2);
    EXPECT_EQ(Leggi(In("pilastri.csv")), kRisultati);
}

TEST_F(Programma, WriteErrorIs74) {
    // /dev/full takes nothing: every write fails with ENOSPC.
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    const pid_t figlio = fork();
    if (figlio == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int full = open("/dev/full", O_WRONLY);
        const int err = open(In(".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string file = In("p.csv").string();
        Scrivi(file, kPilastri);
        dup2(in, 0);
        dup2(full, 1);
        dup2(err, 2);
        char* const argv[] = {const_cast<char*>(SOSTRA_VERIFICA), const_cast<char*>(file.c_str()),
                              nullptr};
        char* const envp[] = {const_cast<char*>("LANG=it_IT.UTF-8"), nullptr};
        execve(SOSTRA_VERIFICA, argv, envp);
        _exit(127);
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 74);
    EXPECT_NE(Leggi(In(".stderr"))
                  .find("errore di scrittura (standard output): spazio esaurito "
                        "sul dispositivo"),
              std::string::npos)
        << Leggi(In(".stderr"));
}

TEST_F(Programma, LocaleFromTheEnvironmentOrTheOption) {
    const std::string esempio =
        "AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\n30;50;Rbk 250;8;16;Feb44K;100\n";
    const auto area = [&](const std::vector<std::string>& argomenti,
                          const std::vector<std::string>& ambiente) {
        const Esecuzione e = Esegui(argomenti, esempio, ambiente);
        EXPECT_EQ(e.codice, 0) << e.errori;
        std::istringstream righe(e.uscita);
        std::string riga;
        std::getline(righe, riga);
        std::getline(righe, riga);
        std::istringstream campi(riga);
        std::string campo;
        for (int k = 0; k <= 8; ++k) {  // AreaCls
            std::getline(campi, campo, ';');
        }
        return campo;
    };
    EXPECT_EQ(area({}, {"LANG=it_IT.UTF-8"}), "1.500,00");
    EXPECT_EQ(area({}, {"LANG=en_US.UTF-8"}), "1,500.00");
    EXPECT_EQ(area({}, {"LC_ALL=en_US.UTF-8", "LC_NUMERIC=it_IT.UTF-8", "LANG=it_IT.UTF-8"}),
              "1,500.00");
    EXPECT_EQ(area({}, {"LC_NUMERIC=it_IT.UTF-8", "LANG=en_US.UTF-8"}), "1.500,00");
    EXPECT_EQ(area({}, {"LC_ALL=", "LC_NUMERIC=", "LANG=it_IT.UTF-8"}), "1.500,00");
    EXPECT_EQ(area({}, {}), "1,500.00");
    EXPECT_EQ(area({"--locale", "it_IT.UTF-8"}, {"LC_ALL=en_US.UTF-8"}), "1.500,00");
    EXPECT_EQ(area({"--locale=en_US.UTF-8"}, {"LANG=it_IT.UTF-8"}), "1,500.00");
}

TEST_F(Programma, SeparatorOption) {
    const std::string tab =
        "AltzSez\tBaseSez\tRbk\tNumFer\tDiaFer\tFerri\tSforzNorm\n"
        "30\t50\tRbk 250\t8\t16\tFeb44K\t100\n";
    const Esecuzione rilevato = Esegui({}, tab);
    EXPECT_EQ(rilevato.codice, 0) << rilevato.errori;
    const Esecuzione chiesto = Esegui({"--separatore", "tab"}, tab);
    EXPECT_EQ(chiesto.codice, 0) << chiesto.errori;
    EXPECT_EQ(chiesto.uscita, rilevato.uscita);
    const Esecuzione sbagliato = Esegui({"--separatore", ";"}, tab);
    EXPECT_EQ(sbagliato.codice, 65);
    EXPECT_NE(sbagliato.errori.find("riga 1: mancano le colonne"), std::string::npos);
}

TEST_F(Programma, FieldOf100MBThroughAPipeStopsWith65InBoundedMemory) {
    const Esecuzione e = Esegui({}, [](int fd) {
        const std::string inizio =
            "Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\n"
            "a;30;50;Rbk 250;8;16;Feb44K;100\n";
        if (write(fd, inizio.data(), inizio.size()) < 0) {
            return;
        }
        const std::string blocco(std::size_t{1} << 16, 'x');
        for (std::size_t scritti = 0; scritti < std::size_t{100} << 20; scritti += blocco.size()) {
            if (write(fd, blocco.data(), blocco.size()) < 0) {
                return;  // the program has stopped reading
            }
        }
    });
    EXPECT_EQ(e.codice, 65);
    EXPECT_NE(e.errori.find("riga 3: la riga supera il limite di 4 MiB"), std::string::npos)
        << e.errori;
    EXPECT_LT(e.picco_kib, 64 * 1024);
    EXPECT_EQ(Record(e.uscita), 2U);
}

}  // namespace
