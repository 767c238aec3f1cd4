// sostra2000-verifica run as a user runs it: its options, its exit statuses, its files, the
// locale from the environment, standard input streamed through a pipe.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "iconv_cp1252.hpp"

namespace {

namespace fs = std::filesystem;

struct Esecuzione {
    int codice = -1;
    std::string uscita;
    std::string errori;
    long picco_kib = 0;
};

// Reads the whole file as raw bytes, so CR LF pairs and bytes beyond ASCII come back unchanged. A
// file that cannot be opened gives an empty string, because the stream's iterators then start at
// end-of-file.
std::string Leggi(const fs::path& percorso) {
    std::ifstream file(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Creates or truncates the file and writes the bytes in binary mode, so "\r\n" and single high
// bytes reach the disk exactly as written in the constants below.
void Scrivi(const fs::path& percorso, const std::string& testo) {
    std::ofstream(percorso, std::ios::binary) << testo;
}

// Gives each test a fresh folder under /tmp, removed afterwards, and runs the tool at the path
// that SOSTRA_VERIFICA gives at build time.
class Programma : public testing::Test {
  protected:
    void SetUp() override {
        // Some runs stop reading their input early. With SIGPIPE ignored, the writer thread's
        // write then returns -1 with EPIPE, which ends its loop. Without this, the signal would
        // kill the whole test process.
        std::signal(SIGPIPE, SIG_IGN);
        // mkdtemp rewrites the six X's in place, so the template must be a writable array rather
        // than a string literal.
        char modello[] = "/tmp/sostra-verifica-XXXXXX";
        cartella_ = mkdtemp(modello);
        // This is reset in each test because ComeNobody replaces it with the path of a copy.
        programma_.assign(SOSTRA_VERIFICA);
    }
    void TearDown() override {
        // Removes everything the run left, including the dot files of a WriteErrorIs74 run and any
        // FIFO or link.
        fs::remove_all(cartella_);
        if (!copia_.empty()) {
            fs::remove_all(copia_);
        }
    }

    // Joins a name onto the folder. In("") yields the folder itself with a trailing separator,
    // which FolderIsRefused passes to -o.
    fs::path In(const std::string& nome) const { return cartella_ / nome; }

    // Runs the program with these arguments and this environment (nothing else of the
    // test's), its standard input written by `scrivi` through a pipe.
    Esecuzione Esegui(const std::vector<std::string>& argomenti,
                      const std::function<void(int)>& scrivi,
                      const std::vector<std::string>& ambiente = {"LANG=it_IT.UTF-8"}) {
        // Standard output and error go to files inside the folder, so only standard input needs a
        // concurrent writer. Both files are removed before Esegui returns, so FileNellaCartella
        // never lists them afterwards.
        const fs::path uscita = In(".stdout");
        const fs::path errori = In(".stderr");
        int tubo[2];
        if (pipe(tubo) != 0) {
            ADD_FAILURE() << "pipe";
            return {};
        }
        // Stored in the fixture so that a writer callback running during the run can send a signal
        // to the program, as SegnaleDuranteLaScrittura does.
        const pid_t figlio = fork();
        figlio_ = figlio;
        if (figlio == 0) {
            // The read end becomes descriptor 0, and both original ends are closed. If the child
            // kept the write end open, the program would never see end of input.
            dup2(tubo[0], 0);
            close(tubo[0]);
            close(tubo[1]);
            // Each run truncates these files, so a run's results never mix with an earlier one's.
            const int out = open(uscita.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(errori.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(err, 2);
            // The argument and environment strings are copied into local vectors because execve
            // wants non-const char pointers. data() provides them, and the vectors outlive the
            // call, since execve replaces the process.
            std::vector<std::string> tutti{programma_};
            tutti.insert(tutti.end(), argomenti.begin(), argomenti.end());
            std::vector<char*> argv;
            argv.reserve(tutti.size() + 1);
            for (std::string& a : tutti) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            // The environment holds only what the caller passes. An empty vector gives the program
            // no variables at all; the locale test uses this case.
            std::vector<std::string> env = ambiente;
            std::vector<char*> envp;
            envp.reserve(env.size() + 1);
            for (std::string& e : env) {
                envp.push_back(e.data());
            }
            envp.push_back(nullptr);
            // The order is forced. Supplementary groups and the group id can only be changed while
            // still root, so setuid comes last. Status 126 marks a failed switch of user, and 127
            // a failed execve.
            if (utente_ && (setgroups(0, nullptr) != 0 || setgid(utente_->pw_gid) != 0 ||
                            setuid(utente_->pw_uid) != 0)) {
                _exit(126);
            }
            execve(programma_.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        // The parent keeps only the write end. Once the program exits there is no reader left, so
        // the writer's write fails instead of blocking forever.
        close(tubo[0]);
        // Writing happens on its own thread while this one waits. Input larger than a pipe's
        // capacity would otherwise block the writer before wait4 was reached. Closing the write
        // end gives the program its end of input. The captures by reference stay valid because of
        // the join below.
        std::thread scrittore([&] {
            if (scrivi) {
                scrivi(tubo[1]);
            }
            close(tubo[1]);
        });
        int stato = 0;
        rusage uso{};
        // wait4 also returns the child's resource use; on Linux, ru_maxrss is the peak resident
        // size in KiB.
        wait4(figlio, &stato, 0, &uso);
        // The join comes after the wait. By then the program is gone, so any pending write has
        // failed with EPIPE and the thread can finish.
        scrittore.join();
        Esecuzione e;
        // A killed program is reported as 128 plus the signal number, as shells do; SIGKILL (9),
        // for example, gives 137.
        e.codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
        e.uscita = Leggi(uscita);
        e.errori = Leggi(errori);
        e.picco_kib = uso.ru_maxrss;
        fs::remove(uscita);
        fs::remove(errori);
        return e;
    }

    // Wraps the input string in a writer. The lambda owns its own copy of the input, so the thread
    // never depends on the caller's string. The loop is needed because a pipe write may take only
    // part of the buffer. It stops at the first failure, which is when the program has stopped
    // reading. An empty input just closes the pipe, giving immediate end of input.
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

    // Lists only the names directly inside the folder, sorted, so the tests can compare the result
    // against a fixed list of expected names.
    std::vector<std::string> FileNellaCartella() const {
        std::vector<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(cartella_)) {
            nomi.push_back(voce.path().filename().string());
        }
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }

    fs::path cartella_;
    std::string programma_;         // the tool, or the copy that nobody can run
    fs::path copia_;                // a folder with a copy of the program that anyone can run
    pid_t figlio_ = -1;             // the program of the last Esegui
    std::optional<passwd> utente_;  // whom the program runs as; the test's own if none
};

// The lines of a text: its rows, where no field holds a line break.
std::size_t Record(const std::string& testo) {
    // Counts line feeds. A CR LF file therefore counts one record per line, and kRisultati gives
    // 4: the header plus three rows.
    return static_cast<std::size_t>(std::count(testo.begin(), testo.end(), '\n'));
}

// One row of each outcome: P1 passes, P2 fails with a force of 120 instead of 100, and P3 has no
// force and ends in error. The exit status is therefore 2.
const std::string kPilastri =
    "Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\n"
    "P1;30;50;Rbk 250;8;16;Feb44K;100\n"
    "P2;30;50;Rbk 250;8;16;Feb44K;120\n"
    "P3;30;50;Rbk 250;8;16;Feb44K;\n";
// The figures agree with this arithmetic. 8 bars of 16 give 16,08. The section gives 30 × 50 =
// 1.500,00. 100 / (1500 + 15 × 16,08) = 57,43, and fifteen times that is 861,50. For P2 the same
// area gives 68,92, which exceeds 59,50, so P2 is not verified.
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
// The summary the program prints on standard error after reading the rows, here for kPilastri's
// three.
const std::string kRiepilogo =
    "sostra2000-verifica: righe 3: verificate 1, non verificate 1, in errore 1\n";

TEST_F(Programma, Help) {
    // Both spellings must print the usage on standard output, exit with 0 and leave standard error
    // empty.
    for (const char* opzione : {"--help", "-h"}) {
        const Esecuzione e = Esegui({opzione});
        EXPECT_EQ(e.codice, 0);
        EXPECT_TRUE(
            e.uscita.starts_with("Uso: sostra2000-verifica [--locale NOME] [--separatore "
                                 ";|,|tab] [--codifica NOME]\n"
                                 "                         [--progetta ferri|altezza|lato] [-o "
                                 "USCITA] [INGRESSO]\n"))
            << e.uscita;
        EXPECT_NE(e.uscita.find("\n  --progetta ferri|altezza|lato\n"), std::string::npos);
        EXPECT_NE(e.uscita.find("--progetta ferri -o risultati.csv progetto.csv"),
                  std::string::npos);
        EXPECT_NE(e.uscita.find("Esempio"), std::string::npos);
        EXPECT_NE(e.uscita.find("--locale it_IT.UTF-8 -o risultati.csv pilastri.csv"),
                  std::string::npos);
        EXPECT_EQ(e.errori, "");
    }
}

TEST_F(Programma, Version) {
    const Esecuzione e = Esegui({"--version"});
    EXPECT_EQ(e.codice, 0);
    // SOSTRA_VERSIONE comes from the build, so the expected line follows whatever version is being
    // built.
    EXPECT_EQ(e.uscita, std::string("sostra2000-verifica (Sostra 2000) ") + SOSTRA_VERSIONE + "\n");
    EXPECT_EQ(e.errori, "");
}

// Each misuse must exit with 64, write nothing on standard output, and print a message with the
// program's prefix plus a pointer to --help.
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
          Caso{{"--codifica", "latin1"},
               "l'opzione --codifica vuole utf-8, utf-8-bom oppure windows-1252"},
          Caso{{"--codifica"}, "l'opzione --codifica vuole un valore"},
          Caso{{"--progetta", "travi"}, "l'opzione --progetta vuole ferri, altezza oppure lato"},
          Caso{{"--progetta=ferro"}, "l'opzione --progetta vuole ferri, altezza oppure lato"},
          Caso{{"--progetta", "1"}, "l'opzione --progetta vuole ferri, altezza oppure lato"},
          Caso{{"--progetta"}, "l'opzione --progetta vuole un valore"},
          Caso{{In("a.csv").string(), In("a.csv").string()}, "un solo file d'ingresso"}}) {
        // kPilastri is also sent on standard input. If a case were wrongly accepted, the program
        // would finish with the rows' own status rather than wait for input.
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
    // The three forms are a named file with empty standard input, "-", and no argument at all. The
    // last two read the rows from the pipe.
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
    // Any row not verified raises the status from 0 to 1, and any row in error gives 2, even when
    // another row is not verified.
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
    // A missing file and a folder both give 66, each naming the path between « ».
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

TEST_F(Programma, OutputFileIsWrittenWholeOrNotAtAll) {
    const fs::path uscita = In("risultati.csv");
    // With -o, standard output stays empty and the folder holds only the target, with no temporary
    // file left behind.
    const Esecuzione riuscita = Esegui({"-o", uscita.string()}, kPilastri);
    EXPECT_EQ(riuscita.codice, 2);
    EXPECT_EQ(riuscita.uscita, "");
    EXPECT_EQ(Leggi(uscita), kRisultati);
    EXPECT_EQ(FileNellaCartella(), std::vector<std::string>{"risultati.csv"});

    // A malformed input after some rows: the earlier file stays as it was, no temporary file.
    Scrivi(uscita, "VECCHIO");
    // This input is kPilastri followed by an unclosed quote, so all three good rows are read
    // before the failure. The target must still hold its old content.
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
    // The same path serves as input and output. The expected result shows that the input is read
    // in full before the file is replaced.
    const Esecuzione sopra =
        Esegui({"-o", In("pilastri.csv").string(), In("pilastri.csv").string()});
    EXPECT_EQ(sopra.codice, 2);
    EXPECT_EQ(Leggi(In("pilastri.csv")), kRisultati);
}

// --- where -o writes ---------------------------------------------------------------------------

class Uscite;

// A target of -o: what is there before the run (made by `prepara`, which answers the argument
// of -o), the exit status, and what is there after it.
struct Bersaglio {
    const char* nome;
    bool da_root;  // devices, and a run as another user: only root can set them up
    // Runs before the program starts and returns the argument given to -o. A failed ASSERT inside
    // it only returns from the helper, which is why the test checks HasFatalFailure afterwards.
    std::function<std::string(Uscite&)> prepara;
    int codice;
    std::string messaggio;  // after "impossibile creare «TARGET»: " for 73, else a piece
    // Runs after the program has finished, checking the target, the folder and the captured
    // output.
    std::function<void(Uscite&, const Esecuzione&)> controlla;
};

// gtest prints the parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Bersaglio& b, std::ostream* os) {
    *os << b.nome;
}

// The using declarations make In and FileNellaCartella public, so the lambdas in the table, which
// live outside the class, can call them.
class Uscite : public Programma, public testing::WithParamInterface<Bersaglio> {
  public:
    using Programma::FileNellaCartella;
    using Programma::In;

    // The devices null and full in the folder's "dev", on a tmpfs of a mount namespace of this
    // test's own: the machine's /dev is never touched.
    void Dispositivi() {
        // unshare acts on the test process itself, so it is done once and later cases stay in the
        // same namespace. Making the root mount recursively private keeps the tmpfs below from
        // propagating to the machine's own mounts.
        static bool privato = false;
        if (!privato) {
            ASSERT_EQ(unshare(CLONE_NEWNS), 0) << std::strerror(errno);
            ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
            privato = true;
        }
        fs::create_directory(In("dev"));
        // A fresh tmpfs mounted with no flags holds the device nodes, so nothing is created in the
        // machine's /dev.
        ASSERT_EQ(mount("none", In("dev").c_str(), "tmpfs", 0, "mode=0755"), 0)
            << std::strerror(errno);
        // This is set before the mknod calls, so TearDown detaches the tmpfs even if one of them
        // fails.
        montato_ = true;
        // 1,3 and 1,7 are the numbers Linux gives its null and full devices. Creating the nodes
        // requires root, which is why these cases are marked da_root.
        ASSERT_EQ(mknod(In("dev/null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        ASSERT_EQ(mknod(In("dev/full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    }

    // The program runs as nobody, in this folder opened to everyone; `suo` is nobody's file.
    void ComeNobody(const fs::path& suo) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        // The entry is copied into utente_, so the forked child in Esegui switches to this user
        // before exec.
        utente_ = *nobody;
        // The folder is opened to everyone, so nobody can create files in it. A refusal must then
        // come from the read-only mode of the target, not from the folder.
        fs::permissions(cartella_, fs::perms::all);
        // The build folder may lie where nobody cannot reach it (under /root, say): nobody runs
        // a copy of the program.
        char modello[] = "/tmp/sostra-programma-XXXXXX";
        // The copy's folder is 0755, so nobody can reach and run the copy.
        copia_ = mkdtemp(modello);
        fs::permissions(copia_, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        programma_ = copia_ / "sostra2000-verifica";
        fs::copy_file(SOSTRA_VERIFICA, programma_);
        // nobody owns the read-only file and could change its mode. The run must still refuse to
        // write it, and must leave both the content and the mode as they were.
        ASSERT_EQ(chown(suo.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }

    // A FIFO with its reader: opened for reading and writing, it never blocks, and holds the
    // whole output (less than a pipe's capacity) until Letto takes it.
    void Fifo(const fs::path& percorso) {
        // On Linux, opening a FIFO for both reading and writing neither blocks nor lacks a reader,
        // so the program's open for writing succeeds at once. O_CLOEXEC keeps this descriptor out
        // of the program.
        ASSERT_EQ(mkfifo(percorso.c_str(), 0600), 0);
        fifo_ = open(percorso.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(fifo_, 0);
    }
    std::string Letto() const {
        std::string letto;
        std::array<char, 4096> buffer{};
        // Because of O_NONBLOCK, the read returns -1 (EAGAIN) once the FIFO is empty rather than
        // waiting. Since this descriptor is also a writer, end-of-file would never come, so the
        // loop ends on that -1 instead.
        for (ssize_t n = 0; (n = read(fifo_, buffer.data(), buffer.size())) > 0;) {
            letto.append(buffer.data(), static_cast<std::size_t>(n));
        }
        return letto;
    }

  protected:
    // The lazy unmount must happen before the base class removes the folder; otherwise remove_all
    // would walk into the mounted tmpfs.
    void TearDown() override {
        if (fifo_ >= 0) {
            close(fifo_);
        }
        if (montato_) {
            umount2(In("dev").c_str(), MNT_DETACH);
        }
        Programma::TearDown();
    }

  private:
    int fifo_ = -1;
    bool montato_ = false;
};

using Nomi = std::vector<std::string>;

// A regular file, new, there already or reached by a link, is replaced whole with its
// permissions and links kept; a device, a FIFO or standard output is written straight into;
// what cannot be written is refused with 73 and left as it was.
TEST_P(Uscite, TargetOfOutputOption) {
    const Bersaglio& b = GetParam();
    // Device nodes and a change of user need root, so these cases are skipped for other users
    // instead of failing.
    if (b.da_root && geteuid() != 0) {
        GTEST_SKIP() << "devices, and a run as another user, need root to be set up";
    }
    const std::string uscita = b.prepara(*this);
    if (HasFatalFailure()) {
        return;
    }
    const Esecuzione e = Esegui({"-o", uscita}, kPilastri);
    EXPECT_EQ(e.codice, b.codice) << e.errori;
    // For 73 the whole message is checked, naming exactly the argument given to -o. Otherwise the
    // message is a fragment searched anywhere in standard error, and an empty fragment is always
    // found.
    const std::string atteso =
        b.codice == 73 ? "impossibile creare «" + uscita + "»: " + b.messaggio : b.messaggio;
    EXPECT_NE(e.errori.find(atteso), std::string::npos) << e.errori;
    b.controlla(*this, e);
}

// Writes "VECCHIO" as a marker of the old content, applies the permissions, and returns the path
// for -o.
std::string Vecchio(const fs::path& percorso, fs::perms permessi) {
    Scrivi(percorso, "VECCHIO");
    fs::permissions(percorso, permessi);
    return percorso.string();
}

// 250 bytes is close to the 255 that common Linux file systems allow for one name. The run must
// still succeed and leave only this file.
const std::string kLungo(250, 'n');
// 0444, read-only for everyone.
constexpr auto kSoloLettura =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// 0640. It is not the default mode of a new file, so keeping it shows that the old file's
// permissions carried over.
constexpr auto kLetturaScrittura =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

// Each case name comes from the nome field, so failures are reported by target kind.
INSTANTIATE_TEST_SUITE_P(
    Tabella, Uscite,
    testing::Values(
        Bersaglio{"NewFile", false, [](Uscite& u) { return u.In("nuovo.csv").string(); }, 2, "",
                  [](Uscite& u, const Esecuzione&) {
                      // The folder must hold only the new file, with no temporary file left
                      // behind.
                      EXPECT_EQ(Leggi(u.In("nuovo.csv")), kRisultati);
                      EXPECT_EQ(u.FileNellaCartella(), Nomi{"nuovo.csv"});
                  }},
        Bersaglio{"ExistingFileKeepsItsPermissions", false,
                  [](Uscite& u) { return Vecchio(u.In("r.csv"), kLetturaScrittura); }, 2, "",
                  [](Uscite& u, const Esecuzione&) {
                      EXPECT_EQ(Leggi(u.In("r.csv")), kRisultati);
                      // The replaced file keeps the 0640 that Vecchio gave it.
                      EXPECT_EQ(fs::status(u.In("r.csv")).permissions(), kLetturaScrittura);
                      EXPECT_EQ(u.FileNellaCartella(), Nomi{"r.csv"});
                  }},
        Bersaglio{"LinkStaysAndTheFileItNamesIsWritten", false,
                  [](Uscite& u) {
                      Vecchio(u.In("vero.csv"), kLetturaScrittura);
                      // The link is relative, so it resolves inside the folder whichever directory
                      // the program runs in.
                      fs::create_symlink("vero.csv", u.In("link.csv"));
                      return u.In("link.csv").string();
                  },
                  2, "",
                  [](Uscite& u, const Esecuzione&) {
                      // The link itself must survive, still naming vero.csv. Only the file it
                      // points to receives the results.
                      EXPECT_TRUE(fs::is_symlink(u.In("link.csv")));
                      EXPECT_EQ(fs::read_symlink(u.In("link.csv")), "vero.csv");
                      EXPECT_EQ(Leggi(u.In("vero.csv")), kRisultati);
                      EXPECT_EQ(fs::status(u.In("vero.csv")).permissions(), kLetturaScrittura);
                      EXPECT_EQ(u.FileNellaCartella(), (Nomi{"link.csv", "vero.csv"}));
                  }},
        Bersaglio{"DanglingLinkCreatesTheFileItNames", false,
                  [](Uscite& u) {
                      // The link points to a name that does not exist yet. The run must create
                      // that file and keep the link.
                      fs::create_symlink("creato.csv", u.In("link.csv"));
                      return u.In("link.csv").string();
                  },
                  2, "",
                  [](Uscite& u, const Esecuzione&) {
                      EXPECT_EQ(fs::read_symlink(u.In("link.csv")), "creato.csv");
                      EXPECT_EQ(Leggi(u.In("creato.csv")), kRisultati);
                      EXPECT_EQ(u.FileNellaCartella(), (Nomi{"creato.csv", "link.csv"}));
                  }},
        Bersaglio{"ReadOnlyFileOfAnOrdinaryUserIsRefused", true,
                  [](Uscite& u) {
                      // ComeNobody gets the path after the file exists and its mode is set,
                      // because it changes the file's owner.
                      std::string file = Vecchio(u.In("protetto.csv"), kSoloLettura);
                      u.ComeNobody(file);
                      return file;
                  },
                  73, "il file è protetto da scrittura",
                  [](Uscite& u, const Esecuzione&) {
                      EXPECT_EQ(Leggi(u.In("protetto.csv")), "VECCHIO");
                      EXPECT_EQ(fs::status(u.In("protetto.csv")).permissions(), kSoloLettura);
                      EXPECT_EQ(u.FileNellaCartella(), Nomi{"protetto.csv"});
                  }},
        Bersaglio{"FifoIsWrittenIntoAndStays", false,
                  [](Uscite& u) {
                      // Fifo leaves the fixture as the FIFO's reader, so the program's open does
                      // not wait.
                      u.Fifo(u.In("fifo"));
                      return u.In("fifo").string();
                  },
                  2, "",
                  [](Uscite& u, const Esecuzione&) {
                      // The whole output must be readable from the FIFO, and the FIFO must still
                      // be a FIFO and not a regular file put in its place.
                      EXPECT_EQ(u.Letto(), kRisultati);
                      EXPECT_TRUE(fs::is_fifo(u.In("fifo")));
                      EXPECT_EQ(u.FileNellaCartella(), Nomi{"fifo"});
                  }},
        Bersaglio{"NullDeviceStays", true,
                  [](Uscite& u) {
                      // Null accepts every write, so the run ends with the rows' status, 2.
                      u.Dispositivi();
                      return u.In("dev/null").string();
                  },
                  2, "",
                  [](Uscite& u, const Esecuzione&) {
                      EXPECT_TRUE(fs::is_character_file(u.In("dev/null")));
                      EXPECT_EQ(u.FileNellaCartella(), Nomi{"dev"});
                      // dev must still hold exactly the two nodes, with no temporary file beside
                      // the device.
                      EXPECT_EQ(std::distance(fs::directory_iterator(u.In("dev")), {}), 2);
                  }},
        Bersaglio{"FullDeviceIs74", true,
                  [](Uscite& u) {
                      // Every write to full fails with ENOSPC, so the run must end with 74 and
                      // name the device in its message.
                      u.Dispositivi();
                      return u.In("dev/full").string();
                  },
                  74, "/dev/full»): spazio esaurito sul dispositivo",
                  [](Uscite& u, const Esecuzione&) {
                      // The failed write leaves the node in place and adds nothing to the folder.
                      EXPECT_TRUE(fs::is_character_file(u.In("dev/full")));
                      EXPECT_EQ(u.FileNellaCartella(), Nomi{"dev"});
                      EXPECT_EQ(std::distance(fs::directory_iterator(u.In("dev")), {}), 2);
                  }},
        Bersaglio{"StandardOutputByItsProcLink", false, [](Uscite&) { return "/proc/self/fd/1"; },
                  2, "",
                  [](Uscite& u, const Esecuzione& e) {
                      // Inside the program, /proc/self/fd/1 resolves to its own standard output,
                      // which Esegui sent to the .stdout file. The results therefore appear in
                      // e.uscita, and the folder is empty once that file is removed.
                      EXPECT_EQ(e.uscita, kRisultati);
                      EXPECT_EQ(u.FileNellaCartella(), Nomi{});
                  }},
        Bersaglio{"NameOf250Bytes", false, [](Uscite& u) { return u.In(kLungo).string(); }, 2, "",
                  [](Uscite& u, const Esecuzione&) {
                      // The expected names come from kLungo too, so the check follows any change
                      // to its length.
                      EXPECT_EQ(Leggi(u.In(kLungo)), kRisultati);
                      EXPECT_EQ(u.FileNellaCartella(), Nomi{kLungo});
                  }},
        Bersaglio{"FolderIsRefused", false, [](Uscite& u) { return u.In("").string(); }, 73,
                  "è una cartella",
                  [](Uscite& u, const Esecuzione&) { EXPECT_EQ(u.FileNellaCartella(), Nomi{}); }},
        Bersaglio{"MissingFolderIsRefused", false,
                  [](Uscite& u) { return (u.In("manca") / "r.csv").string(); }, 73,
                  "file o cartella inesistente",
                  [](Uscite& u, const Esecuzione&) { EXPECT_EQ(u.FileNellaCartella(), Nomi{}); }}),
    [](const testing::TestParamInfo<Bersaglio>& info) { return std::string(info.param.nome); });

// A signal while the output is being written: the target as it was, and nothing else in its
// folder, not even after SIGKILL.
class SegnaleDuranteLaScrittura : public Programma, public testing::WithParamInterface<int> {};

TEST_P(SegnaleDuranteLaScrittura, TargetAsItWasAndNoTemporaryFile) {
    // The signal number is also the expected status minus 128.
    const int segnale = GetParam();
    const fs::path uscita = In("risultati.csv");
    Scrivi(uscita, "VECCHIO");
    // The writer builds just over 1 MiB of identical valid rows, 1 << 20 = 1.048.576 bytes, so the
    // output cannot be finished while the writer still holds the pipe.
    const Esecuzione e = Esegui({"-o", uscita.string()}, [&](int fd) {
        std::string ingresso = "AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\n";
        while (ingresso.size() < std::size_t{1} << 20) {
            ingresso += "30;50;Rbk 250;8;16;Feb44K;100\n";
        }
        // Once this is written, the program has read all of it but a pipe's worth, and waits
        // for more with its output half written.
        std::string_view resto = ingresso;
        while (!resto.empty()) {
            const ssize_t n = write(fd, resto.data(), resto.size());
            if (n <= 0) {
                return;
            }
            resto.remove_prefix(static_cast<std::size_t>(n));
        }
        // The kill comes before Esegui's thread closes the write end. The program has therefore
        // not seen end of input when the signal arrives.
        kill(figlio_, segnale);
    });
    EXPECT_EQ(e.codice, 128 + segnale) << e.errori;
    // With SIGKILL the program cannot clean up. The target must still be untouched, and no
    // temporary file may be visible in its folder.
    EXPECT_EQ(Leggi(uscita), "VECCHIO");
    EXPECT_EQ(FileNellaCartella(), Nomi{"risultati.csv"});
}

INSTANTIATE_TEST_SUITE_P(Tabella, SegnaleDuranteLaScrittura,
                         testing::Values(SIGTERM, SIGINT, SIGHUP, SIGKILL),
                         [](const testing::TestParamInfo<int>& info) {
                             // sigabbrev_np, a glibc function, gives the name without its prefix,
                             // such as "TERM", so the cases read SIGTERM and so on.
                             return std::string("SIG") + sigabbrev_np(info.param);
                         });

TEST_F(Programma, WriteErrorIs74) {
    // /dev/full takes nothing: every write fails with ENOSPC.
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    // Standard output itself must be the full device here, so this run does not use Esegui. It
    // forks and execs directly with its own descriptors.
    const pid_t figlio = fork();
    if (figlio == 0) {
        // Standard input reads from the null device, but the rows come from the file written just
        // below, inside the child, before exec.
        const int in = open("/dev/null", O_RDONLY);
        const int full = open("/dev/full", O_WRONLY);
        const int err = open(In(".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string file = In("p.csv").string();
        Scrivi(file, kPilastri);
        dup2(in, 0);
        dup2(full, 1);
        dup2(err, 2);
        // execve takes non-const char pointers, hence the casts. The environment carries only
        // LANG, as in Esegui.
        char* const argv[] = {const_cast<char*>(SOSTRA_VERIFICA), const_cast<char*>(file.c_str()),
                              nullptr};
        char* const envp[] = {const_cast<char*>("LANG=it_IT.UTF-8"), nullptr};
        execve(SOSTRA_VERIFICA, argv, envp);
        _exit(127);
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    // A status made by a signal would not be 74, so a normal exit is asserted first.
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
    // Returns the AreaCls figure of the first data row. It skips the header, then reads nine
    // fields, so the loop stops on index 8: AltzSez is 0 and AreaCls is 8. For 30 × 50 the value
    // is 1500, written in the chosen locale's style.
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
    // LC_ALL wins over LC_NUMERIC and LANG.
    EXPECT_EQ(area({}, {"LC_ALL=en_US.UTF-8", "LC_NUMERIC=it_IT.UTF-8", "LANG=it_IT.UTF-8"}),
              "1,500.00");
    // LC_NUMERIC wins over LANG.
    EXPECT_EQ(area({}, {"LC_NUMERIC=it_IT.UTF-8", "LANG=en_US.UTF-8"}), "1.500,00");
    // Empty values count as unset, so LANG decides.
    EXPECT_EQ(area({}, {"LC_ALL=", "LC_NUMERIC=", "LANG=it_IT.UTF-8"}), "1.500,00");
    // With no locale variables at all, the figures come out as with en_US.
    EXPECT_EQ(area({}, {}), "1,500.00");
    // The option wins over every variable, both as two arguments and as --locale=NAME.
    EXPECT_EQ(area({"--locale", "it_IT.UTF-8"}, {"LC_ALL=en_US.UTF-8"}), "1.500,00");
    EXPECT_EQ(area({"--locale=en_US.UTF-8"}, {"LANG=it_IT.UTF-8"}), "1,500.00");
}

// Each unknown by its name in any case: the empty fields get the proposal, the filled ones are
// checked as they are, and a designed row counts as verified.
TEST_F(Programma, DesignOption) {
    // P1 lacks the bar count, P2 the height, and P3 both sides, while P4 is complete. Each mode
    // fills in only its own unknown, so the other rows end in error.
    Scrivi(In("progetto.csv"),
           "Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\n"
           "P1;30;50;Rbk 250;;16;Feb44K;120\n"
           "P2;;50;Rbk 250;8;16;Feb44K;120\n"
           "P3;;;Rbk 250;8;16;Feb44K;120\n"
           "P4;30;50;Rbk 250;8;16;Feb44K;120\n");
    const std::string intestazione =
        "Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;AreaFer;AreaCls;TensAmFer;"
        "TensAmCls;TensEfFer;TensEfCls;VerCls;VerFer;Esito;Messaggio\n";
    const std::string ok = "OK - Il Cls è Verificato;OK - Il Ferro dell'Armatura è Verificato;";
    // P4 has every field filled. It is checked as it stands in every mode and, with 120 on 30 ×
    // 50, it is not verified.
    const std::string p4 =
        "P4;30;50;Rbk 250;8;16;Feb44K;120;16,08;1.500,00;2.200,00;59,50;1.033,80;68,92;"
        "ATTENZIONE! - Il Cls NON è Verificato;OK - Il Ferro dell'Armatura è Verificato;"
        "NON VERIFICATO;\n";
    struct Caso {
        std::vector<std::string> opzioni;
        std::string righe;  // P1 to P3
    };
    for (const Caso& c : {
             // 17 bars would give 120 / (1500 + 15 × 34,16) ≈ 59,63, above 59,50, while 18 bars
             // give 58,75. The ratio is 36,17 / 1500 = 2,41 %. "FERRI" in capitals shows the mode
             // name is matched without regard to case.
             Caso{{"--progetta", "FERRI"},
                  "P1;30;50;Rbk 250;18;16;Feb44K;120;36,17;1.500,00;2.200,00;59,50;881,23;58,75;" +
                      ok +
                      "VERIFICATO;Numero di ferri proposto dal programma: 18 (rapporto "
                      "d'armatura 2,41 %)\n"
                      "P2;;50;Rbk 250;8;16;Feb44K;120;;;;;;;;;ERRORE;Inserire l'Altezza della "
                      "Sezione del Pilastro in cm\n"
                      "P3;;;Rbk 250;8;16;Feb44K;120;;;;;;;;;ERRORE;Inserire l'Altezza della "
                      "Sezione del Pilastro in cm\n"},
             Caso{{"--progetta=altezza"},
                  "P1;30;50;Rbk 250;;16;Feb44K;120;;;;;;;;;ERRORE;Inserire il Numero di Ferri "
                  "d'Armatura\n"
                  "P2;36;50;Rbk 250;8;16;Feb44K;120;16,08;1.800,00;2.200,00;59,50;881,85;58,79;" +
                      ok +
                      "VERIFICATO;Altezza proposta dal programma: 36 cm (rapporto d'armatura "
                      "0,89 %)\n"
                      "P3;;;Rbk 250;8;16;Feb44K;120;;;;;;;;;ERRORE;Inserire la Base della "
                      "Sezione del Pilastro in cm\n"},
             Caso{{"--progetta", "Lato"},
                  "P1;30;50;Rbk 250;;16;Feb44K;120;;;;;;;;;ERRORE;Inserire il Numero di Ferri "
                  "d'Armatura\n"
                  "P2;;50;Rbk 250;8;16;Feb44K;120;;;;;;;;;ERRORE;Inserire l'Altezza della "
                  "Sezione del Pilastro in cm\n"
                  "P3;43;43;Rbk 250;8;16;Feb44K;120;16,08;1.849,00;2.200,00;59,50;861,18;57,41;" +
                      ok +
                      "VERIFICATO;Lato proposto dal programma: 43 cm (rapporto d'armatura "
                      "0,87 %)\n"},
         }) {
        // The -o target and the input path are appended after the mode option.
        std::vector<std::string> argomenti = c.opzioni;
        argomenti.insert(argomenti.end(),
                         {"-o", In("risultati.csv").string(), In("progetto.csv").string()});
        const Esecuzione e = Esegui(argomenti);
        // The summary shows each designed row counted as verified, P4 as not verified, and the
        // other two rows as errors.
        EXPECT_EQ(e.codice, 2) << c.opzioni[0];
        EXPECT_EQ(e.errori,
                  "sostra2000-verifica: righe 4: verificate 1, non verificate 1, in errore 2\n");
        std::string attesa = intestazione;
        attesa += c.righe;
        attesa += p4;
        EXPECT_EQ(Leggi(In("risultati.csv")), attesa);
    }
}

TEST_F(Programma, SeparatorOption) {
    const std::string tab =
        "AltzSez\tBaseSez\tRbk\tNumFer\tDiaFer\tFerri\tSforzNorm\n"
        "30\t50\tRbk 250\t8\t16\tFeb44K\t100\n";
    // With no option, a tab in the header is detected as the separator.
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
        // 100 << 20 bytes in blocks of 1 << 16 makes 1600 writes. A write fails once the program
        // exits, because SIGPIPE is ignored and the parent has closed its read end.
        for (std::size_t scritti = 0; scritti < std::size_t{100} << 20; scritti += blocco.size()) {
            if (write(fd, blocco.data(), blocco.size()) < 0) {
                return;  // the program has stopped reading
            }
        }
    });
    EXPECT_EQ(e.codice, 65);
    EXPECT_NE(e.errori.find("riga 3: la riga supera il limite di 4 MiB"), std::string::npos)
        << e.errori;
    // 64 × 1024 KiB is 64 MiB, far below the 100 MiB that was sent.
    EXPECT_LT(e.picco_kib, 64 * 1024);
    // Only the header and the good row "a" reach standard output.
    EXPECT_EQ(Record(e.uscita), 2U);
}

// --- files as spreadsheets save them ---------------------------------------------------------

// Excel's "CSV (delimitato dal separatore di elenco)" on an Italian Windows: Windows-1252,
// ";" and CR LF; then the same sheet in UTF-8, and one in plain ASCII.
const std::string kFoglio1252 =
    "Pilastro;Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\r\n"
    "P1;citt\xE0;30;50;Rbk 250;8;16;Feb44K;100\r\n"
    "P2;perch\xE9;30;50;Rbk 250;8;16;Feb44K;120\r\n"
    "P3;\x80 1.000;30;50;Rbk 250;8;16;Feb44K;\r\n";
// Each non-ASCII byte of the notes comes back as the same single byte. The fixed verdict texts are
// written in the same single-byte encoding, not in UTF-8.
const std::string kRisultati1252 =
    "Pilastro;Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;AreaFer;AreaCls;TensAmFer;"
    "TensAmCls;TensEfFer;TensEfCls;VerCls;VerFer;Esito;Messaggio\r\n"
    "P1;citt\xE0;30;50;Rbk 250;8;16;Feb44K;100;16,08;1.500,00;2.200,00;59,50;861,50;57,43;"
    "OK - Il Cls \xE8 Verificato;OK - Il Ferro dell'Armatura \xE8 Verificato;VERIFICATO;\r\n"
    "P2;perch\xE9;30;50;Rbk 250;8;16;Feb44K;120;16,08;1.500,00;2.200,00;59,50;1.033,80;68,92;"
    "ATTENZIONE! - Il Cls NON \xE8 Verificato;OK - Il Ferro dell'Armatura \xE8 Verificato;"
    "NON VERIFICATO;\r\n"
    "P3;\x80 1.000;30;50;Rbk 250;8;16;Feb44K;;;;;;;;;;ERRORE;"
    "Inserire il valore dello Sforzo Normale in Tonnellate\r\n";
// The same sheet as the Windows-1252 constant above, in UTF-8, so the two outputs can be compared
// after conversion.
const std::string kFoglioUtf8 =
    "Pilastro;Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\r\n"
    "P1;città;30;50;Rbk 250;8;16;Feb44K;100\r\n"
    "P2;perché;30;50;Rbk 250;8;16;Feb44K;120\r\n"
    "P3;€ 1.000;30;50;Rbk 250;8;16;Feb44K;\r\n";
const std::string kRisultatiUtf8 =
    "Pilastro;Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;AreaFer;AreaCls;TensAmFer;"
    "TensAmCls;TensEfFer;TensEfCls;VerCls;VerFer;Esito;Messaggio\r\n"
    "P1;città;30;50;Rbk 250;8;16;Feb44K;100;16,08;1.500,00;2.200,00;59,50;861,50;57,43;"
    "OK - Il Cls è Verificato;OK - Il Ferro dell'Armatura è Verificato;VERIFICATO;\r\n"
    "P2;perché;30;50;Rbk 250;8;16;Feb44K;120;16,08;1.500,00;2.200,00;59,50;1.033,80;68,92;"
    "ATTENZIONE! - Il Cls NON è Verificato;OK - Il Ferro dell'Armatura è Verificato;"
    "NON VERIFICATO;\r\n"
    "P3;€ 1.000;30;50;Rbk 250;8;16;Feb44K;;;;;;;;;;ERRORE;"
    "Inserire il valore dello Sforzo Normale in Tonnellate\r\n";
// The UTF-8 byte-order mark. Its presence decides the encoding, and it must be repeated at the
// head of the output.
const std::string kBom = "\xEF\xBB\xBF";
// A comma-separated file with no byte beyond ASCII. Its output verdicts are in UTF-8.
const std::string kAscii =
    "Nota,AltzSez,BaseSez,Rbk,NumFer,DiaFer,Ferri,SforzNorm\n"
    "citta,30,50,Rbk 250,8,16,Feb44K,100\n";
// With "," as the separator, the Italian figures contain the separator, so each is enclosed in
// quotes.
const std::string kRisultatiAscii =
    "Nota,AltzSez,BaseSez,Rbk,NumFer,DiaFer,Ferri,SforzNorm,AreaFer,AreaCls,TensAmFer,"
    "TensAmCls,TensEfFer,TensEfCls,VerCls,VerFer,Esito,Messaggio\n"
    "citta,30,50,Rbk 250,8,16,Feb44K,100,\"16,08\",\"1.500,00\",\"2.200,00\",\"59,50\","
    "\"861,50\",\"57,43\",OK - Il Cls \xC3\xA8 Verificato,"
    "OK - Il Ferro dell'Armatura \xC3\xA8 Verificato,VERIFICATO,\n";
const std::string kRiepilogo3 =
    "sostra2000-verifica: righe 3: verificate 1, non verificate 1, in errore 1\n";
const std::string kRiepilogo1 =
    "sostra2000-verifica: righe 1: verificate 1, non verificate 0, in errore 0\n";

struct Foglio {
    const char* nome;
    std::vector<std::string> opzioni;
    std::string ingresso;
    int codice;
    std::string uscita;
    bool avviso;  // the line that says the input was read as Windows-1252
    std::string riepilogo;
};

void PrintTo(const Foglio& f, std::ostream* os) {
    *os << f.nome;
}

class Fogli : public Programma, public testing::WithParamInterface<Foglio> {};

// Each file as a named file and through a pipe: the output in the input's encoding, byte for
// byte, its verdicts in that encoding too.
TEST_P(Fogli, OutputInTheEncodingOfTheInput) {
    // Each sheet is run twice, once as a named file and once through the pipe, and both must give
    // the same bytes.
    const Foglio& f = GetParam();
    Scrivi(In("foglio.csv"), f.ingresso);
    const std::string file = In("foglio.csv").string();
    for (const bool dal_file : {true, false}) {
        std::vector<std::string> argomenti = f.opzioni;
        if (dal_file) {
            argomenti.push_back(file);
        }
        const Esecuzione e = Esegui(argomenti, dal_file ? std::string() : f.ingresso);
        // The warning names the source: the path between « » for a file, "standard input" for the
        // pipe.
        const std::string nome = dal_file ? "«" + file + "»" : "standard input";
        EXPECT_EQ(e.codice, f.codice) << e.errori;
        EXPECT_EQ(e.uscita, f.uscita) << nome;
        // Expected standard error is the Windows-1252 warning, when the case expects one, followed
        // by the summary.
        EXPECT_EQ(e.errori, (f.avviso ? "sostra2000-verifica: " + nome +
                                            " non è in UTF-8: letto e scritto in Windows-1252\n"
                                      : std::string()) +
                                f.riepilogo);
    }
}

// The cases cover an automatic guess, each --codifica value, a BOM dropped or added on request,
// and non-ASCII bytes passed through untouched.
INSTANTIATE_TEST_SUITE_P(
    ComeLiSalvaUnFoglioDiCalcolo, Fogli,
    testing::Values(
        Foglio{"ExcelWindows1252", {}, kFoglio1252, 2, kRisultati1252, true, kRiepilogo3},
        Foglio{"Utf8WithBom", {}, kBom + kFoglioUtf8, 2, kBom + kRisultatiUtf8, false, kRiepilogo3},
        Foglio{"Utf8WithoutBom", {}, kFoglioUtf8, 2, kRisultatiUtf8, false, kRiepilogo3},
        Foglio{"Ascii", {}, kAscii, 0, kRisultatiAscii, false, kRiepilogo1},
        Foglio{"AskedWindows1252",
               {"--codifica", "windows-1252"},
               kFoglio1252,
               2,
               kRisultati1252,
               false,
               kRiepilogo3},
        Foglio{"AskedBomOnAscii",
               {"--codifica", "utf-8-bom"},
               kAscii,
               0,
               kBom + kRisultatiAscii,
               false,
               kRiepilogo1},
        Foglio{"AskedUtf8DropsTheBom",
               {"--codifica", "UTF-8"},
               kBom + kFoglioUtf8,
               2,
               kRisultatiUtf8,
               false,
               kRiepilogo3},
        // Read as Windows-1252, the bytes of a UTF-8 "σ" (CF 83) are "Ï" and "ƒ", which
        // Windows-1252 writes as the same two bytes: the note comes back untouched.
        Foglio{"AskedWindows1252KeepsEveryByte",
               {"--codifica", "windows-1252"},
               "Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\n"
               "\xCF\x83 = 3 \x81\x8D\x8F\x90\x9D;30;50;Rbk 250;8;16;Feb44K;100\n",
               0,
               "Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;AreaFer;AreaCls;"
               "TensAmFer;TensAmCls;TensEfFer;TensEfCls;VerCls;VerFer;Esito;Messaggio\n"
               "\xCF\x83 = 3 \x81\x8D\x8F\x90\x9D;30;50;Rbk 250;8;16;Feb44K;100;16,08;1.500,00;"
               "2.200,00;59,50;861,50;57,43;OK - Il Cls \xE8 Verificato;"
               "OK - Il Ferro dell'Armatura \xE8 Verificato;VERIFICATO;\n",
               false,
               kRiepilogo1},
        // French figures group thousands with U+202F, which Windows-1252 writes as its
        // no-break space, as Windows does.
        Foglio{"FrenchFiguresInWindows1252",
               {"--locale", "fr_FR.UTF-8"},
               "Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\n"
               "\xE9t\xE9;30;50;Rbk 250;8;16;Feb44K;100\n",
               0,
               "Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;AreaFer;AreaCls;"
               "TensAmFer;TensAmCls;TensEfFer;TensEfCls;VerCls;VerFer;Esito;Messaggio\n"
               "\xE9t\xE9;30;50;Rbk 250;8;16;Feb44K;100;16,08;1\xA0"
               "500,00;2\xA0"
               "200,00;59,50;861,50;57,43;OK - Il Cls \xE8 Verificato;"
               "OK - Il Ferro dell'Armatura \xE8 Verificato;VERIFICATO;\n",
               true,
               kRiepilogo1},
        // A label with a byte beyond ASCII is a label of no list: the row's own message, the
        // label given back as it was typed.
        Foglio{"Windows1252LabelOfNoList",
               {},
               "Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\r\n"
               "citt\xE0;30;50;Rbk 250\xB0;8;16;Feb44K;100\r\n"
               "citt\xE0;30;50;Rbk 250;8;16;F\xE8"
               "b44K;100\r\n",
               2,
               "Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;AreaFer;AreaCls;"
               "TensAmFer;TensAmCls;TensEfFer;TensEfCls;VerCls;VerFer;Esito;Messaggio\r\n"
               "citt\xE0;30;50;Rbk 250\xB0;8;16;Feb44K;100;;;;;;;;;ERRORE;"
               "Classe del Cls non prevista: sceglierla dall'elenco\r\n"
               "citt\xE0;30;50;Rbk 250;8;16;F\xE8"
               "b44K;100;;;;;;;;;ERRORE;"
               "Tipo di Ferri non previsto: sceglierlo dall'elenco\r\n",
               true,
               "sostra2000-verifica: righe 2: verificate 0, non verificate 0, in errore 2\n"},
        // A byte-order mark says UTF-8: a byte beyond it in a note passes as it is.
        Foglio{"BomDeclaresUtf8",
               {},
               kBom + "Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\n"
                      "citt\xE0;30;50;Rbk 250;8;16;Feb44K;100\n",
               0,
               kBom + "Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm;AreaFer;AreaCls;"
                      "TensAmFer;TensAmCls;TensEfFer;TensEfCls;VerCls;VerFer;Esito;Messaggio\n"
                      "citt\xE0;30;50;Rbk 250;8;16;Feb44K;100;16,08;1.500,00;2.200,00;59,50;"
                      "861,50;57,43;OK - Il Cls è Verificato;OK - Il Ferro dell'Armatura è "
                      "Verificato;VERIFICATO;\n",
               false,
               kRiepilogo1}),
    [](const testing::TestParamInfo<Foglio>& info) { return std::string(info.param.nome); });

// The text in UTF-8, by glibc's converter: a check of the output that owes nothing to the
// tool's own table.
std::string Utf8DaWindows1252(const std::string& testo) {
    // The result is checked against the system's converter rather than the tool's own table, so a
    // wrong table in the tool cannot hide itself.
    const auto utf8 = Utf8DaIconv(testo);
    // A failed conversion is recorded, and the empty text returned then makes the column checks
    // fail too.
    EXPECT_TRUE(utf8.has_value());
    return utf8.value_or("");
}

// A column of a ";" file without quotes, its header left out.
std::vector<std::string> Colonna(const std::string& testo, std::size_t colonna) {
    std::vector<std::string> valori;
    std::istringstream righe(testo);
    std::string riga;
    std::getline(righe, riga);
    while (std::getline(righe, riga)) {
        // CR LF files leave a "\r" at the end of each line, which would otherwise stick to the
        // last field.
        if (!riga.empty() && riga.back() == '\r') {
            riga.pop_back();
        }
        // The added ";" makes the last field end with a separator like the others, so an empty
        // final field is still read as one.
        std::istringstream campi(riga + ";");
        std::string campo;
        // Reading colonna + 1 fields leaves the field at that index; 1 is Nota, 15 is VerCls and
        // 17 is Esito.
        for (std::size_t k = 0; k <= colonna; ++k) {
            std::getline(campi, campo, ';');
        }
        valori.push_back(campo);
    }
    return valori;
}

// Read back in the encoding it declares, the output has every note and every verdict whole.
TEST_F(Programma, OutputReadBackInItsEncoding) {
    const std::vector<std::string> note{"città", "perché", "€ 1.000"};
    const std::vector<std::string> cls{"OK - Il Cls è Verificato",
                                       "ATTENZIONE! - Il Cls NON è Verificato", ""};
    const std::vector<std::string> esiti{"VERIFICATO", "NON VERIFICATO", "ERRORE"};
    for (const std::string& ingresso : {kFoglio1252, kBom + kFoglioUtf8, kFoglioUtf8}) {
        const Esecuzione e = Esegui({}, ingresso);
        std::string letto;
        // A BOM input must give a BOM output. The mark is stripped before the columns are read.
        if (ingresso.starts_with(kBom)) {
            ASSERT_TRUE(e.uscita.starts_with(kBom));
            letto = e.uscita.substr(kBom.size());
        } else if (ingresso == kFoglio1252) {
            // Windows-1252 output is converted to UTF-8 before it is compared with the UTF-8
            // expectations.
            letto = Utf8DaWindows1252(e.uscita);
        } else {
            letto = e.uscita;
        }
        EXPECT_EQ(Colonna(letto, 1), note);
        EXPECT_EQ(Colonna(letto, 15), cls);
        EXPECT_EQ(Colonna(letto, 17), esiti);
    }
}

// Figures that Windows-1252 cannot write are refused before anything is written.
TEST_F(Programma, SeparatorsThatWindows1252LacksAre64) {
    Scrivi(In("foglio.csv"), kFoglio1252);
    // The Windows-1252 input fixes the output's encoding. The chosen locale's number separators do
    // not exist in that encoding, so the run is refused.
    const Esecuzione e =
        Esegui({"--locale", "ar_EG.UTF-8", "-o", In("uscita.csv").string(), In("foglio.csv")});
    // The refusal is a usage error, 64, and comes before any row is written.
    EXPECT_EQ(e.codice, 64);
    EXPECT_EQ(e.errori, "sostra2000-verifica: «" + In("foglio.csv").string() +
                            "» non è in UTF-8: letto e scritto in Windows-1252\n"
                            "sostra2000-verifica: i separatori dei numeri di questa locale («٫» "
                            "e «٬») mancano in Windows-1252: scegliere un'altra --locale o "
                            "un'altra --codifica\n"
                            "sostra2000-verifica: provare «sostra2000-verifica --help»\n");
    // The -o target was never created.
    EXPECT_EQ(FileNellaCartella(), std::vector<std::string>{"foglio.csv"});
}

// Past the first MiB, a pipe is kept in an unnamed temporary file until its last byte tells
// the encoding; a file is read twice. Both give the same output, in flat memory, and leave
// nothing behind.
TEST_F(Programma, LongWindows1252FileFromAPipeOrAFile) {
    std::string foglio = "Nota;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\r\n";
    // 3 << 20 is 3.145.728 bytes of ASCII rows, all valid UTF-8. The single non-UTF-8 byte sits in
    // the very last row, so the encoding is known only at the end.
    while (foglio.size() < (std::size_t{3} << 20)) {
        foglio += "citta;30;50;Rbk 250;8;16;Feb44K;100\r\n";
    }
    foglio += "citt\xE0;30;50;Rbk 250;8;16;Feb44K;100\r\n";
    // The data rows, without the header.
    const std::size_t righe = Record(foglio) - 1;
    Scrivi(In("foglio.csv"), foglio);
    // TMPDIR points into the test folder, so any leftover temporary file would show up in
    // FileNellaCartella below.
    const std::vector<std::string> ambiente{"LANG=it_IT.UTF-8", "TMPDIR=" + cartella_.string()};
    const Esecuzione da_file = Esegui({In("foglio.csv").string()}, "", ambiente);
    const Esecuzione da_tubo = Esegui({}, foglio, ambiente);
    for (const Esecuzione* e : {&da_file, &da_tubo}) {
        EXPECT_EQ(e->codice, 0) << e->errori;
        EXPECT_NE(e->errori.find("non è in UTF-8: letto e scritto in Windows-1252\n"),
                  std::string::npos)
            << e->errori;
        // Every row comes out, plus the header.
        EXPECT_EQ(Record(e->uscita), righe + 1);
        EXPECT_TRUE(e->uscita.ends_with(
            "citt\xE0;30;50;Rbk 250;8;16;Feb44K;100;16,08;1.500,00;2.200,00;59,50;861,50;"
            "57,43;OK - Il Cls \xE8 Verificato;OK - Il Ferro dell'Armatura \xE8 Verificato;"
            "VERIFICATO;\r\n"));
        // The peak stays under 64 MiB, far more than the 3 MiB input, as a bound on memory use.
        EXPECT_LT(e->picco_kib, 64 * 1024);
    }
    // The file, read twice, and the pipe, kept in a temporary file, must give identical bytes.
    EXPECT_EQ(da_tubo.uscita, da_file.uscita);
    EXPECT_EQ(FileNellaCartella(), std::vector<std::string>{"foglio.csv"});

    // Without a folder for the temporary file, a long pipe cannot be kept; with its encoding
    // named, or a byte-order mark, it needs none.
    const std::vector<std::string> senza{"LANG=it_IT.UTF-8", "TMPDIR=" + In("manca").string()};
    const Esecuzione senza_cartella = Esegui({}, foglio, senza);
    // The pipe cannot be kept without its folder, so the run ends with 74 before writing anything.
    EXPECT_EQ(senza_cartella.codice, 74);
    EXPECT_EQ(senza_cartella.uscita, "");
    EXPECT_EQ(senza_cartella.errori,
              "sostra2000-verifica: impossibile creare un file temporaneo in «" +
                  In("manca").string() +
                  "» per leggere standard input: file o cartella inesistente\n");
    // With the encoding named, nothing needs to be kept, and the output matches the file run.
    const Esecuzione chiesta = Esegui({"--codifica", "windows-1252"}, foglio, senza);
    EXPECT_EQ(chiesta.codice, 0) << chiesta.errori;
    EXPECT_EQ(chiesta.uscita, da_file.uscita);
    // Cutting 40 bytes drops the 37-byte last row and the "0\r\n" ending the row before it. The
    // input is then all ASCII, ends without a line break, and its last force is 10. With the mark
    // in front it is UTF-8 and needs no temporary file.
    EXPECT_EQ(Esegui({}, kBom + foglio.substr(0, foglio.size() - 40), senza).codice, 0);
}

}  // namespace
