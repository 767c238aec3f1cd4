#pragma once

#include <memory>

#include "runtime/Form.hpp"

namespace sostra::ui {

// Form_Informazioni, the About window: the program's name, version and release date, the
// maker's logo, web address and e-mail address, and "Chiudi", which unloads it.
class FormInformazioni final : public Form {
  protected:
    std::unique_ptr<QWidget> Build() override;

  private:
    void Chiudi_Info_Click();
};

}  // namespace sostra::ui
