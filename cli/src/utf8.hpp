#pragma once

#include <string_view>

namespace sostra::cli {

// Whether the bytes are well-formed UTF-8 (RFC 3629): no overlong form, no surrogate, nothing
// beyond U+10FFFF, no sequence cut short. NUL is a character like any other.
bool Utf8Valido(std::string_view byte);

}  // namespace sostra::cli
