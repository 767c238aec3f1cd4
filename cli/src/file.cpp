#include "file.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "segnali.hpp"

namespace sostra::cli {

namespace {

// The longest chain of symbolic links followed, as the kernel's own limit.
constexpr int kMaxCollegamenti = 40;

// The permissions of a new file: 0666 less the umask, as for a file that the shell creates
// with ">".
mode_t PermessiNuovo() {
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    return 0666 & ~maschera;
}

// The folder of a path, with its closing slash; "" for a bare name.
std::string Cartella(const std::string& percorso) {
    const std::size_t barra = percorso.rfind('/');
    return barra == std::string::npos ? std::string() : percorso.substr(0, barra + 1);
}

// Where a path leads through the chain of symbolic links that it may be: the file at its end,
// there or not (a dangling link). A link of /proc (/dev/stdout leads to /proc/self/fd/1) is the
// kernel's handle of a file that the program holds open, not a name of it: the walk stops
// there and tells so in `del_kernel`. 0, or the errno that stopped the walk.
int FineDeiCollegamenti(std::string& percorso, bool& del_kernel) {
    del_kernel = false;
    for (int salti = 0;; ++salti) {
        struct stat info {};
        if (::lstat(percorso.c_str(), &info) != 0) {
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(info.st_mode)) {
            return 0;
        }
        const std::string cartella = Cartella(percorso);
        struct statfs sistema {};
        if (::statfs(cartella.empty() ? "." : cartella.c_str(), &sistema) == 0 &&
            sistema.f_type == PROC_SUPER_MAGIC) {
            del_kernel = true;
            return 0;
        }
        if (salti == kMaxCollegamenti) {
            return ELOOP;
        }
        std::vector<char> letto(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t n = ::readlink(percorso.c_str(), letto.data(), letto.size());
        if (n < 0 || static_cast<std::size_t>(n) >= letto.size()) {
            return n < 0 ? errno : ENAMETOOLONG;
        }
        const std::string meta(letto.data(), static_cast<std::size_t>(n));
        percorso = meta.starts_with('/') ? meta : cartella + meta;
    }
}

// A short name for the temporary file, hidden, that leaves room for any target's name.
std::string NomeTemporaneo() {
    static std::mt19937 generatore{std::random_device{}()};
    constexpr std::string_view kCifre =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> cifra(0, kCifre.size() - 1);
    std::string nome = ".sostra-";
    for (int k = 0; k < 6; ++k) {
        nome += kCifre[cifra(generatore)];
    }
    return nome;
}

// Removes a named temporary file, which no signal has to remove any more.
void RimuoviTemporaneo(const std::string& nome) {
    ::unlink(nome.c_str());
    NonRimuovere();
}

}  // namespace

std::string Motivo(int errore) {
    switch (errore) {
        case ENOENT:
            return "file o cartella inesistente";
        case EACCES:
        case EPERM:
            return "permesso negato";
        case EISDIR:
            return "è una cartella";
        case ENOTDIR:
            return "un elemento del percorso non è una cartella";
        case ENOSPC:
            return "spazio esaurito sul dispositivo";
        case EDQUOT:
            return "quota del disco superata";
        case EROFS:
            return "file system in sola lettura";
        case EIO:
            return "errore di input/output";
        case ENAMETOOLONG:
            return "percorso troppo lungo";
        case ELOOP:
            return "troppi collegamenti simbolici";
        case ENXIO:
            return "dispositivo o indirizzo inesistente";
        case EPIPE:
            return "il lettore dell'uscita ha chiuso";
        case EFBIG:
            return "file troppo grande";
        case EMFILE:
        case ENFILE:
            return "troppi file aperti";
        default:
            break;
    }
    return "errore di sistema " + std::to_string(errore) + " (" + std::strerror(errore) + ")";
}

std::optional<Ingresso> Ingresso::Apri(const std::string& percorso, std::string& motivo) {
    if (percorso.empty() || percorso == "-") {
        return Ingresso(STDIN_FILENO, false);
    }
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        motivo = Motivo(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        motivo = Motivo(EISDIR);
        return std::nullopt;
    }
    return Ingresso(fd, true);
}

Ingresso::Ingresso(Ingresso&& altro) noexcept
    : fd_(std::exchange(altro.fd_, -1)), proprio_(std::exchange(altro.proprio_, false)) {}

Ingresso::~Ingresso() {
    if (proprio_ && fd_ >= 0) {
        ::close(fd_);
    }
}

long Ingresso::Leggi(char* buffer, std::size_t capienza) const {
    for (;;) {
        const ssize_t letti = ::read(fd_, buffer, capienza);
        if (letti >= 0 || errno != EINTR) {
            return static_cast<long>(letti);
        }
    }
}

std::optional<long long> Ingresso::Posizione() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    const off_t posizione = ::lseek(fd_, 0, SEEK_CUR);
    if (posizione < 0) {
        return std::nullopt;
    }
    return static_cast<long long>(posizione);
}

bool Ingresso::Torna(long long posizione) const {
    return ::lseek(fd_, static_cast<off_t>(posizione), SEEK_SET) >= 0;
}

bool DestinazioneFd::Scrivi(std::string_view byte) {
    while (!byte.empty()) {
        const ssize_t scritti = ::write(fd_, byte.data(), byte.size());
        if (scritti < 0) {
            if (errno == EINTR) {
                continue;
            }
            errore_ = errno;
            return false;
        }
        byte.remove_prefix(static_cast<std::size_t>(scritti));
    }
    return true;
}

std::optional<UscitaAtomica> UscitaAtomica::Crea(const std::string& percorso, std::string& motivo,
                                                 Temporaneo temporaneo) {
    std::string destinazione = percorso;
    bool del_kernel = false;
    if (const int errore = FineDeiCollegamenti(destinazione, del_kernel); errore != 0) {
        motivo = Motivo(errore);
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(percorso.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            motivo = Motivo(errno);
            return std::nullopt;
        }
        // Nothing there yet: a new file, where a dangling link leads, as for the shell's ">".
        return Sostituto(destinazione, PermessiNuovo(), temporaneo, motivo);
    }
    if (S_ISDIR(info.st_mode)) {
        motivo = Motivo(EISDIR);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode) || del_kernel) {
        const int fd = ::open(percorso.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            motivo = Motivo(errno);
            return std::nullopt;
        }
        return UscitaAtomica(fd, Modo::Diretto, percorso, "");
    }
    if (::faccessat(AT_FDCWD, destinazione.c_str(), W_OK, AT_EACCESS) != 0) {
        motivo = errno == EACCES ? std::string("il file è protetto da scrittura") : Motivo(errno);
        return std::nullopt;
    }
    return Sostituto(destinazione, info.st_mode & 07777, temporaneo, motivo);
}

std::optional<UscitaAtomica> UscitaAtomica::Sostituto(const std::string& destinazione,
                                                      mode_t permessi, Temporaneo temporaneo,
                                                      std::string& motivo) {
    const std::string cartella = Cartella(destinazione);
    if (temporaneo == Temporaneo::SenzaNome) {
        const std::string dove = cartella.empty() ? std::string(".") : cartella;
        const int fd = ::open(dove.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, permessi);
        if (fd >= 0) {
            if (::fchmod(fd, permessi) != 0) {
                motivo = Motivo(errno);
                ::close(fd);
                return std::nullopt;
            }
            return UscitaAtomica(fd, Modo::SenzaNome, destinazione, "");
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            motivo = Motivo(errno);
            return std::nullopt;
        }
    }
    std::string modello = cartella + ".sostra-XXXXXX";
    const SegnaliTrattenuti trattenuti;  // no signal between the file's birth and its handler
    const int fd = ::mkostemp(modello.data(), O_CLOEXEC);
    if (fd < 0) {
        motivo = Motivo(errno);
        return std::nullopt;
    }
    RimuoviAlSegnale(modello);
    if (::fchmod(fd, permessi) != 0) {
        motivo = Motivo(errno);
        ::close(fd);
        RimuoviTemporaneo(modello);
        return std::nullopt;
    }
    return UscitaAtomica(fd, Modo::ConNome, destinazione, std::move(modello));
}

UscitaAtomica::UscitaAtomica(UscitaAtomica&& altra) noexcept
    : DestinazioneFd(std::exchange(altra.fd_, -1)),
      modo_(altra.modo_),
      destinazione_(std::move(altra.destinazione_)),
      temporaneo_(std::move(altra.temporaneo_)),
      aperta_(std::exchange(altra.aperta_, false)) {}

UscitaAtomica::~UscitaAtomica() {
    Annulla();
}

void UscitaAtomica::Annulla() {
    if (!aperta_) {
        return;
    }
    aperta_ = false;
    ::close(fd_);
    if (!temporaneo_.empty()) {
        const SegnaliTrattenuti trattenuti;
        RimuoviTemporaneo(temporaneo_);
    }
}

// Links the unnamed file into its folder under a temporary name that no file has yet.
bool UscitaAtomica::DaiNome(std::string& motivo) {
    const std::string cartella = Cartella(destinazione_);
    const std::string descrittore = "/proc/self/fd/" + std::to_string(fd_);
    int errore = EEXIST;
    for (int prova = 0; prova < 100 && errore == EEXIST; ++prova) {
        const std::string nome = cartella + NomeTemporaneo();
        if (::linkat(AT_FDCWD, descrittore.c_str(), AT_FDCWD, nome.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            temporaneo_ = nome;
            return true;
        }
        errore = errno;
        if (errore == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
            // No /proc: the same link by the descriptor itself (it takes CAP_DAC_READ_SEARCH).
            if (::linkat(fd_, "", AT_FDCWD, nome.c_str(), AT_EMPTY_PATH) == 0) {
                temporaneo_ = nome;
                return true;
            }
            errore = errno;
        }
    }
    motivo = Motivo(errore);
    return false;
}

bool UscitaAtomica::Conferma(std::string& motivo, bool& creazione) {
    creazione = false;
    if (!aperta_) {
        motivo = "uscita già chiusa";
        return false;
    }
    if (modo_ == Modo::Diretto) {
        aperta_ = false;
        if (::close(fd_) != 0) {
            motivo = Motivo(errno);
            return false;
        }
        return true;
    }
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        motivo = Motivo(errno);
        Annulla();
        return false;
    }
    // From the name to the rename, a signal waits: the target is replaced whole, and no
    // temporary name is left behind by SIGTERM, SIGINT or SIGHUP.
    const SegnaliTrattenuti trattenuti;
    if (modo_ == Modo::SenzaNome && !DaiNome(motivo)) {
        creazione = true;
        Annulla();
        return false;
    }
    aperta_ = false;
    if (::close(fd_) != 0) {
        motivo = Motivo(errno);
        RimuoviTemporaneo(temporaneo_);
        return false;
    }
    if (::rename(temporaneo_.c_str(), destinazione_.c_str()) != 0) {
        motivo = Motivo(errno);
        creazione = true;
        RimuoviTemporaneo(temporaneo_);
        return false;
    }
    NonRimuovere();
    return true;
}

}  // namespace sostra::cli
