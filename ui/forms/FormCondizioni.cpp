/*
 * Builds the terms window from its layout table and binds its two buttons. "Accetto" unloads the
 * window; "Non Accetto" asks for confirmation and ends the program only on Yes.
 */
#include "forms/FormCondizioni.hpp"

#include <QAbstractButton>

#include "forms/FormCondizioniLayout.hpp"
#include "forms/FormCondizioniTesti.hpp"
#include "layout/BuildLayout.hpp"
#include "runtime/MessageBox.hpp"
#include "runtime/Runtime.hpp"

namespace sostra::ui {

namespace {

// Yes and No, the stop icon, and No as the default: Enter alone must not end the program.
constexpr int kConferma =
    MessageBoxFlags::YesNo | MessageBoxFlags::IconStop | MessageBoxFlags::DefaultButton2;
// Pins the combined flags to one value, so a change to any of the three constants fails the build.
static_assert(kConferma == 276);

}  // namespace

std::unique_ptr<QWidget> FormCondizioni::Build() {
    std::unique_ptr<QWidget> finestra = BuildLayout(LayoutFormCondizioni());
    // Each name must exist in the layout table, since the lookup result is used without a check.
    const auto pulsante = [&](const char* nome) -> QAbstractButton& {
        return *finestra->findChild<QAbstractButton*>(nome);
    };
    Runtime::Bind(pulsante("Chiudi_Info"), [this] { Chiudi_Info_Click(); });
    Runtime::Bind(pulsante("Command1"), [this] { Command1_Click(); });
    return finestra;
}

void FormCondizioni::Chiudi_Info_Click() {
    Runtime::Unload(*this);
}

void FormCondizioni::Command1_Click() {
    // Any answer but Yes leaves the window open.
    if (Runtime::MessageBox(QString::fromUtf8(kDomandaNonAccetto), kConferma) ==
        MessageBoxResult::Yes) {
        Runtime::End();
    }
}

}  // namespace sostra::ui
