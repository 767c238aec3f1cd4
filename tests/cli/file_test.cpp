// The output file's named temporary file, the way taken where the file system has no unnamed
// files: replaced whole with its permissions kept, and removed by the signals that end the
// program.
#include "file.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using sostra::cli::UscitaAtomica;

std::string Leggi(const fs::path& percorso) {
    std::ifstream file(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class TemporaneoConNome : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        char modello[] = "/tmp/sostra-file-XXXXXX";
        cartella_ = mkdtemp(modello);
        std::ofstream(Bersaglio(), std::ios::binary) << "VECCHIO";
        fs::permissions(Bersaglio(), fs::perms::owner_read | fs::perms::owner_write);
    }
    void TearDown() override { fs::remove_all(cartella_); }

    fs::path Bersaglio() const { return cartella_ / "r.csv"; }
    std::vector<std::string> Nomi() const {
        std::vector<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(cartella_)) {
            nomi.push_back(voce.path().filename().string());
        }
        return nomi;
    }

    fs::path cartella_;
};

TEST_F(TemporaneoConNome, ReplacesTheTargetWholeWithItsPermissions) {
    std::string motivo;
    auto uscita =
        UscitaAtomica::Crea(Bersaglio().string(), motivo, UscitaAtomica::Temporaneo::ConNome);
    ASSERT_TRUE(uscita) << motivo;
    EXPECT_EQ(Nomi().size(), 2U);  // the target and the temporary file beside it
    ASSERT_TRUE(uscita->Scrivi("NUOVO"));
    bool creazione = false;
    ASSERT_TRUE(uscita->Conferma(motivo, creazione)) << motivo;
    EXPECT_EQ(Leggi(Bersaglio()), "NUOVO");
    EXPECT_EQ(fs::status(Bersaglio()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Nomi(), std::vector<std::string>{"r.csv"});
}

// A child writes half its output and gets the signal: it ends by that signal, and the
// temporary file goes with it.
TEST_P(TemporaneoConNome, SignalRemovesTheTemporaryFile) {
    const int segnale = GetParam();
    const pid_t figlio = fork();
    if (figlio == 0) {
        std::string motivo;
        auto uscita =
            UscitaAtomica::Crea(Bersaglio().string(), motivo, UscitaAtomica::Temporaneo::ConNome);
        if (!uscita || !uscita->Scrivi("MEZZO") || kill(getpid(), segnale) != 0) {
            _exit(3);
        }
        _exit(4);  // the signal did not end the child
    }
    int stato = 0;
    ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFSIGNALED(stato)) << "exit " << WEXITSTATUS(stato);
    EXPECT_EQ(WTERMSIG(stato), segnale);
    EXPECT_EQ(Leggi(Bersaglio()), "VECCHIO");
    EXPECT_EQ(Nomi(), std::vector<std::string>{"r.csv"});
}

INSTANTIATE_TEST_SUITE_P(Tabella, TemporaneoConNome, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string("SIG") + sigabbrev_np(info.param);
                         });

}  // namespace
