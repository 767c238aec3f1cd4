#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "report/ReportSheet.hpp"
#include "runtime/Form.hpp"
#include "sostra/core.hpp"
#include "sostra/progetto.hpp"

namespace sostra::ui {

// Form_Sostra, the main window: seven inputs, eight results, "&Calcola" and "&Annulla",
// and the menu, whose "&Progetto" entries propose the bars or the height a column needs. Its
// controls hold all its state; the handlers read and write them through the runtime.
class FormSostra final : public Form {
  public:
    // The separators of the user's locale, which every conversion of this window uses.
    explicit FormSostra(Separatori separatori);
    FormSostra(const FormSostra&) = delete;
    FormSostra& operator=(const FormSostra&) = delete;
    ~FormSostra() override;

  protected:
    std::unique_ptr<QWidget> Build() override;

  private:
    void Calcola_Click();
    void Annuncia(const EsitoVerifica& risultato) const;
    void Annulla_Click();
    void Menu_Esci_Click();
    void Menu_GuidaMin_Click();
    void Menu_Info_Click();
    void Menu_Condizioni_Click();
    void Menu_Anteprima_Click();
    void Menu_Stampa_Click();
    void Menu_EsportaPdf_Click();
    void Menu_NumFerNec_Click();
    void Menu_AltzSezNec_Click();

    // Proposes the value of `incognita` from the other inputs, writes it into its field, runs
    // "Calcola" and shows how the value was found in a dialog titled `titolo`.
    void Progetta(Incognita incognita, const QString& titolo);
    // What a check or a design that could not run tells the user, and where it puts the focus.
    static void Avvisa(const std::string& messaggio);
    void Segnala(const ErroreVerifica& errore) const;

    // The report of the check on screen: only when the last run succeeded and every input still
    // reads as it did then; otherwise the user is told to press "Calcola" and there is none.
    std::optional<ReportSheet> Relazione() const;

    QWidget& Controllo(const char* nome) const;
    QWidget& Controllo(Campo campo) const;
    std::string Leggi(Campo campo) const;
    void Sposta(Campo campo) const;
    DatiPilastro LeggiDati() const;

    Separatori separatori_;
    // The inputs of the last run that succeeded; none after a failed run or "&Annulla".
    std::optional<DatiPilastro> ultimaVerifica_;
    // The secondary windows, shown modally from the Help menu; each is made on first use and
    // built afresh from its layout at every showing.
    std::unique_ptr<Form> guidaMin_;
    std::unique_ptr<Form> informazioni_;
    std::unique_ptr<Form> condizioni_;
};

}  // namespace sostra::ui
