#pragma once

// A window's layout as plain data: one table of controls per window, read by BuildLayout()
// for the desktop and by the exporter that writes them for the page. Places and sizes are in
// twips (1440 to the inch, 15 to a logical pixel), as the windows were designed; the builder
// converts them once, rounding to the nearest pixel.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace sostra::ui {

enum class Kind {
    Frame,       // QGroupBox, an etched panel when it has no caption; its children are placed
                 // from its outer top-left corner
    Label,       // one line, left-aligned, fixed size
    InputText,   // editable single-line box
    ResultText,  // read-only single-line box on light grey, selectable and copyable
    Combo,       // drop-down combo: editable, typed text kept as typed, prompt as first text
    Button,      // command button
    Picture,     // an SVG from the pictures resource, drawn at the screen's pixel density
    Line,        // solid line from (left, top) to (left + width, top + height)
    TextBox,     // read-only multi-line text (guide, About and terms panels)
    ListBox,     // list of lines, not sorted
    Shape,       // rectangle: outline only, or filled
};

struct Place {
    int left = 0, top = 0, width = 0, height = 0;  // twips
};

struct Point {
    int x = 0, y = 0;  // twips
};

struct FontSpec {
    const char* family = nullptr;  // the designed face; nullptr: the window's default face
    double points = 8.25;
    bool bold = false;
    bool italic = false;
};

enum class Align { Left, Centre, Right };

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// The platform's own colours for the etched look of rules and outlines.
enum class PlatformColour { None, Light, Midlight, Mid, Dark, Shadow };

// A mouse pointer drawn from a picture, with its hot spot in the picture's pixels.
struct PointerSpec {
    const char* picture = nullptr;
    int hotX = 0, hotY = 0;
};

struct ControlSpec {
    const char* name = nullptr;  // objectName, exactly as designed
    Kind kind = Kind::Label;
    const char* parent = nullptr;  // objectName of the frame that holds it; nullptr: the window
    Place place{};
    int tabIndex = -1;           // -1: none (pictures, lines, shapes)
    bool tabStop = true;         // a control that takes the focus but is not a tab stop
                                 // still takes it on a click
    const char* text = nullptr;  // caption, initial text (a combo's prompt) or picture resource
    std::span<const std::string_view> items{};  // combo and list box entries, in order
    const char* tooltip = nullptr;
    std::optional<FontSpec> font{};  // nothing: the window's default font
    std::optional<Colour> foreground{};
    std::optional<Colour> background{};  // shapes: the fill
    // Lines and shape outlines whose colour is the platform's (button shadow and the like).
    PlatformColour colorRole = PlatformColour::None;
    int lineWidth = 1;   // lines and shape outlines, in pixels
    bool border = true;  // text boxes: the sunken border
    Align align = Align::Left;
    bool isDefault = false;                // the window's default button: Enter clicks it
    std::optional<PointerSpec> pointer{};  // the mouse pointer over the control
    const char* buddy = nullptr;           // labels: the control that this caption names
    const char* accessibleName = nullptr;  // when no label names the control well
};

struct WindowSpec {
    const char* name = nullptr;  // objectName of the window
    const char* title = nullptr;
    int clientWidth = 0, clientHeight = 0;  // twips, below the menu bar
    // Where the client area's top-left corner stands on the screen, in twips; nothing: the
    // runtime places the window (centred over the main window).
    std::optional<Point> clientPlace{};
    const char* icon = nullptr;  // picture resource
    // false: a dialog of fixed size, without minimise and maximise buttons
    bool minMaxButtons = true;
};

// An entry with a parent and no caption is a separator line.
struct MenuSpec {
    const char* name = nullptr;    // objectName: a QMenu on the menu bar, or a QAction
    const char* parent = nullptr;  // the menu that holds an entry; nullptr: the menu bar
    const char* caption = nullptr;
    const char* shortcut = nullptr;
};

struct Layout {
    WindowSpec window{};
    std::span<const ControlSpec> controls{};
    std::span<const MenuSpec> menu{};
};

}  // namespace sostra::ui
