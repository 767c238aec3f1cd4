/*
 * Runs the main window. Build makes it from its layout table and binds each button and menu action
 * to a handler by object name. "Calcola" validates and reads the seven input texts, runs
 * VerificaPilastro, writes the eight results and records the inputs in ultimaVerifica_, then has a
 * screen reader announce the outcome. "Annulla" restores the starting texts and forgets that
 * record. Relazione gives a report only while the record still matches both the inputs and the
 * results shown. Every control is found anew by its name, so the names in these tables must match
 * the layout's.
 */
#include "forms/FormSostra.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <array>
#include <utility>
#include <variant>

#include "forms/FormCondizioni.hpp"
#include "forms/FormGuidaMin.hpp"
#include "forms/FormInformazioni.hpp"
#include "forms/FormSostraLayout.hpp"
#include "forms/Versione.hpp"
#include "layout/BuildLayout.hpp"
#include "runtime/MessageBox.hpp"
#include "runtime/Runtime.hpp"
#include "sostra/relazione.hpp"

namespace sostra::ui {

namespace {

// Each input of a check lives in one control.
constexpr std::array<std::pair<Campo, const char*>, 7> kIngressi{{
    {Campo::AltzSez, "txtAltzSez"},
    {Campo::BaseSez, "txtBaseSez"},
    {Campo::Rbk, "ComboRbk"},
    {Campo::NumFer, "txtNumFer"},
    {Campo::DiaFer, "txtDiaFer"},
    {Campo::Ferri, "ComboFerri"},
    {Campo::SforzNorm, "txtSforzNorm"},
}};

// Checked at compile time: each Campo must convert to the index of its own row, because
// Controllo(Campo) indexes kIngressi by that value. If Campo::DiaFer did not convert to 4, the
// build would stop here.
constexpr bool IngressiInOrdine() {
    for (std::size_t i = 0; i < kIngressi.size(); ++i) {
        if (static_cast<std::size_t>(kIngressi[i].first) != i) {
            return false;
        }
    }
    return true;
}
static_assert(IngressiInOrdine(), "a Campo indexes its own row");

// Each result in one control, written in this order.
constexpr std::array<std::pair<std::string EsitoVerifica::*, const char*>, 8> kRisultati{{
    {&EsitoVerifica::AreaFer, "txtAreaFer"},
    {&EsitoVerifica::AreaCls, "txtAreaCls"},
    {&EsitoVerifica::TensAmFer, "txtTensAmFer"},
    {&EsitoVerifica::TensAmCls, "txtTensAmCls"},
    {&EsitoVerifica::TensEfFer, "txtTensEfFer"},
    {&EsitoVerifica::TensEfCls, "txtTensEfCls"},
    {&EsitoVerifica::VerCls, "txtVerCls"},
    {&EsitoVerifica::VerFer, "txtVerFer"},
}};

// What "&Annulla" writes, in this order: the window as it starts.
constexpr std::array<std::pair<const char*, std::string_view>, 15> kIniziale{{
    {"txtAltzSez", ""},
    {"txtBaseSez", ""},
    {"ComboRbk", PromptRbk},
    {"txtNumFer", ""},
    {"txtDiaFer", ""},
    {"ComboFerri", PromptFerri},
    {"txtSforzNorm", ""},
    {"txtAreaFer", ""},
    {"txtAreaCls", ""},
    {"txtTensAmFer", ""},
    {"txtTensAmCls", ""},
    {"txtTensEfFer", ""},
    {"txtTensEfCls", ""},
    {"txtVerFer", ""},
    {"txtVerCls", ""},
}};

// What a screen reader hears after a check, beside the two verdicts: every figure under the
// caption of its frame (allowable or effective) and with its own label, as the window shows
// them from the top down.
struct FiguraAnnunciata {
    const char* etichetta;
    std::string EsitoVerifica::*figura;
};
struct RiquadroAnnunciato {
    const char* riquadro;
    std::array<FiguraAnnunciata, 2> figure;
};
// Frame and label names from the main layout. Their captions are read from the window at
// announcement time, so with the layout's captions the first entry reads "Aree Sezione: Area dei
// Ferri cm2 <AreaFer>; Area Cls cm2 <AreaCls>."
constexpr std::array<RiquadroAnnunciato, 3> kAnnuncio{{
    {"Frame5", {{{"Label8", &EsitoVerifica::AreaFer}, {"Label11", &EsitoVerifica::AreaCls}}}},
    {"Frame6", {{{"Label13", &EsitoVerifica::TensAmFer}, {"Label12", &EsitoVerifica::TensAmCls}}}},
    {"Frame7", {{{"Label14", &EsitoVerifica::TensEfFer}, {"Label15", &EsitoVerifica::TensEfCls}}}},
}};

// Built from pointer and length, so a string_view that does not end in a null is converted
// exactly.
QString Testo(std::string_view testo) {
    return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

}  // namespace

FormSostra::FormSostra(Separatori separatori) : separatori_(std::move(separatori)) {}

FormSostra::~FormSostra() = default;

// Each name must be an object name that the layout gave to a button or a menu action, since both
// helpers dereference what findChild returns.
std::unique_ptr<QWidget> FormSostra::Build() {
    std::unique_ptr<QWidget> finestra = BuildLayout(LayoutFormSostra());
    const auto pulsante = [&](const char* nome) -> QAbstractButton& {
        return *finestra->findChild<QAbstractButton*>(nome);
    };
    const auto voce = [&](const char* nome) -> QAction& {
        return *finestra->findChild<QAction*>(nome);
    };
    Runtime::Bind(pulsante("Calcola"), [this] { Calcola_Click(); });
    Runtime::Bind(pulsante("Annulla"), [this] { Annulla_Click(); });
    Runtime::Bind(voce("Menu_Esci"), [this] { Menu_Esci_Click(); });
    Runtime::Bind(voce("Menu_GuidaMin"), [this] { Menu_GuidaMin_Click(); });
    Runtime::Bind(voce("Menu_Info"), [this] { Menu_Info_Click(); });
    Runtime::Bind(voce("Menu_Condizioni"), [this] { Menu_Condizioni_Click(); });
    Runtime::Bind(voce("Menu_Anteprima"), [this] { Menu_Anteprima_Click(); });
    Runtime::Bind(voce("Menu_Stampa"), [this] { Menu_Stampa_Click(); });
    Runtime::Bind(voce("Menu_EsportaPdf"), [this] { Menu_EsportaPdf_Click(); });
    Runtime::Bind(voce("Menu_NumFerNec"), [this] { Menu_NumFerNec_Click(); });
    Runtime::Bind(voce("Menu_AltzSezNec"), [this] { Menu_AltzSezNec_Click(); });
    return finestra;
}

void FormSostra::Calcola_Click() {
    // Whatever this run gives, the results of an earlier one no longer belong to the inputs.
    ultimaVerifica_.reset();
    // ControllaDati reads through Leggi, warns through Avvisa and moves the focus through Sposta.
    // On false nothing is computed and no result box is written.
    const bool compilati = ControllaDati([this](Campo campo) { return Leggi(campo); }, Avvisa,
                                         [this](Campo campo) { Sposta(campo); });
    if (!compilati) {
        return;
    }

    const DatiPilastro dati = LeggiDati();
    const auto esito = VerificaPilastro(dati, separatori_);
    // A run that fails changes no result: the user learns why, and where to put it right.
    if (const auto* errore = std::get_if<ErroreVerifica>(&esito)) {
        Segnala(*errore);
        return;
    }
    const auto& risultato = std::get<EsitoVerifica>(esito);
    for (const auto& [campo, nome] : kRisultati) {
        Runtime::WriteText(Controllo(nome), QString::fromStdString(risultato.*campo));
    }
    // Recorded only after every result is on screen, so Relazione can compare both the inputs and
    // the displayed texts with this run.
    ultimaVerifica_ = dati;
    Annuncia(risultato);
}

void FormSostra::Avvisa(const std::string& messaggio) {
    Runtime::MessageBox(QString::fromStdString(messaggio), MessageBoxFlags::Ok);
}

// The message comes first; then the caret goes to the offending field, when the error names one.
void FormSostra::Segnala(const ErroreVerifica& errore) const {
    Avvisa(errore.messaggio);
    if (errore.campo) {
        Sposta(*errore.campo);
    }
}

// The focus stays where it was, so a screen reader would say nothing of the new results.
void FormSostra::Annuncia(const EsitoVerifica& risultato) const {
    // The two verdicts lead, each closed by a full stop. Then comes one sentence per frame of
    // kAnnuncio, all joined by spaces: "<VerCls>. <VerFer>." followed by "Aree Sezione: …".
    const QString verdetti =
        QStringLiteral("%1. %2.").arg(Testo(risultato.VerCls), Testo(risultato.VerFer));
    QStringList riquadri;
    for (const auto& [riquadro, figure] : kAnnuncio) {
        QStringList righe;
        for (const auto& [etichetta, figura] : figure) {
            righe << Runtime::ReadText(Controllo(etichetta)) + u' ' + Testo(risultato.*figura);
        }
        riquadri << Runtime::ReadText(Controllo(riquadro)) + QStringLiteral(": ") +
                        righe.join(QStringLiteral("; ")) + u'.';
    }
    Runtime::Announce(*Window(), verdetti, riquadri.join(u' '));
}

// Forgets the last run, so the report entries ask for "Calcola" again. It then writes the 15
// starting texts: empty boxes and the two combo prompts.
void FormSostra::Annulla_Click() {
    ultimaVerifica_.reset();
    for (const auto& [nome, testo] : kIniziale) {
        Runtime::WriteText(Controllo(nome), Testo(testo));
    }
}

void FormSostra::Menu_Esci_Click() {
    Runtime::End();
}

void FormSostra::Menu_GuidaMin_Click() {
    // Made on the first request and kept, so later openings reuse the same form.
    if (!guidaMin_) {
        guidaMin_ = std::make_unique<FormGuidaMin>();
    }
    Runtime::ShowModal(*guidaMin_);
}

void FormSostra::Menu_Info_Click() {
    if (!informazioni_) {
        informazioni_ = std::make_unique<FormInformazioni>();
    }
    Runtime::ShowModal(*informazioni_);
}

void FormSostra::Menu_Condizioni_Click() {
    if (!condizioni_) {
        condizioni_ = std::make_unique<FormCondizioni>();
    }
    Runtime::ShowModal(*condizioni_);
}

// Looked up by object name in the built window at every call. The name must exist there, because
// the result is dereferenced.
QWidget& FormSostra::Controllo(const char* nome) const {
    return *Window()->findChild<QWidget*>(nome);
}

QWidget& FormSostra::Controllo(Campo campo) const {
    // Valid only because IngressiInOrdine holds: each Campo value is the index of its own row.
    return Controllo(kIngressi[static_cast<std::size_t>(campo)].second);
}

std::string FormSostra::Leggi(Campo campo) const {
    return Runtime::ReadText(Controllo(campo)).toStdString();
}

void FormSostra::Sposta(Campo campo) const {
    Runtime::MoveFocus(Controllo(campo));
}

// There are three guards, and each one leaves no report: no successful run has been recorded, the
// inputs have changed since that run, or a fresh computation fails.
std::optional<ReportSheet> FormSostra::Relazione() const {
    if (!ultimaVerifica_) {
        return std::nullopt;
    }
    const DatiPilastro dati = LeggiDati();
    // The inputs are read afresh and compared with the recorded ones, so any edit made after
    // "Calcola" withholds the report until the check is run again.
    if (dati != *ultimaVerifica_) {
        return std::nullopt;
    }
    auto relazione = RelazionePilastro(dati, separatori_);
    auto* contenuto = std::get_if<RelazioneVerifica>(&relazione);
    if (contenuto == nullptr) {
        return std::nullopt;
    }
    // The same computation gave the texts on screen; should any differ, the sheet would not be
    // the check the user sees, and there is no report.
    for (const auto& [campo, nome] : kRisultati) {
        if (Runtime::ReadText(Controllo(nome)).toStdString() != contenuto->esito.*campo) {
            return std::nullopt;
        }
    }
    // Stamped with the current date in long form and the current time in short form, both in the
    // system locale.
    const QLocale locale = QLocale::system();
    const QDateTime adesso = QDateTime::currentDateTime();
    return ReportSheet{std::move(*contenuto), separatori_,
                       QStringLiteral("Sostra 2000 ") + QString::fromUtf8(kVersione),
                       locale.toString(adesso.date(), QLocale::LongFormat) + QStringLiteral(", ") +
                           locale.toString(adesso.time(), QLocale::ShortFormat)};
}

// Braced in Campo order. The seven texts fill DatiPilastro positionally, so this order must follow
// its members.
DatiPilastro FormSostra::LeggiDati() const {
    return {Leggi(Campo::AltzSez),  Leggi(Campo::BaseSez), Leggi(Campo::Rbk),
            Leggi(Campo::NumFer),   Leggi(Campo::DiaFer),  Leggi(Campo::Ferri),
            Leggi(Campo::SforzNorm)};
}

}  // namespace sostra::ui
