#pragma once

// The batch verification of a CSV file, streamed: bytes in, bytes out, one output row for
// every input row, in order. Everything but the command line and the files themselves.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "scrittore_csv.hpp"
#include "sostra/core.hpp"
#include "sostra/progetto.hpp"

namespace sostra::cli {

// The exit statuses of sostra2000-verifica (those from 64 on are the BSD sysexits).
enum Uscita : int {
    kTuttoVerificato = 0,
    kNonVerificato = 1,       // some row not verified, none in error
    kInErrore = 2,            // some row in error
    kUsoErrato = 64,          // EX_USAGE: a wrong command line
    kDatiErrati = 65,         // EX_DATAERR: the input is not the expected CSV
    kSenzaIngresso = 66,      // EX_NOINPUT: the input cannot be opened
    kUscitaImpossibile = 73,  // EX_CANTCREAT: the output cannot be created
    kErroreIO = 74,           // EX_IOERR: reading or writing failed
};

// The seven input columns and the ten result columns, by their names in the header.
inline constexpr std::string_view kColonneIngresso[] = {"AltzSez", "BaseSez", "Rbk",      "NumFer",
                                                        "DiaFer",  "Ferri",   "SforzNorm"};
inline constexpr std::string_view kColonneRisultato[] = {
    "AreaFer",   "AreaCls", "TensAmFer", "TensAmCls", "TensEfFer",
    "TensEfCls", "VerCls",  "VerFer",    "Esito",     "Messaggio"};

// A header cell names a column when, without the blanks around it, it is the column's name
// with case ignored: " esito" and "ESITO" both name Esito, which the output then fills under
// the cell's own spelling.
bool NominaColonna(std::string_view cella, std::string_view nome);

struct OpzioniElaborazione {
    Separatori numeri;               // of the locale: how the numbers are read and written
    std::optional<char> separatore;  // of the fields; nothing: found in the header
    // Whether the output starts with a byte-order mark; nothing: when the input does.
    std::optional<bool> bom = std::nullopt;
    // The unknown that the design fills in each row that leaves it empty; nothing: every row
    // is checked as it is.
    std::optional<Incognita> progetta = std::nullopt;
};

struct Conteggi {
    std::size_t righe = 0;  // rows read and written
    std::size_t verificate = 0;
    std::size_t non_verificate = 0;
    std::size_t in_errore = 0;
};

class Elaborazione {
  public:
    Elaborazione(OpzioniElaborazione opzioni, Destinazione& destinazione);
    ~Elaborazione();
    Elaborazione(const Elaborazione&) = delete;
    Elaborazione& operator=(const Elaborazione&) = delete;
    Elaborazione(Elaborazione&&) = delete;
    Elaborazione& operator=(Elaborazione&&) = delete;

    // The next bytes of the input, in pieces of any size. False once the work has stopped at
    // a fault (the input is malformed, or the output cannot be written): read no more.
    bool Alimenta(std::string_view byte);
    // The end of the input. Writes what is left; false when it meets a fault.
    bool Fine();

    // The input broke off (a read error): writes out the rows done so far, and stops.
    void Interrompi();

    // The exit status: 0, 1 or 2 by the rows, or 65 or 74 after a fault.
    int Codice() const;
    // The fault, in Italian, naming the line where it stands; empty without one.
    const std::string& Guasto() const;
    const Conteggi& Conti() const;
    // The field separator in use: the one asked for, or the one found in the header.
    std::optional<char> Separatore() const;

    struct Interno;

  private:
    std::unique_ptr<Interno> s_;
};

// The one-line Italian summary of a run, for standard error.
std::string Riepilogo(const Conteggi& conti);

}  // namespace sostra::cli
