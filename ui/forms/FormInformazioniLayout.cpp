/*
 * Describes the About window as a static layout table: a grey panel of borderless text boxes, a
 * logo and a rule, and a second frame that holds "Chiudi". Two texts are composed once from the
 * shared contact constants and handed to their boxes as C strings. Those strings must therefore
 * live as long as the table, so both are statics built just before it on the first call. Every
 * later call returns the same table.
 */
#include "forms/FormInformazioniLayout.hpp"

#include <string>

#include "forms/Contatti.hpp"

namespace sostra::ui {

namespace {

// The same value as the name and version on the terms window.
constexpr Colour kInchiostro{74, 78, 111};  // the slate blue of the name and the version
constexpr Colour kPannello{192, 192, 192};  // the grey panel and the boxes on it
constexpr Colour kFilo{224, 224, 224};      // the light rule whose ends show beside the panel
constexpr Colour kPosta{83, 117, 128};      // the e-mail line

}  // namespace

// Function-local statics are built once, on the first call, and C++ makes that first build
// thread-safe; the returned reference stays valid for the rest of the run.
const Layout& LayoutFormInformazioni() {
    // Each text ends in CR LF like the other boxes; the site line keeps two blanks after its
    // leading word.
    static const std::string kHome = std::string("Home  ") + kSitoWeb + "\r\n";
    // The e-mail line keeps a blank before its CR LF.
    static const std::string kPostaElettronica = std::string("Email : ") + kEmail + " \r\n";

    // clang-format off
    // The boxes on the panel have no border and its grey, so they read as labels; none is a
    // tab stop, so "Chiudi" holds the focus and Tab leaves it there.
    static const ControlSpec kControlli[] = {
        {.name = "Line1", .kind = Kind::Line, .place = {15, 165, 4035, 0},
         .foreground = kFilo, .lineWidth = 2},
        {.name = "Frame1", .kind = Kind::Frame, .place = {30, 150, 3960, 2670}, .tabIndex = 0,
         .background = kPannello},
        {.name = "Text1", .kind = Kind::TextBox, .parent = "Frame1", .place = {795, 270, 2355, 360},
         .tabIndex = 4, .tabStop = false, .text = "Sostra 2000\r\n",
         .font = FontSpec{"Arial", 15.75, true}, .foreground = kInchiostro,
         .background = kPannello, .border = false, .align = Align::Centre,
         .accessibleName = "Nome del Programma"},
        {.name = "Text4", .kind = Kind::TextBox, .parent = "Frame1", .place = {1515, 630, 915, 255},
         .tabIndex = 1, .tabStop = false, .text = "FreeWare\r\n",
         .font = FontSpec{"Arial", 9.75, false, true}, .background = kPannello, .border = false,
         .accessibleName = "Licenza"},
        {.name = "Text3", .kind = Kind::TextBox, .parent = "Frame1", .place = {1185, 870, 1500, 315},
         .tabIndex = 2, .tabStop = false, .text = "Versione1.0\r\n",
         .font = FontSpec{"Arial", 9.75, true}, .foreground = kInchiostro,
         .background = kPannello, .border = false, .align = Align::Centre,
         .accessibleName = "Versione"},
        {.name = "Text6", .kind = Kind::TextBox, .parent = "Frame1", .place = {915, 1110, 2160, 285},
         .tabIndex = 6, .tabStop = false, .text = "Data di Rilascio : 03.09.2000\r\n",
         .background = kPannello, .border = false, .accessibleName = "Data di Rilascio"},
        {.name = "Image1", .kind = Kind::Picture, .parent = "Frame1",
         .place = {1065, 1440, 2055, 435}, .text = ":/pictures/logo.svg"},
        {.name = "Text2", .kind = Kind::TextBox, .parent = "Frame1", .place = {795, 1890, 2490, 285},
         .tabIndex = 3, .tabStop = false, .text = kHome.c_str(), .background = kPannello,
         .border = false, .accessibleName = "Sito Web"},
        {.name = "Text5", .kind = Kind::TextBox, .parent = "Frame1", .place = {825, 2295, 2460, 225},
         .tabIndex = 5, .tabStop = false, .text = kPostaElettronica.c_str(),
         .font = FontSpec{"MS Sans Serif", 8.25, true}, .foreground = kPosta,
         .background = kPannello, .border = false, .accessibleName = "Posta Elettronica"},
        {.name = "Frame2", .kind = Kind::Frame, .place = {45, 2835, 3930, 750}, .tabIndex = 7},
        {.name = "Chiudi_Info", .kind = Kind::Button, .parent = "Frame2",
         .place = {1350, 225, 1245, 375}, .tabIndex = 8, .text = "Chiudi", .isDefault = true},
    };

    // Built after kControlli and the two strings, so every C string the table points to already
    // exists when the layout is made.
    static const Layout kLayout{
        .window = {.name = "Form_Informazioni",
                   .title = "Informazioni su Sostra 2000",
                   .clientWidth = 4020,
                   .clientHeight = 3645,
                   .icon = ":/pictures/informazioni.svg",
                   .minMaxButtons = false},
        .controls = kControlli,
    };
    // clang-format on
    return kLayout;
}

}  // namespace sostra::ui
