#include "file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace sostra::cli {

namespace {

// The permissions that a new file would get: those of the file it replaces, or 0666 less the
// umask, as for a file that the shell creates with ">".
mode_t Permessi(const std::string& percorso) {
    struct stat info {};
    if (::stat(percorso.c_str(), &info) == 0) {
        return info.st_mode & 07777;
    }
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    return 0666 & ~maschera;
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

std::optional<UscitaAtomica> UscitaAtomica::Crea(const std::string& percorso, std::string& motivo) {
    struct stat info {};
    if (::stat(percorso.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        motivo = Motivo(EISDIR);
        return std::nullopt;
    }
    const std::size_t barra = percorso.rfind('/');
    const std::string cartella = barra == std::string::npos ? "" : percorso.substr(0, barra + 1);
    const std::string nome = barra == std::string::npos ? percorso : percorso.substr(barra + 1);
    std::string modello = cartella + "." + nome + ".XXXXXX";
    std::vector<char> buffer(modello.begin(), modello.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) {
        motivo = Motivo(errno);
        return std::nullopt;
    }
    std::string temporaneo(buffer.data());
    if (::fchmod(fd, Permessi(percorso)) != 0) {
        motivo = Motivo(errno);
        ::close(fd);
        ::unlink(temporaneo.c_str());
        return std::nullopt;
    }
    return UscitaAtomica(fd, percorso, std::move(temporaneo));
}

UscitaAtomica::UscitaAtomica(UscitaAtomica&& altra) noexcept
    : DestinazioneFd(std::exchange(altra.fd_, -1)),
      percorso_(std::move(altra.percorso_)),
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
    ::unlink(temporaneo_.c_str());
}

bool UscitaAtomica::Conferma(std::string& motivo, bool& creazione) {
    creazione = false;
    if (!aperta_) {
        motivo = "uscita già chiusa";
        return false;
    }
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        motivo = Motivo(errno);
        Annulla();
        return false;
    }
    aperta_ = false;
    if (::close(fd_) != 0) {
        motivo = Motivo(errno);
        ::unlink(temporaneo_.c_str());
        return false;
    }
    if (::rename(temporaneo_.c_str(), percorso_.c_str()) != 0) {
        motivo = Motivo(errno);
        creazione = true;
        ::unlink(temporaneo_.c_str());
        return false;
    }
    return true;
}

}  // namespace sostra::cli
