#pragma once

#include <nlohmann/json.hpp>

namespace sostra::ui {

// The four windows' layout tables, their menus and the fixed texts that the desktop shows
// outside them, as the page reads them: {"windows":{…},"testi":{…}}. Places in twips, absent
// values null, pictures by their file name in ui/pictures.
nlohmann::ordered_json LayoutJson();

}  // namespace sostra::ui
