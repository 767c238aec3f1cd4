#include "segnali.hpp"

#include <unistd.h>

#include <array>
#include <cstring>

namespace sostra::cli {

namespace {

constexpr std::array<int, 3> kSegnali{SIGTERM, SIGINT, SIGHUP};

// What the handler may touch: a path written before `attivo` is set, read only while it is.
std::array<char, 4096> da_rimuovere{};
volatile std::sig_atomic_t attivo = 0;
bool installati = false;

extern "C" void AlSegnale(int segnale) {
    if (attivo != 0) {
        ::unlink(da_rimuovere.data());
    }
    // SA_RESETHAND has put back the default action: the signal, raised again, ends the program
    // once this handler returns.
    ::raise(segnale);
}

sigset_t Insieme() {
    sigset_t insieme{};
    sigemptyset(&insieme);
    for (const int segnale : kSegnali) {
        sigaddset(&insieme, segnale);
    }
    return insieme;
}

void Installa() {
    if (installati) {
        return;
    }
    installati = true;
    struct sigaction azione {};
    azione.sa_handler = AlSegnale;
    azione.sa_mask = Insieme();
    azione.sa_flags = SA_RESETHAND;
    for (const int segnale : kSegnali) {
        struct sigaction attuale {};
        if (::sigaction(segnale, nullptr, &attuale) == 0 && attuale.sa_handler != SIG_IGN) {
            ::sigaction(segnale, &azione, nullptr);
        }
    }
}

}  // namespace

void RimuoviAlSegnale(const std::string& percorso) {
    if (percorso.size() >= da_rimuovere.size()) {
        return;  // longer than any path the system opens: no such file was created
    }
    const SegnaliTrattenuti trattenuti;
    Installa();
    std::memcpy(da_rimuovere.data(), percorso.c_str(), percorso.size() + 1);
    attivo = 1;
}

void NonRimuovere() {
    attivo = 0;
}

SegnaliTrattenuti::SegnaliTrattenuti() {
    const sigset_t insieme = Insieme();
    ::sigprocmask(SIG_BLOCK, &insieme, &precedenti_);
}

SegnaliTrattenuti::~SegnaliTrattenuti() {
    ::sigprocmask(SIG_SETMASK, &precedenti_, nullptr);
}

}  // namespace sostra::cli
