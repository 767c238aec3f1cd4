// Seven texts through VerificaPilastro in three locales. A run either fails with a message or
// gives six well-formed figures that ConvertiNumero reads back and one fixed verdict line per
// material, and only for a column that can be built and is not in tension; for labels from the
// tables, the figures and verdicts are those of the check redone step by step, and the run fails
// exactly when that one meets a fault. The report of the same inputs fails with the same error or
// shows the same eight texts, every one of its figures finite. A design from the same inputs,
// for each unknown, proposes only what the check confirms, and the least such value.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_checks.hpp"
#include "reference_numbers.hpp"
#include "reference_verifica.hpp"
#include "sostra/core.hpp"
#include "sostra/progetto.hpp"
#include "sostra/relazione.hpp"

namespace {

constexpr std::string_view kClsOk = "OK - Il Cls è Verificato";
constexpr std::string_view kClsNot = "ATTENZIONE! - Il Cls NON è Verificato";
constexpr std::string_view kFerOk = "OK - Il Ferro dell'Armatura è Verificato";
constexpr std::string_view kFerNot = "ATTENZIONE! - Il Ferro dell'Armatura NON è Verificato";

struct Case {
    sostra::DatiPilastro dati;
    std::optional<sostra::ClasseCls> classe;  // set when Rbk is a label of the table
    std::optional<sostra::TipoFerro> ferro;   // set when Ferri is a label of the table
};

// The first byte picks, three bits each, a table label for Rbk and Ferri (values 6 and 7 keep
// the typed text), so that most runs reach the arithmetic. The rest is the seven texts in
// their order, separated by NUL bytes; what follows the sixth NUL belongs to the last text.
Case Split(const std::uint8_t* data, std::size_t size) {
    Case c;
    std::string* fields[] = {&c.dati.AltzSez, &c.dati.BaseSez, &c.dati.Rbk,      &c.dati.NumFer,
                             &c.dati.DiaFer,  &c.dati.Ferri,   &c.dati.SforzNorm};
    const unsigned control = size > 0 ? data[0] : 0;
    std::size_t field = 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0 && field + 1 < std::size(fields)) {
            ++field;
        } else {
            *fields[field] += static_cast<char>(data[i]);
        }
    }
    if (const unsigned row = control & 7; row < sostra::ClassiCls.size()) {
        c.dati.Rbk = sostra::ClassiCls[row].Etichetta;
    }
    if (const unsigned row = (control >> 3) & 7; row < sostra::TipiFerro.size()) {
        c.dati.Ferri = sostra::TipiFerro[row].Etichetta;
    }
    for (const auto& row : sostra::ClassiCls) {
        if (row.Etichetta == c.dati.Rbk) {
            c.classe = row;
        }
    }
    for (const auto& row : sostra::TipiFerro) {
        if (row.Etichetta == c.dati.Ferri) {
            c.ferro = row;
        }
    }
    return c;
}

bool Converts(const std::string& text, const sostra::Separatori& sep) {
    return sostra::ConvertiNumero(text, sep).has_value();
}

void CheckFigure(const std::string& text, const sostra::Separatori& sep) {
    fuzz::Require(!text.empty(), "every figure of a run has a text");
    fuzz::Require(text.find("inf") == text.npos && text.find("nan") == text.npos,
                  "no figure of a run shows inf or nan");
    fuzz::Require(fuzz::HasFigureShape(text, sep), "every figure has the pattern ##,##0.00");
    fuzz::Require(Converts(text, sep), "ConvertiNumero accepts every figure of a run");
}

void CheckAgainstReference(const sostra::EsitoVerifica& esito, const fuzz::ReferenceFigures& f,
                           const sostra::Separatori& sep) {
    const std::pair<const std::string&, double> figures[] = {
        {esito.AreaFer, f.AreaFer},     {esito.AreaCls, f.AreaCls},
        {esito.TensAmFer, f.TensAmFer}, {esito.TensAmCls, f.TensAmCls},
        {esito.TensEfFer, f.TensEfFer}, {esito.TensEfCls, f.TensEfCls},
    };
    for (const auto& [text, figure] : figures) {
        fuzz::Require(fuzz::SameFigure(text, fuzz::ReferenceFigure(figure, sep), sep),
                      "each figure is the one of the check redone step by step");
    }
    fuzz::Require(esito.VerCls == (f.TensEfCls <= f.TensAmCls ? kClsOk : kClsNot),
                  "the concrete verdict compares the unrounded stresses");
    fuzz::Require(esito.VerFer == (f.TensEfFer <= f.TensAmFer ? kFerOk : kFerNot),
                  "the steel verdict compares the unrounded stresses");
}

void CheckReport(const Case& c, const sostra::Separatori& sep,
                 const std::variant<sostra::EsitoVerifica, sostra::ErroreVerifica>& verifica) {
    const auto report = sostra::RelazionePilastro(c.dati, sep);
    if (const auto* errore = std::get_if<sostra::ErroreVerifica>(&verifica)) {
        const auto* stesso = std::get_if<sostra::ErroreVerifica>(&report);
        fuzz::Require(stesso != nullptr, "the report fails where the verification fails");
        fuzz::Require(stesso->campo == errore->campo && stesso->messaggio == errore->messaggio,
                      "the report fails with the verification's own error");
        return;
    }
    const auto* relazione = std::get_if<sostra::RelazioneVerifica>(&report);
    fuzz::Require(relazione != nullptr, "a check that succeeds has a report");
    fuzz::Require(relazione->esito == std::get<sostra::EsitoVerifica>(verifica),
                  "the report shows the verification's own texts");
    const auto& f = relazione->figure;
    for (const double figure :
         {f.base, f.altezza, f.numero, f.diametro, f.sforzo, f.forza, f.tens_am_cls, f.tens_am_fer,
          f.area_cls, f.area_fer, f.area_omogenea, f.tens_ef_cls, f.tens_ef_fer, f.uso_cls,
          f.uso_fer}) {
        fuzz::Require(std::isfinite(figure), "every figure of a report is finite");
    }
    for (const auto& capitolo : relazione->capitoli) {
        for (const auto& riga : capitolo.righe) {
            fuzz::Require(!riga.valore.empty(), "every line of a report has a value");
            fuzz::Require(riga.formula.find("inf") == riga.formula.npos &&
                              riga.formula.find("nan") == riga.formula.npos,
                          "no formula of a report shows inf or nan");
        }
    }
}

bool BothVerified(const sostra::DatiPilastro& dati, const sostra::Separatori& sep) {
    const auto result = sostra::VerificaPilastro(dati, sep);
    const auto* esito = std::get_if<sostra::EsitoVerifica>(&result);
    return esito != nullptr && esito->VerCls == kClsOk && esito->VerFer == kFerOk;
}

// A design either says why it has no answer, or proposes a value that the check confirms and
// one less that it does not (unless it is the least allowed), with a finite derivation.
void CheckDesign(const Case& c, const sostra::Separatori& sep, sostra::Incognita incognita) {
    const auto result = sostra::ProgettaPilastro(c.dati, incognita, sep);
    if (const auto* errore = std::get_if<sostra::ErroreVerifica>(&result)) {
        fuzz::Require(!errore->messaggio.empty(), "a design without an answer says why");
        return;
    }
    const auto& p = std::get<sostra::ProgettoPilastro>(result);
    const auto verifica = sostra::VerificaPilastro(p.dati, sep);
    const auto* esito = std::get_if<sostra::EsitoVerifica>(&verifica);
    fuzz::Require(esito != nullptr && *esito == p.esito,
                  "a proposal is checked as the window would");
    fuzz::Require(p.esito.VerCls == kClsOk && p.esito.VerFer == kFerOk,
                  "every proposal passes the check");
    const bool ferri = incognita == sostra::Incognita::NumFer;
    const int minimo = ferri ? sostra::kMinimoFerri : 1;
    const int massimo = ferri ? sostra::kMassimoFerri : sostra::kMassimaAltezzaCm;
    fuzz::Require(p.figure.proposta >= minimo && p.figure.proposta <= massimo,
                  "a proposal lies within sense");
    sostra::DatiPilastro meno = p.dati;
    const std::string uno_meno = std::to_string(p.figure.proposta - 1);
    (ferri ? meno.NumFer : meno.AltzSez) = uno_meno;
    if (incognita == sostra::Incognita::LatoQuadrato) {
        meno.BaseSez = uno_meno;
    }
    fuzz::Require(p.figure.proposta == minimo || !BothVerified(meno, sep),
                  "one less than a proposal does not pass the check");
    const auto& f = p.figure;
    for (const double figure :
         {f.tens_am_cls, f.tens_am_fer, f.tens_limite, f.forza, f.area_omogenea_nec, f.area_barra,
          f.area_cls, f.area_fer_nec, f.area_fer, f.area_cls_nec, f.stima, f.rapporto_armatura}) {
        fuzz::Require(std::isfinite(figure), "every figure of a design is finite");
    }
    for (const auto& riga : p.derivazione) {
        fuzz::Require(!riga.valore.empty(), "every step of a design has a value");
        fuzz::Require(riga.formula.find("inf") == riga.formula.npos &&
                          riga.formula.find("nan") == riga.formula.npos,
                      "no step of a design shows inf or nan");
    }
}

void CheckIn(const Case& c, const sostra::Separatori& sep) {
    for (const auto incognita :
         {sostra::Incognita::NumFer, sostra::Incognita::AltzSez, sostra::Incognita::LatoQuadrato}) {
        CheckDesign(c, sep, incognita);
    }
    const auto result = sostra::VerificaPilastro(c.dati, sep);
    CheckReport(c, sep, result);
    const auto reference = c.classe && c.ferro
                               ? fuzz::ReferenceCheck(c.dati, sep, c.classe->Rbk, c.ferro->TensAm)
                               : std::nullopt;
    if (const auto* errore = std::get_if<sostra::ErroreVerifica>(&result)) {
        fuzz::Require(!errore->messaggio.empty(), "a failed run says why");
        fuzz::Require(!reference, "a run of table labels without any fault succeeds");
        return;
    }
    const auto& esito = std::get<sostra::EsitoVerifica>(result);
    const bool all_convert = Converts(c.dati.AltzSez, sep) && Converts(c.dati.BaseSez, sep) &&
                             Converts(c.dati.NumFer, sep) && Converts(c.dati.DiaFer, sep) &&
                             Converts(c.dati.SforzNorm, sep);
    fuzz::Require(all_convert, "a run with a numeric input that is no number fails");
    fuzz::Require(fuzz::SoundColumn(*sostra::ConvertiNumero(c.dati.AltzSez, sep),
                                    *sostra::ConvertiNumero(c.dati.BaseSez, sep),
                                    *sostra::ConvertiNumero(c.dati.NumFer, sep),
                                    *sostra::ConvertiNumero(c.dati.DiaFer, sep),
                                    *sostra::ConvertiNumero(c.dati.SforzNorm, sep)),
                  "no verdict for a column that cannot be built or is in tension");
    for (const std::string* text : {&esito.AreaFer, &esito.AreaCls, &esito.TensAmFer,
                                    &esito.TensAmCls, &esito.TensEfFer, &esito.TensEfCls}) {
        CheckFigure(*text, sep);
    }
    fuzz::Require(esito.VerCls == kClsOk || esito.VerCls == kClsNot,
                  "the concrete verdict is one of its two lines");
    fuzz::Require(esito.VerFer == kFerOk || esito.VerFer == kFerNot,
                  "the steel verdict is one of its two lines");
    if (c.classe && c.ferro) {
        fuzz::Require(reference.has_value(), "a run that meets a fault fails");
        CheckAgainstReference(esito, *reference, sep);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Case c = Split(data, size);
    for (const sostra::Separatori& sep : fuzz::kSeparatorSets) {
        CheckIn(c, sep);
    }
    return 0;
}
