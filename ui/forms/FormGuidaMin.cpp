/*
 * Builds the short guide from its layout table and binds "Chiudi", whose click unloads the window.
 */
#include "forms/FormGuidaMin.hpp"

#include <QAbstractButton>

#include "forms/FormGuidaMinLayout.hpp"
#include "layout/BuildLayout.hpp"
#include "runtime/Runtime.hpp"

namespace sostra::ui {

std::unique_ptr<QWidget> FormGuidaMin::Build() {
    std::unique_ptr<QWidget> finestra = BuildLayout(LayoutFormGuidaMin());
    // The button name must exist in the table; the lookup is used without a check.
    Runtime::Bind(*finestra->findChild<QAbstractButton*>("Chiudi_Info"),
                  [this] { Chiudi_Info_Click(); });
    return finestra;
}

void FormGuidaMin::Chiudi_Info_Click() {
    Runtime::Unload(*this);
}

}  // namespace sostra::ui
