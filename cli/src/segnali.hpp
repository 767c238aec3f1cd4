#pragma once

// A temporary file that SIGTERM, SIGINT or SIGHUP must not leave behind: the handler removes
// it, then lets the signal end the program as it would have (its exit status is the signal's).

#include <csignal>
#include <string>

namespace sostra::cli {

// From now on those signals remove `percorso` before they end the program. A signal that the
// program was started with ignored (nohup) stays ignored.
void RimuoviAlSegnale(const std::string& percorso);

// The file is no more the program's to remove (renamed over its target, or removed).
void NonRimuovere();

// Holds SIGTERM, SIGINT and SIGHUP back while alive: the steps that must not be cut in two
// (the last link and rename) run whole, and a signal that came meanwhile acts after them.
class SegnaliTrattenuti {
  public:
    SegnaliTrattenuti();
    ~SegnaliTrattenuti();
    SegnaliTrattenuti(const SegnaliTrattenuti&) = delete;
    SegnaliTrattenuti& operator=(const SegnaliTrattenuti&) = delete;
    SegnaliTrattenuti(SegnaliTrattenuti&&) = delete;
    SegnaliTrattenuti& operator=(SegnaliTrattenuti&&) = delete;

  private:
    sigset_t precedenti_{};
};

}  // namespace sostra::cli
