#include "forms/FormGuidaMinLayout.hpp"

namespace sostra::ui {

namespace {

constexpr Colour kInchiostro{74, 78, 111};  // the slate blue of the title
constexpr Colour kPannello{192, 192, 192};  // behind the title
constexpr Colour kCornice{88, 111, 122};    // the thick frame round the text
constexpr Colour kSalvia{201, 210, 191};    // the text's ground and its margin strip

// Thirteen lines, each ended by CR LF; the trailing blanks are part of the text.
constexpr char kGuida[] =
    "GUIDA MINIMA A SOSTRA 2000\r\n"
    "\r\n"
    "Sostra 2000 è un programma che aiuta a calcolare la verifica di un \r\n"
    "Pilastro in C.A. a Sforzo Normale\r\n"
    "I Dati Richiesti sono, naturalmente, le dimensioni della sezione del \r\n"
    "pilastro, la resistenza caratteristica del cls, il numero, il diametro ed \r\n"
    "il tipo di ferri d'armatura e l'entità dello sforzo normale applicato al \r\n"
    "pilastro.\r\n"
    "Verrà calcolta l'area effettiva della sezione in cls e quella dei ferri \r\n"
    "d'armatura, la tensione ammissibile del cls e del ferro, la tensione \r\n"
    "effettiva del cls e del ferro.\r\n"
    "Il Programma  indicherà poi, se in relazione alle tensioni insorte, i \r\n"
    "ferri e il cls sono verificati o non verificati.\r\n";

}  // namespace

const Layout& LayoutFormGuidaMin() {
    // clang-format off
    static const ControlSpec kControlli[] = {
        {.name = "Image1", .kind = Kind::Picture, .place = {390, 105, 480, 480},
         .text = ":/pictures/guida.svg"},
        // The title heads the text: a screen reader then reads the text with the window instead
        // of the title a second time.
        {.name = "Titolo", .kind = Kind::Label, .place = {1080, 165, 4575, 360}, .tabIndex = 1,
         .text = "Guida a Minima a Sostra 2000", .font = FontSpec{"Arial", 14.25, true},
         .foreground = kInchiostro, .background = kPannello, .buddy = "Text1"},
        {.name = "Shape1", .kind = Kind::Shape, .place = {150, 735, 6420, 3015},
         .foreground = kCornice, .lineWidth = 6},
        // The text box covers all of it but a strip at the left, the text's margin.
        {.name = "Shape2", .kind = Kind::Shape, .place = {330, 885, 450, 2640},
         .foreground = kSalvia, .background = kSalvia},
        // Not a tab stop: "Chiudi" holds the focus, so Enter closes the guide at once.
        {.name = "Text1", .kind = Kind::TextBox, .place = {525, 885, 5850, 2640}, .tabIndex = 0,
         .tabStop = false, .text = kGuida, .font = FontSpec{"MS Sans Serif", 8.25, true},
         .background = kSalvia, .border = false, .accessibleName = "Testo della Guida"},
        {.name = "Chiudi_Info", .kind = Kind::Button, .place = {2655, 3885, 1245, 375},
         .tabIndex = 2, .text = "Chiudi", .isDefault = true},
    };

    static const Layout kLayout{
        .window = {.name = "Form_GuidaMin",
                   .title = "Guida",
                   .clientWidth = 6705,
                   .clientHeight = 4410,
                   .icon = ":/pictures/guida.svg",
                   .minMaxButtons = false},
        .controls = kControlli,
    };
    // clang-format on
    return kLayout;
}

}  // namespace sostra::ui
