#pragma once

#include <memory>

#include "runtime/Form.hpp"

namespace sostra::ui {

// Form_Condizioni, the terms of use: "Accetto" unloads it; "Non Accetto" ends the program
// once the user confirms. No answer is kept.
class FormCondizioni final : public Form {
  protected:
    std::unique_ptr<QWidget> Build() override;

  private:
    void Chiudi_Info_Click();
    void Command1_Click();
};

}  // namespace sostra::ui
