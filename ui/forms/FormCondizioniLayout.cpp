#include "forms/FormCondizioniLayout.hpp"

#include "forms/FormCondizioniTesti.hpp"

namespace sostra::ui {

namespace {

constexpr Colour kInchiostro{74, 78, 111};  // the slate blue of the name and the version
constexpr Colour kPannello{192, 192, 192};  // the grey panels and the boxes on the upper one

}  // namespace

const Layout& LayoutFormCondizioni() {
    // clang-format off
    // The boxes on the upper panel have no border and its grey, so they read as labels, yet
    // Tab visits them. The list holds the focus at opening; Enter there presses "Accetto".
    static const ControlSpec kControlli[] = {
        {.name = "Frame1", .kind = Kind::Frame, .place = {75, 15, 6210, 1185}, .tabIndex = 2,
         .background = kPannello},
        {.name = "Image1", .kind = Kind::Picture, .parent = "Frame1", .place = {480, 390, 480, 480},
         .text = ":/pictures/avviso.svg"},
        {.name = "Text1", .kind = Kind::TextBox, .parent = "Frame1", .place = {1965, 210, 2175, 330},
         .tabIndex = 3, .text = "Sostra 2000\r\n", .font = FontSpec{"Arial", 14.25, true},
         .foreground = kInchiostro, .background = kPannello, .border = false,
         .align = Align::Centre, .accessibleName = "Nome del Programma"},
        {.name = "Text4", .kind = Kind::TextBox, .parent = "Frame1", .place = {2490, 570, 990, 300},
         .tabIndex = 5, .text = "FreeWare\r\n", .font = FontSpec{"Arial", 9.75, false, true},
         .background = kPannello, .border = false, .accessibleName = "Licenza"},
        {.name = "Text3", .kind = Kind::TextBox, .parent = "Frame1", .place = {2205, 840, 1500, 315},
         .tabIndex = 4, .text = "Versione 1.0\r\n", .font = FontSpec{"Arial", 9.75, true},
         .foreground = kInchiostro, .background = kPannello, .border = false,
         .align = Align::Centre, .accessibleName = "Versione"},
        {.name = "Image2", .kind = Kind::Picture, .parent = "Frame1",
         .place = {5175, 450, 480, 480}, .text = ":/pictures/avviso.svg"},
        {.name = "List1", .kind = Kind::ListBox, .place = {90, 1290, 6240, 2205}, .tabIndex = 0,
         .items = RigheCondizioni(), .accessibleName = "Condizioni per l'Utilizzo"},
        // The buttons lie on the window, in front of the panel.
        {.name = "Frame2", .kind = Kind::Frame, .place = {60, 3495, 6270, 855}, .tabIndex = 7,
         .background = kPannello},
        {.name = "Chiudi_Info", .kind = Kind::Button, .place = {1710, 3780, 1245, 375},
         .tabIndex = 1, .text = "Accetto", .isDefault = true},
        {.name = "Command1", .kind = Kind::Button, .place = {3495, 3780, 1245, 375},
         .tabIndex = 6, .text = "Non Accetto"},
    };

    static const Layout kLayout{
        .window = {.name = "Form_Condizioni",
                   .title = "Condizioni per l'utilizzo di Sostra 2000",
                   .clientWidth = 6375,
                   .clientHeight = 4395,
                   .icon = ":/pictures/avviso.svg",
                   .minMaxButtons = false},
        .controls = kControlli,
    };
    // clang-format on
    return kLayout;
}

}  // namespace sostra::ui
