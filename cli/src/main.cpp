// sostra2000-verifica: the column check of Sostra 2000 over every row of a CSV file.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "codifica.hpp"
#include "elaborazione.hpp"
#include "file.hpp"
#include "locale_cli.hpp"
#include "sorgente.hpp"
#include "verifica_csv.hpp"

namespace {

using namespace sostra::cli;
using sostra::Incognita;
using sostra::Separatori;

// Prefixes every diagnostic on standard error and opens the --version line.
constexpr const char* kNome = "sostra2000-verifica";

// Printed verbatim to standard output for -h or --help, and the tool then exits with 0.
constexpr const char* kAiuto =
    R"aiuto(Uso: sostra2000-verifica [--locale NOME] [--separatore ;|,|tab] [--codifica NOME]
                         [--progetta ferri|altezza|lato] [-o USCITA] [INGRESSO]

Verifica a sforzo normale centrato, con il metodo delle tensioni ammissibili, i pilastri in
c.a. elencati in un file CSV, uno per riga, con gli stessi calcoli, testi e messaggi di
Sostra 2000. Scrive lo stesso file con i risultati di ogni pilastro nelle colonne AreaFer,
AreaCls, TensAmFer, TensAmCls, TensEfFer, TensEfCls, VerCls, VerFer, Esito e Messaggio.

INGRESSO è un file CSV (RFC 4180); "-" o niente: lo standard input. È letto come lo salva un
foglio di calcolo: in UTF-8, con o senza BOM, oppure in Windows-1252 (il "CSV (delimitato dal
separatore di elenco)" di Excel), che si riconosce da sé; il risultato ha la stessa codifica.
La prima riga nomina le colonne AltzSez, BaseSez, Rbk, NumFer, DiaFer, Ferri e SforzNorm, in
qualsiasi ordine e senza badare alle maiuscole; le altre colonne passano tali e quali.

Opzioni:
  --locale NOME           i separatori dei numeri di questa lingua (per esempio it_IT.UTF-8
                          o en_US.UTF-8); senza: LC_ALL, poi LC_NUMERIC, poi LANG
  --separatore ;|,|tab    il separatore dei campi; senza: quello dell'intestazione
  --codifica NOME         la codifica dell'ingresso, che l'uscita mantiene: utf-8, utf-8-bom
                          (l'uscita comincia con il BOM, come la legge Excel) o windows-1252;
                          senza: UTF-8 se l'ingresso lo è tutto, se no Windows-1252
  --progetta ferri|altezza|lato
                          propone, dove la riga lo lascia vuoto, il valore più piccolo che
                          la verifica conferma: ferri il NumFer, altezza l'AltzSez, lato
                          il lato di una sezione quadrata (AltzSez e BaseSez vuoti tutti e
                          due); vuoto come per la verifica: niente, 0 o un testo senza
                          numero. Il valore va nella sua colonna, la riga è verificata con
                          quello e Messaggio lo dice, con il rapporto d'armatura; le righe
                          con il campo pieno sono verificate come sono
  -o USCITA               scrive il risultato in USCITA, tutto o niente, invece che sullo
                          standard output; un collegamento simbolico resta e viene scritto
                          il file a cui porta; un dispositivo, un FIFO o /dev/stdout sono
                          scritti direttamente; un file protetto da scrittura è rifiutato
  -h, --help              mostra questo aiuto
  --version               mostra la versione

Esito: VERIFICATO, NON VERIFICATO, oppure ERRORE con il messaggio in Messaggio.
Stato d'uscita: 0 tutte le righe verificate, 1 qualche riga non verificata, 2 qualche riga
in errore, 64 riga di comando errata, 65 ingresso non valido, 66 ingresso che non si apre,
73 uscita che non si crea, 74 errore di lettura o di scrittura.

Esempio, un foglio di calcolo salvato come CSV con ";" e la virgola decimale:
  $ cat pilastri.csv
  Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm
  P1;30;50;Rbk 250;8;16;Feb44K;100
  P2;30;50;Rbk 250;8;16;Feb44K;120
  $ sostra2000-verifica --locale it_IT.UTF-8 -o risultati.csv pilastri.csv
  sostra2000-verifica: righe 2: verificate 1, non verificate 1, in errore 0

I ferri da 16 mm che servono a P2, con NumFer lasciato vuoto:
  $ cat progetto.csv
  Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm
  P2;30;50;Rbk 250;;16;Feb44K;120
  $ sostra2000-verifica --locale it_IT.UTF-8 --progetta ferri -o risultati.csv progetto.csv
  sostra2000-verifica: righe 1: verificate 1, non verificate 0, in errore 0
  $ cut -d ';' -f 5,17,18 risultati.csv
  NumFer;Esito;Messaggio
  18;VERIFICATO;Numero di ferri proposto dal programma: 18 (rapporto d'armatura 2,41 %)
)aiuto";

// Writes the bytes exactly as given, embedded NULs included, with no formatting.
void Scrivi(std::FILE* flusso, std::string_view testo) {
    std::fwrite(testo.data(), 1, testo.size(), flusso);
}

// Every diagnostic goes to standard error as one line, so standard output carries only the CSV.
void Errore(const std::string& messaggio) {
    Scrivi(stderr, std::string(kNome) + ": " + messaggio + "\n");
}

// Writes two lines, the problem and a pointer to --help, and answers kUsoErrato for the caller to
// return.
int UsoErrato(const std::string& messaggio) {
    Errore(messaggio);
    Errore("provare «sostra2000-verifica --help»");
    return kUsoErrato;
}

// CLI11 tells its errors in English: these are the ones that the options here can meet.
std::string InItaliano(const CLI::ParseError& errore) {
    // The text before the first ':' is taken as the option's name; with no colon, it is the whole
    // text.
    const std::string testo = errore.what();
    const std::string opzione = testo.substr(0, testo.find(':'));
    if (errore.get_name() == "ValidationError" && opzione == "--progetta") {
        return "l'opzione --progetta vuole ferri, altezza oppure lato";
    }
    // Any other validation error can come only from --separatore, the only other option with a
    // check.
    if (errore.get_name() == "ValidationError") {
        return "l'opzione --separatore vuole ; oppure , oppure tab";
    }
    // An option given without a value, or with more than one.
    if (errore.get_name() == "ArgumentMismatch" && opzione.starts_with("-")) {
        return "l'opzione " + opzione + " vuole un valore, e uno solo";
    }
    return "riga di comando non valida (" + testo + ")";
}

// The unknowns of --progetta by their names.
const std::map<std::string, Incognita> kIncognite{
    {"ferri", Incognita::NumFer},
    {"altezza", Incognita::AltzSez},
    {"lato", Incognita::LatoQuadrato},
};

// An empty optional means the option was absent, so later code falls back to the environment, the
// header or detection. An empty uscita or ingresso means the standard stream, as "-" does.
struct Argomenti {
    std::optional<std::string> locale;
    std::optional<char> separatore;
    std::optional<Codifica> codifica;
    std::optional<Incognita> progetta;
    std::string uscita;
    std::string ingresso;
};

// The command line, or the exit status to end with at once.
std::variant<Argomenti, int> Leggi(int argc, char** argv) {
    // set_help_flag() with no name drops CLI11's own help, so -h prints the Italian text.
    // allow_extras leaves unknown words in remaining(), to be reported in Italian below.
    CLI::App app{"", kNome};
    app.set_help_flag();
    app.allow_extras();
    bool aiuto = false;
    bool versione = false;
    std::string locale;
    std::string separatore;
    std::string codifica;
    Argomenti argomenti;
    app.add_flag("-h,--help", aiuto);
    app.add_flag("--version", versione);
    auto* opzione_locale = app.add_option("--locale", locale);
    auto* opzione_separatore =
        app.add_option("--separatore", separatore)->check(CLI::IsMember({";", ",", "tab", "\t"}));
    auto* opzione_codifica = app.add_option("--codifica", codifica);
    // A name only, case ignored: CLI11 gives back the name as listed here. (A transformer to
    // the enumeration would also take the enumeration's numbers.)
    std::string progetta;
    auto* opzione_progetta = app.add_option("--progetta", progetta)
                                 ->transform(CLI::IsMember(kIncognite, CLI::ignore_case));
    app.add_option("-o", argomenti.uscita);
    app.add_option("INGRESSO", argomenti.ingresso);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& errore) {
        return UsoErrato(InItaliano(errore));
    }
    // Help is checked before version, so with both only the help is printed. Both are reached only
    // after a successful parse.
    if (aiuto) {
        Scrivi(stdout, kAiuto);
        return 0;
    }
    if (versione) {
        Scrivi(stdout, std::string(kNome) + " (Sostra 2000) " + SOSTRA_VERSIONE + "\n");
        return 0;
    }
    // Returns on the first extra word. A word like "-x" is an unknown option; a lone "-" or any
    // other word is a second input file.
    for (const std::string& resto : app.remaining()) {
        if (resto.size() > 1 && resto.front() == '-') {
            return UsoErrato("opzione sconosciuta: " + resto);
        }
        return UsoErrato("un solo file d'ingresso: «" + resto + "» è di troppo");
    }
    // count() tells an option given with an empty value from one not given at all.
    if (opzione_locale->count() > 0) {
        argomenti.locale = locale;
    }
    if (opzione_separatore->count() > 0) {
        // IsMember let only ";", ",", "tab" or a tab through, so for the first two or a literal
        // tab front() is the separator itself.
        argomenti.separatore = separatore == "tab" ? '\t' : separatore.front();
    }
    if (opzione_progetta->count() > 0) {
        // at() finds the name, because the transform let only the keys of kIncognite through.
        argomenti.progetta = kIncognite.at(progetta);
    }
    if (opzione_codifica->count() > 0) {
        // A name that CodificaDaNome does not know yields nothing, which is a usage error.
        argomenti.codifica = CodificaDaNome(codifica);
        if (!argomenti.codifica) {
            return UsoErrato("l'opzione --codifica vuole utf-8, utf-8-bom oppure windows-1252");
        }
    }
    return argomenti;
}

// The file for the messages: its name, or the standard stream that stands for it.
std::string Descrivi(const std::string& percorso, const char* flusso = "standard input") {
    // "" and "-" name the stream. Descrivi("") is "standard input", and Descrivi("a.csv") is
    // «a.csv».
    return percorso.empty() || percorso == "-" ? std::string(flusso) : "«" + percorso + "»";
}

// The separators of the numbers: those of the locale named, or of the environment's.
std::variant<Separatori, int> SeparatoriNumeri(const Argomenti& argomenti) {
    // Without --locale the environment's separators are used even for a name Qt does not know;
    // only a name given with --locale is checked.
    if (!argomenti.locale) {
        return SeparatoriAmbiente();
    }
    const auto separatori = SeparatoriDi(*argomenti.locale);
    if (!separatori) {
        return UsoErrato("locale sconosciuta: «" + *argomenti.locale +
                         "» (per esempio it_IT.UTF-8 o en_US.UTF-8)");
    }
    return *separatori;
}

// Reads the whole input into the work: the exit status of a read error, or 0.
int Leggi(Sorgente& sorgente, VerificaCsv& verifica, const Argomenti& argomenti) {
    // The loop handles three outcomes of Sorgente::Leggi. No text means a read failure: the work
    // is interrupted and the answer is kErroreIO. Empty text is the end of input, which closes the
    // last record. When Alimenta answers false, the work stopped by itself, and its status comes
    // later from Elaborazione.
    for (;;) {
        const auto testo = sorgente.Leggi();
        if (!testo) {
            // errno is captured before Interrompi and the message are built, so no later call can
            // overwrite it.
            const std::string motivo = Motivo(errno);
            verifica.Interrompi();
            Errore("errore di lettura (" + Descrivi(argomenti.ingresso) + "): " + motivo);
            return kErroreIO;
        }
        if (testo->empty()) {
            verifica.Fine();
            return 0;
        }
        if (!verifica.Alimenta(*testo)) {
            return 0;
        }
    }
}

// Renames the output file over its target when the work went well, drops it otherwise: the
// exit status after that.
int Chiudi(UscitaAtomica& file, int codice, const Argomenti& argomenti) {
    // A status at or above kUsoErrato discards the new content and leaves the target as it was.
    // Lower statuses commit it, including runs where some rows were not verified.
    if (codice >= kUsoErrato) {
        file.Annulla();
        return codice;
    }
    std::string motivo;
    bool creazione = false;
    if (file.Conferma(motivo, creazione)) {
        return codice;
    }
    // creazione separates a failure to give the file its name, reported like a failed Crea with
    // kUscitaImpossibile, from a failure to flush the written bytes (kErroreIO).
    if (creazione) {
        Errore("impossibile creare " + Descrivi(argomenti.uscita) + ": " + motivo);
        return kUscitaImpossibile;
    }
    Errore("errore di scrittura (" + Descrivi(argomenti.uscita) + "): " + motivo);
    return kErroreIO;
}

// The steps settle the separators, open the input and fix its encoding before the output file is
// created. An unknown locale, an unreadable input or unwritable separators therefore return before
// any output is created.
int Esegui(const Argomenti& argomenti) {
    const auto numeri = SeparatoriNumeri(argomenti);
    if (const int* codice = std::get_if<int>(&numeri)) {
        return *codice;
    }
    std::string motivo;
    auto ingresso = Ingresso::Apri(argomenti.ingresso, motivo);
    if (!ingresso) {
        Errore("impossibile aprire " + Descrivi(argomenti.ingresso) + ": " + motivo);
        return kSenzaIngresso;
    }
    auto preparata = Sorgente::Prepara(*ingresso, argomenti.codifica, Descrivi(argomenti.ingresso));
    if (const auto* guasto = std::get_if<GuastoSorgente>(&preparata)) {
        Errore(guasto->messaggio);
        return guasto->codice;
    }
    auto& sorgente = std::get<Sorgente>(preparata);
    const Codifica codifica = sorgente.Scelta();
    // The warning is shown only when the encoding was detected rather than named with --codifica,
    // and only if there is a warning for that encoding.
    if (const auto avviso = AvvisoCodificaRilevata(codifica);
        sorgente.Rilevata() && !avviso.empty()) {
        Errore(Descrivi(argomenti.ingresso) + " " + std::string(avviso));
    }
    const auto& separatori = std::get<Separatori>(numeri);
    // Separators that the chosen encoding cannot write are a usage error, caught before the output
    // file exists.
    if (const auto non_scrivibili = SeparatoriNonScrivibili(codifica, separatori)) {
        return UsoErrato(*non_scrivibili + ": scegliere un'altra --locale o un'altra --codifica");
    }
    // No -o, or "-o -", writes to standard output through descriptor 1, straight and not
    // atomically.
    const bool su_file = !argomenti.uscita.empty() && argomenti.uscita != "-";
    std::optional<UscitaAtomica> file =
        su_file ? UscitaAtomica::Crea(argomenti.uscita, motivo) : std::nullopt;
    if (su_file && !file) {
        Errore("impossibile creare " + Descrivi(argomenti.uscita) + ": " + motivo);
        return kUscitaImpossibile;
    }
    // standard lives until the function returns, so destinazione stays valid for as long as
    // verifica writes to it.
    DestinazioneFd standard(1);
    DestinazioneFd* const destinazione = file ? &*file : &standard;

    VerificaCsv verifica(codifica,
                         {separatori, argomenti.separatore, std::nullopt, argomenti.progetta},
                         *destinazione);
    const Elaborazione& elaborazione = verifica.Lavoro();
    // codice is 0 unless reading failed; in that case the work's own status replaces it.
    int codice = Leggi(sorgente, verifica, argomenti);
    if (codice == 0) {
        codice = elaborazione.Codice();
        // A write failure is reported with the errno that DestinazioneFd kept. Any other failure
        // is reported with the work's own message, if it has one.
        if (codice == kErroreIO && destinazione->Errore() != 0) {
            Errore("errore di scrittura (" + Descrivi(argomenti.uscita, "standard output") +
                   "): " + Motivo(destinazione->Errore()));
        } else if (!elaborazione.Guasto().empty()) {
            Errore(elaborazione.Guasto());
        }
    }
    if (file) {
        codice = Chiudi(*file, codice, argomenti);
    }
    // The summary goes to standard error on every path that reached the reading, failed reads and
    // writes included.
    Errore(Riepilogo(elaborazione.Conti()));
    return codice;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Either the parsed arguments, or the status to exit with at once: 0 after help or
        // version, kUsoErrato after a bad command line.
        const auto letti = Leggi(argc, argv);
        if (const int* codice = std::get_if<int>(&letti)) {
            return *codice;
        }
        return Esegui(std::get<Argomenti>(letti));
    } catch (const std::exception& eccezione) {
        // Only memory running out can get here: EX_SOFTWARE, as for any internal failure.
        Errore(std::string("errore interno: ") + eccezione.what());
        return 70;
    }
}
