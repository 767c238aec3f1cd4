/*
 * Builds the About window from its layout table and binds its one button, "Chiudi", which unloads
 * the window.
 */
#include "forms/FormInformazioni.hpp"

#include <QAbstractButton>

#include "forms/FormInformazioniLayout.hpp"
#include "layout/BuildLayout.hpp"
#include "runtime/Runtime.hpp"

namespace sostra::ui {

std::unique_ptr<QWidget> FormInformazioni::Build() {
    std::unique_ptr<QWidget> finestra = BuildLayout(LayoutFormInformazioni());
    // The name must match the table's, as the lookup result is used without a check.
    Runtime::Bind(*finestra->findChild<QAbstractButton*>("Chiudi_Info"),
                  [this] { Chiudi_Info_Click(); });
    return finestra;
}

void FormInformazioni::Chiudi_Info_Click() {
    Runtime::Unload(*this);
}

}  // namespace sostra::ui
