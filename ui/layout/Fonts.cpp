#include "layout/Fonts.hpp"

#include <QStringList>
#include <cmath>
#include <cstring>

namespace sostra::ui {

namespace {

struct Substitute {
    const char* designed = nullptr;
    QStringList faces;  // first installed one wins
    QFont::StyleHint hint = QFont::AnyStyle;
};

// MS Sans Serif is a narrow bitmap face: Liberation Sans at its size overruns several
// captions, the narrow cut of the same family fits them all. Symbol is only used for
// the sigma, which a serif face has as a character of its own.
const Substitute kSubstitutes[] = {
    {"MS Sans Serif",
     {"Liberation Sans Narrow", "Arial Narrow", "DejaVu Sans Condensed"},
     QFont::SansSerif},
    {"Arial", {"Liberation Sans", "Arial", "Arimo"}, QFont::SansSerif},
    {"Times New Roman", {"Liberation Serif", "Times New Roman", "Tinos"}, QFont::Serif},
    {"Symbol", {"Liberation Serif", "Times New Roman", "DejaVu Serif"}, QFont::Serif},
};

const Substitute& SubstituteFor(const char* designed) {
    for (const Substitute& s : kSubstitutes) {
        if (designed != nullptr && std::strcmp(designed, s.designed) == 0) {
            return s;
        }
    }
    return kSubstitutes[0];
}

}  // namespace

QFont FontFor(const FontSpec& spec) {
    const Substitute& face = SubstituteFor(spec.family);
    QFont font;
    font.setFamilies(face.faces);
    font.setStyleHint(face.hint);
    font.setPixelSize(static_cast<int>(std::lround(spec.points * 96.0 / 72.0)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

QFont DefaultFont() {
    return FontFor(FontSpec{});
}

}  // namespace sostra::ui
