#pragma once

#include <QString>
#include <memory>

#include "runtime/Form.hpp"
#include "sostra/core.hpp"

namespace sostra::ui {

// Form_Sostra, the main window: seven inputs, eight results, "&Calcola" and "&Annulla",
// and the menu. Its controls hold all its state; the handlers read and write them through
// the runtime.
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

    QWidget& Controllo(const char* nome) const;
    QWidget& Controllo(Campo campo) const;
    std::string Leggi(Campo campo) const;

    Separatori separatori_;
    // The secondary windows, shown modally from the Help menu; each is made on first use and
    // built afresh from its layout at every showing.
    std::unique_ptr<Form> guidaMin_;
    std::unique_ptr<Form> informazioni_;
    std::unique_ptr<Form> condizioni_;
};

}  // namespace sostra::ui
