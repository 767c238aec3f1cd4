/*
 * Describes the main window as data. One table lists the controls, with place, parent, tab index,
 * caption, tooltip, colours and captioning label; another lists the menu entries; a last part
 * gives the window's size and place. LayoutFormSostra hands all three to BuildLayout. The builder
 * makes one widget per entry in table order, so a frame must come before the controls inside it.
 * The control and menu names are the ones FormSostra looks up at run time, so renaming one here
 * breaks that lookup. The two combo lists come from the label column of ClassiCls and TipiFerro.
 */
#include "forms/FormSostraLayout.hpp"

#include <array>
#include <cstddef>
#include <string_view>

#include "sostra/core.hpp"

namespace sostra::ui {

namespace {

// Copies the Etichetta member of each row into an array of the same size N, in row order, at
// compile time. Each combo therefore lists one entry per row, and a row added to ClassiCls or
// TipiFerro appears in its list with no change here.
template <typename Riga, std::size_t N>
constexpr std::array<std::string_view, N> Etichette(const std::array<Riga, N>& righe) {
    // Value-initialised, so every element has a value before the loop, as a constant expression
    // requires.
    std::array<std::string_view, N> etichette{};
    for (std::size_t i = 0; i < N; ++i) {
        etichette[i] = righe[i].Etichetta;
    }
    return etichette;
}

// Kept at namespace scope because the static control table below refers to them through its items
// for as long as the program runs.
constexpr auto kClassiCls = Etichette(ClassiCls);
constexpr auto kTipiFerro = Etichette(TipiFerro);

constexpr Colour kMarrone{117, 103, 68};  // the brownish grey of the title lines
constexpr Colour kGrigio{128, 128, 128};  // the symbols beside the section sketch
// The background of every result box. The builder sets it on the Base role, so results stand apart
// from the inputs, which keep the palette's own colour.
constexpr Colour kRisultato{224, 224, 224};
// Shared by the two buttons of the "Esegui" frame, the only controls here with their own pointer.
const PointerSpec kMano{":/pictures/mano.svg", 12, 1};  // the tip of the raised finger

}  // namespace

// The tables are built on the first call and shared afterwards; the returned reference stays
// valid. Places are in twips, turned into pixels by dividing by 15 and rounding: "Calcola" at
// {150, 465, 1000, 390} becomes x 10, y 31, 67 by 26 pixels, relative to Frame4. A Line whose
// height is 0 is horizontal; Line1 and Line2 lie 15 twips (one pixel) apart in dark and light,
// which makes one etched rule. Inputs take tab indices 0 to 6, then "Calcola" 7, so the focus
// starts in txtAltzSez. Result boxes with tabStop false get click focus only.
const Layout& LayoutFormSostra() {
    // clang-format off
    static const ControlSpec kControlli[] = {
        // The upper area: title, version, heading, section sketch and its symbols.
        {.name = "Image1", .kind = Kind::Picture, .place = {75, 210, 3660, 480},
         .text = ":/pictures/banner.svg"},
        {.name = "Label9", .kind = Kind::Label, .place = {3885, 150, 1470, 330}, .tabIndex = 8,
         .text = "Freeware", .font = FontSpec{"Arial", 15.75, true, true}, .foreground = kMarrone},
        {.name = "Label10", .kind = Kind::Label, .place = {3765, 465, 1740, 225}, .tabIndex = 10,
         .text = "Versione 1.0 - 03.09.00", .foreground = kMarrone},
        {.name = "Label18", .kind = Kind::Label, .place = {120, 690, 5310, 225}, .tabIndex = 42,
         .text = "CALCOLO DI VERIFICA DI UN PILASTRO IN C.A. A SFORZO NORMALE",
         .foreground = kMarrone},
        {.name = "Image2", .kind = Kind::Picture, .place = {5805, 285, 1080, 1305},
         .text = ":/pictures/sezione.svg"},
        // The Symbol face drew "s" as sigma; a serif face has the letter itself.
        {.name = "Label19", .kind = Kind::Label, .place = {7125, 585, 210, 285}, .tabIndex = 43,
         .text = "σ", .font = FontSpec{"Symbol", 14.25, true}, .foreground = kGrigio},
        {.name = "Label20", .kind = Kind::Label, .place = {7305, 750, 180, 180}, .tabIndex = 44,
         .text = "a", .foreground = kGrigio},
        {.name = "Label21", .kind = Kind::Label, .place = {7125, 1035, 330, 330}, .tabIndex = 45,
         .text = "N", .font = FontSpec{"Times New Roman", 18, true}, .foreground = kGrigio},

        // The etched rules: under the menu bar, and between the inputs and the results.
        {.name = "Line1", .kind = Kind::Line, .place = {0, 0, 7710, 0},
         .colorRole = PlatformColour::Dark},
        {.name = "Line2", .kind = Kind::Line, .place = {0, 15, 7710, 0},
         .colorRole = PlatformColour::Light},
        {.name = "Line3", .kind = Kind::Line, .place = {30, 2775, 7710, 0},
         .colorRole = PlatformColour::Dark},
        {.name = "Line4", .kind = Kind::Line, .place = {0, 2790, 7710, 0},
         .foreground = Colour{255, 255, 255}},

        // The inputs.
        {.name = "Frame1", .kind = Kind::Frame, .place = {60, 1020, 2500, 1620}, .tabIndex = 12,
         .text = "Dati Sezione Pilastro"},
        {.name = "txtAltzSez", .kind = Kind::InputText, .parent = "Frame1",
         .place = {120, 300, 945, 345}, .tabIndex = 0,
         .tooltip = "Altezza della Sezione del Pilastro in centimetri"},
        {.name = "Label1", .kind = Kind::Label, .parent = "Frame1", .place = {1140, 405, 840, 210},
         .tabIndex = 13, .text = "Altezza cm", .buddy = "txtAltzSez"},
        {.name = "txtBaseSez", .kind = Kind::InputText, .parent = "Frame1",
         .place = {120, 720, 945, 345}, .tabIndex = 1,
         .tooltip = "Base della Sezione del Pilastro in centimetri"},
        {.name = "Label2", .kind = Kind::Label, .parent = "Frame1", .place = {1140, 810, 675, 210},
         .tabIndex = 14, .text = "Base cm", .buddy = "txtBaseSez"},
        {.name = "ComboRbk", .kind = Kind::Combo, .parent = "Frame1",
         .place = {120, 1155, 960, 315}, .tabIndex = 2, .text = "Rbk",
         .items = kClassiCls, .tooltip = "Resistenza Caratteristica del Calcestruzzo"},
        {.name = "Label3", .kind = Kind::Label, .parent = "Frame1", .place = {1155, 1245, 660, 210},
         .tabIndex = 15, .text = "RBK Cls", .buddy = "ComboRbk"},

        {.name = "Frame2", .kind = Kind::Frame, .place = {2610, 1020, 2500, 1620}, .tabIndex = 16,
         .text = "Dati Armatura"},
        {.name = "txtNumFer", .kind = Kind::InputText, .parent = "Frame2",
         .place = {120, 300, 945, 345}, .tabIndex = 3,
         .tooltip = "Numero dei Ferri che compomgo l'Armatura"},
        {.name = "Label6", .kind = Kind::Label, .parent = "Frame2",
         .place = {1200, 405, 1155, 210}, .tabIndex = 19, .text = "Numero Ferri",
         .buddy = "txtNumFer"},
        {.name = "txtDiaFer", .kind = Kind::InputText, .parent = "Frame2",
         .place = {120, 720, 945, 345}, .tabIndex = 4,
         .tooltip = "Diametro dei Ferri d'Armatura in millimetri"},
        {.name = "Label5", .kind = Kind::Label, .parent = "Frame2",
         .place = {1170, 825, 1260, 210}, .tabIndex = 18, .text = "Diametro Ferri mm",
         .buddy = "txtDiaFer"},
        {.name = "ComboFerri", .kind = Kind::Combo, .parent = "Frame2",
         .place = {120, 1200, 960, 315}, .tabIndex = 5, .text = "Tipo Fe",
         .items = kTipiFerro, .tooltip = "Tipo di Ferri Utilizzati"},
        {.name = "Label4", .kind = Kind::Label, .parent = "Frame2",
         .place = {1185, 1245, 855, 210}, .tabIndex = 17, .text = "Tipo di Ferri",
         .buddy = "ComboFerri"},

        {.name = "Frame3", .kind = Kind::Frame, .place = {5175, 1800, 2500, 840}, .tabIndex = 20,
         .text = "Sforzo Normale Applicato"},
        {.name = "txtSforzNorm", .kind = Kind::InputText, .parent = "Frame3",
         .place = {150, 360, 945, 345}, .tabIndex = 6,
         .tooltip = "Sforzo Normale applicato al Pilastro"},
        {.name = "Label7", .kind = Kind::Label, .parent = "Frame3", .place = {1350, 435, 840, 210},
         .tabIndex = 21, .text = "Tonnellate", .buddy = "txtSforzNorm"},

        // The results.
        {.name = "Frame5", .kind = Kind::Frame, .place = {75, 2865, 2500, 1170}, .tabIndex = 22,
         .text = "Aree Sezione"},
        {.name = "txtAreaFer", .kind = Kind::ResultText, .parent = "Frame5",
         .place = {120, 300, 945, 345}, .tabIndex = 23, .tabStop = false,
         .tooltip = "Area Totale dei Ferri", .background = kRisultato},
        {.name = "Label8", .kind = Kind::Label, .parent = "Frame5",
         .place = {1125, 405, 1335, 210}, .tabIndex = 25, .text = "Area dei Ferri cm2",
         .buddy = "txtAreaFer"},
        {.name = "txtAreaCls", .kind = Kind::ResultText, .parent = "Frame5",
         .place = {120, 720, 945, 345}, .tabIndex = 24, .tabStop = false,
         .tooltip = "Area del Calcestruzzo", .background = kRisultato},
        {.name = "Label11", .kind = Kind::Label, .parent = "Frame5",
         .place = {1155, 810, 990, 210}, .tabIndex = 26, .text = "Area Cls cm2",
         .buddy = "txtAreaCls"},

        {.name = "Frame6", .kind = Kind::Frame, .place = {2610, 2865, 2500, 1170}, .tabIndex = 27,
         .text = "Tensione Ammissibile"},
        {.name = "txtTensAmFer", .kind = Kind::ResultText, .parent = "Frame6",
         .place = {120, 300, 945, 345}, .tabIndex = 29, .tabStop = false,
         .tooltip = "Tensione Ammisibile nei Ferri", .background = kRisultato},
        {.name = "Label13", .kind = Kind::Label, .parent = "Frame6",
         .place = {1095, 375, 1320, 210}, .tabIndex = 31, .text = "Tens.Ferri kg/cm2",
         .buddy = "txtTensAmFer"},
        {.name = "txtTensAmCls", .kind = Kind::ResultText, .parent = "Frame6",
         .place = {120, 720, 945, 345}, .tabIndex = 28, .tabStop = false,
         .tooltip = "Tensione Ammisibile nel Cls", .background = kRisultato},
        {.name = "Label12", .kind = Kind::Label, .parent = "Frame6",
         .place = {1095, 795, 1335, 210}, .tabIndex = 30, .text = "Tens. Cls Kg/cm2",
         .buddy = "txtTensAmCls"},

        {.name = "Frame7", .kind = Kind::Frame, .place = {5190, 2865, 2500, 1170}, .tabIndex = 32,
         .text = "Tensione Effettiva"},
        {.name = "txtTensEfFer", .kind = Kind::ResultText, .parent = "Frame7",
         .place = {120, 300, 945, 345}, .tabIndex = 34, .tabStop = false,
         .tooltip = "Tensione Effettiva nei Ferri", .background = kRisultato},
        {.name = "Label14", .kind = Kind::Label, .parent = "Frame7",
         .place = {1110, 360, 1320, 210}, .tabIndex = 39, .text = "Tens.Ferri kg/cm2",
         .buddy = "txtTensEfFer"},
        {.name = "txtTensEfCls", .kind = Kind::ResultText, .parent = "Frame7",
         .place = {120, 720, 945, 345}, .tabIndex = 33,
         .tooltip = "Tensione Effettiva nel Cls", .background = kRisultato},
        {.name = "Label15", .kind = Kind::Label, .parent = "Frame7",
         .place = {1110, 780, 1335, 210}, .tabIndex = 40, .text = "Tens. Cls Kg/cm2",
         .buddy = "txtTensEfCls"},

        // The verdicts, and the two buttons.
        {.name = "Frame8", .kind = Kind::Frame, .place = {45, 4050, 5070, 1185}, .tabIndex = 35,
         .text = "Messsaggi di Verifica"},
        {.name = "txtVerCls", .kind = Kind::ResultText, .parent = "Frame8",
         .place = {120, 300, 4150, 345}, .tabIndex = 36, .tabStop = false,
         .tooltip = "Messaggio di Verifica per il Cls", .background = kRisultato,
         .accessibleName = "Verifica del Cls"},
        {.name = "Label16", .kind = Kind::Label, .parent = "Frame8",
         .place = {4545, 360, 255, 210}, .tabIndex = 37, .text = "Cls", .buddy = "txtVerCls"},
        {.name = "txtVerFer", .kind = Kind::ResultText, .parent = "Frame8",
         .place = {120, 735, 4150, 345}, .tabIndex = 38, .tabStop = false,
         .tooltip = "Messaggio di Verifica per i Ferri", .background = kRisultato,
         .accessibleName = "Verifica dell'Armatura"},
        {.name = "Label17", .kind = Kind::Label, .parent = "Frame8",
         .place = {4350, 795, 645, 210}, .tabIndex = 41, .text = "Armatura",
         .buddy = "txtVerFer"},

        {.name = "Frame4", .kind = Kind::Frame, .place = {5175, 4035, 2490, 1200}, .tabIndex = 11,
         .text = "Esegui"},
        {.name = "Calcola", .kind = Kind::Button, .parent = "Frame4",
         .place = {150, 465, 1000, 390}, .tabIndex = 7, .text = "&Calcola",
         .tooltip = "Inizia il Calcolo di Verifica del Pilastro", .isDefault = true,
         .pointer = kMano},
        {.name = "Annulla", .kind = Kind::Button, .parent = "Frame4",
         .place = {1320, 465, 1000, 390}, .tabIndex = 9, .text = "&Annulla",
         .tooltip = "Cancella tutti i dati inseriti", .pointer = kMano},
    };

    // An entry with no parent becomes a menu on the bar, and its name goes to that QMenu. An entry
    // with a parent is added to the menu of that name, which must appear earlier, since the
    // builder looks it up with at. The entry with a parent and no caption is the separator above
    // "Esci". Shortcuts are read as portable key text. The action names are the ones
    // FormSostra::Build finds with findChild. A non-empty menu also makes the window a
    // QMainWindow.
    static const MenuSpec kMenu[] = {
        {.name = "Menu_File", .caption = "&File"},
        {.name = "Menu_Anteprima", .parent = "Menu_File", .caption = "Anteprima relazione…"},
        {.name = "Menu_Stampa", .parent = "Menu_File", .caption = "Stampa relazione…",
         .shortcut = "Ctrl+P"},
        {.name = "Menu_EsportaPdf", .parent = "Menu_File", .caption = "Esporta relazione in PDF…",
         .shortcut = "Ctrl+Shift+P"},
        {.parent = "Menu_File"},
        {.name = "Menu_Esci", .parent = "Menu_File", .caption = "Esci", .shortcut = "Ctrl+E"},
        {.name = "Menu_Progetto", .caption = "&Progetto"},
        {.name = "Menu_NumFerNec", .parent = "Menu_Progetto",
         .caption = "Numero di ferri necessario…"},
        {.name = "Menu_AltzSezNec", .parent = "Menu_Progetto",
         .caption = "Altezza di sezione necessaria…"},
        {.name = "Menu_Aiuto", .caption = "&Help"},
        {.name = "Menu_GuidaMin", .parent = "Menu_Aiuto", .caption = "Guida Minima",
         .shortcut = "F1"},
        {.name = "Menu_Info", .parent = "Menu_Aiuto", .caption = "Informazioni", .shortcut = "F2"},
        {.name = "Menu_Condizioni", .parent = "Menu_Aiuto", .caption = "Condizioni per l'Utilizzo",
         .shortcut = "F3"},
    };

    // The client area is 7725 by 5310 twips, which is 515 by 354 pixels; the window grows by the
    // menu bar's height. Because clientPlace is set, the builder places the window with
    // setGeometry rather than fixing its size: {2070, 1770} becomes 138, 118 pixels, with y raised
    // by the menu height so that the client area itself starts there.
    static const Layout kLayout{
        .window = {.name = "Form_Sostra",
                   .title = "Sostra 2000",
                   .clientWidth = 7725,
                   .clientHeight = 5310,
                   .clientPlace = Point{2070, 1770},
                   .icon = ":/pictures/sostra.svg"},
        .controls = kControlli,
        .menu = kMenu,
    };
    // clang-format on
    return kLayout;
}

}  // namespace sostra::ui
