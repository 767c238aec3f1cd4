#pragma once

// What the batch tool's tests share: a destination in memory, a whole run of the pipeline on
// bytes fed in pieces of a chosen size, and the records of a CSV text.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "elaborazione.hpp"
#include "lettore_csv.hpp"
#include "scrittore_csv.hpp"

namespace sostra::cli::prova {

inline const Separatori kItaliano{",", "."};
inline const Separatori kInglese{".", ","};

// The seven input columns in their order, and the ten that the tool appends, with ";".
inline const std::string kIntestazione = "AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm";
inline const std::string kRisultati =
    "AreaFer;AreaCls;TensAmFer;TensAmCls;TensEfFer;TensEfCls;VerCls;VerFer;Esito;Messaggio";

class Memoria : public Destinazione {
  public:
    bool Scrivi(std::string_view byte) override {
        if (guasta) {
            return false;
        }
        testo.append(byte);
        return true;
    }
    std::string testo;
    bool guasta = false;  // every write fails
};

struct Risultato {
    int codice = 0;
    std::string uscita;
    std::string guasto;
    Conteggi conti;
};

// The pipeline over `ingresso`, fed `pezzo` bytes at a time (0: all at once).
inline Risultato Elabora(std::string_view ingresso, const Separatori& numeri = kItaliano,
                         std::size_t pezzo = 0, std::optional<char> separatore = std::nullopt,
                         std::optional<Incognita> progetta = std::nullopt) {
    Memoria memoria;
    Elaborazione elaborazione({numeri, separatore, std::nullopt, progetta}, memoria);
    bool avanti = true;
    const std::size_t passo = pezzo == 0 ? std::max<std::size_t>(ingresso.size(), 1) : pezzo;
    for (std::size_t da = 0; avanti && da < ingresso.size(); da += passo) {
        avanti = elaborazione.Alimenta(ingresso.substr(da, passo));
    }
    if (avanti) {
        elaborazione.Fine();
    }
    return {elaborazione.Codice(), memoria.testo, elaborazione.Guasto(), elaborazione.Conti()};
}

// The records of a CSV text, each as its fields.
inline std::vector<std::vector<std::string>> Record(std::string_view testo, char separatore) {
    std::vector<std::vector<std::string>> record;
    LettoreCsv lettore(separatore, [&record](const RecordCsv& r) {
        record.emplace_back(r.campi.begin(), r.campi.end());
        return true;
    });
    lettore.Alimenta(testo);
    lettore.Fine();
    return record;
}

}  // namespace sostra::cli::prova
