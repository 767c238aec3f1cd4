/*
 * Turns the four windows' layout tables and a set of fixed texts into one ordered JSON document.
 * Small converters map each kind of field to a JSON value: C strings, picture paths, enums and
 * optional colours. Each converter gives null where the source has nothing, so Control and Window
 * write every key in every object. LayoutJson gathers the windows under their names and adds the
 * fixed texts. Because the JSON type keeps insertion order, keys come out in the order written
 * here, and the output is the same from run to run.
 */
#include "export/LayoutJson.hpp"

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

#include "forms/FormCondizioniLayout.hpp"
#include "forms/FormCondizioniTesti.hpp"
#include "forms/FormGuidaMinLayout.hpp"
#include "forms/FormInformazioniLayout.hpp"
#include "forms/FormSostraLayout.hpp"
#include "forms/FormSostraTesti.hpp"
#include "report/ReportTesti.hpp"

namespace sostra::ui {

namespace {

using Json = nlohmann::ordered_json;

// A null pointer becomes JSON null rather than an empty string, so the page can tell an unset text
// from an empty one.
Json Text(const char* text) {
    return text == nullptr ? Json() : Json(text);
}

// A picture resource, ":/pictures/banner.svg", by its file name.
Json Picture(const char* resource) {
    if (resource == nullptr) {
        return {};
    }
    const std::string_view path(resource);
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole string is kept.
    return path.substr(path.rfind('/') + 1);
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Frame:
            return "Frame";
        case Kind::Label:
            return "Label";
        case Kind::InputText:
            return "InputText";
        case Kind::ResultText:
            return "ResultText";
        case Kind::Combo:
            return "Combo";
        case Kind::Button:
            return "Button";
        case Kind::Picture:
            return "Picture";
        case Kind::Line:
            return "Line";
        case Kind::TextBox:
            return "TextBox";
        case Kind::ListBox:
            return "ListBox";
        case Kind::Shape:
            return "Shape";
    }
    // Reached only for a value outside the listed kinds; such a value is written as a label.
    return "Label";
}

const char* AlignName(Align align) {
    switch (align) {
        case Align::Centre:
            return "Centre";
        case Align::Right:
            return "Right";
        case Align::Left:
            break;
    }
    // Left and any unlisted value both end here.
    return "Left";
}

Json RoleName(PlatformColour colour) {
    switch (colour) {
        case PlatformColour::Light:
            return "Light";
        case PlatformColour::Midlight:
            return "Midlight";
        case PlatformColour::Mid:
            return "Mid";
        case PlatformColour::Dark:
            return "Dark";
        case PlatformColour::Shadow:
            return "Shadow";
        case PlatformColour::None:
            break;
    }
    // None, and any unlisted value, gives null.
    return {};
}

Json Hex(const std::optional<Colour>& colour) {
    if (!colour) {
        return {};
    }
    // Eight bytes hold '#', six hex digits and the terminator; for {74, 78, 111} the text is
    // "#4a4e6f".
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "#%02x%02x%02x", colour->r, colour->g, colour->b);
    return hex.data();
}

Json Control(const ControlSpec& spec) {
    // An empty item list still gives [] rather than null.
    Json items = Json::array();
    for (const std::string_view item : spec.items) {
        items.push_back(item);
    }
    Json font;
    if (spec.font) {
        font = {{"family", Text(spec.font->family)},
                {"points", spec.font->points},
                {"bold", spec.font->bold},
                {"italic", spec.font->italic}};
    }
    Json pointer;
    if (spec.pointer) {
        pointer = {{"picture", Picture(spec.pointer->picture)},
                   {"hotX", spec.pointer->hotX},
                   {"hotY", spec.pointer->hotY}};
    }
    const Place& p = spec.place;
    return {
        {"name", spec.name},
        {"kind", KindName(spec.kind)},
        {"parent", Text(spec.parent)},
        {"place", {{"left", p.left}, {"top", p.top}, {"width", p.width}, {"height", p.height}}},
        {"tabIndex", spec.tabIndex},
        {"tabStop", spec.tabStop},
        {"text", spec.kind == Kind::Picture ? Picture(spec.text) : Text(spec.text)},
        {"items", items},
        {"tooltip", Text(spec.tooltip)},
        {"font", font},
        {"foreground", Hex(spec.foreground)},
        {"background", Hex(spec.background)},
        {"colorRole", RoleName(spec.colorRole)},
        {"lineWidth", spec.lineWidth},
        {"border", spec.border},
        {"align", AlignName(spec.align)},
        {"isDefault", spec.isDefault},
        {"pointer", pointer},
        {"buddy", Text(spec.buddy)},
        {"accessibleName", Text(spec.accessibleName)},
    };
}

Json Window(const Layout& layout) {
    const WindowSpec& w = layout.window;
    Json place;
    if (w.clientPlace) {
        place = {{"x", w.clientPlace->x}, {"y", w.clientPlace->y}};
    }
    Json controls = Json::array();
    for (const ControlSpec& spec : layout.controls) {
        controls.push_back(Control(spec));
    }
    Json menu = Json::array();
    for (const MenuSpec& entry : layout.menu) {
        menu.push_back({{"name", Text(entry.name)},
                        {"parent", Text(entry.parent)},
                        {"caption", Text(entry.caption)},
                        {"shortcut", Text(entry.shortcut)}});
    }
    // clientPlace and icon are null when the window has none.
    return {{"window",
             {{"name", w.name},
              {"title", Text(w.title)},
              {"clientWidth", w.clientWidth},
              {"clientHeight", w.clientHeight},
              {"clientPlace", place},
              {"icon", Picture(w.icon)},
              {"minMaxButtons", w.minMaxButtons}}},
            {"controls", controls},
            {"menu", menu}};
}

}  // namespace

Json LayoutJson() {
    Json windows = Json::object();
    for (const Layout* layout : {&LayoutFormSostra(), &LayoutFormGuidaMin(),
                                 &LayoutFormInformazioni(), &LayoutFormCondizioni()}) {
        // Windows are keyed by their own name, in the order listed here; a repeated name would
        // replace the earlier entry.
        windows[layout->window.name] = Window(*layout);
    }
    return {{"windows", windows},
            {"testi",
             {{"titolo", LayoutFormSostra().window.title},
              {"domandaNonAccetto", kDomandaNonAccetto},
              {"titoloProgettoFerri", kTitoloProgettoFerri},
              {"titoloProgettoAltezza", kTitoloProgettoAltezza},
              {"relazioneTitolo", kReportTitolo},
              {"relazioneMetodo", kReportMetodo},
              {"relazioneNome", kReportRelazione},
              {"relazioneDisegno", kReportDisegno},
              {"relazioneEsito", kReportEsito},
              {"relazioneNote", kReportNote},
              {"relazionePagina", kReportPagina},
              {"relazionePiede", kReportPiede},
              {"relazioneDocumento", kReportNomeDocumento}}}};
}

}  // namespace sostra::ui
