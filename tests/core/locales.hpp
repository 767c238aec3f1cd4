#pragma once

#include "sostra/core.hpp"

// The separators of the locales that the number tests pin.
namespace sostra::testing_locales {

inline const Separatori kItalian{",", "."};
inline const Separatori kEnglish{".", ","};
// Thousands grouped by U+202F NARROW NO-BREAK SPACE, three bytes in UTF-8.
inline const Separatori kFrench{",", "\u202f"};
// Thousands grouped by U+2019 RIGHT SINGLE QUOTATION MARK, as Swiss typesetting does.
inline const Separatori kSwiss{".", "\u2019"};
// Both separators are two bytes: U+066B ARABIC DECIMAL SEPARATOR, U+066C the thousands one.
inline const Separatori kArabic{"\u066b", "\u066c"};
// A plain blank between the thousands.
inline const Separatori kBlankGrouped{",", " "};
// No grouping at all.
inline const Separatori kUngrouped{",", ""};

}  // namespace sostra::testing_locales
