#pragma once

#include <memory>

#include "runtime/Form.hpp"

namespace sostra::ui {

// Form_GuidaMin, the short guide: fixed text and "Chiudi", which unloads it.
class FormGuidaMin final : public Form {
  protected:
    std::unique_ptr<QWidget> Build() override;

  private:
    void Chiudi_Info_Click();
};

}  // namespace sostra::ui
