/*
 * Detects an input's encoding from the pieces fed to Aggiungi. The first bytes, up to a UTF-8
 * mark's length, are kept for DaMarca, while every byte also goes to the UTF-8 check. DallInizio
 * and Decisa answer as soon as the bytes allow, and Fine answers at the end.
 */
#include "rileva_codifica.hpp"

#include <algorithm>

namespace sostra::cli {

namespace {

std::optional<Codifica> DaMarca(std::string_view inizio) {
    if (inizio.starts_with(kBomUtf8)) {
        return Codifica::Utf8Bom;
    }
    if (inizio.starts_with("\xFF\xFE") || inizio.starts_with("\xFE\xFF")) {
        return Codifica::Utf8;
    }
    return std::nullopt;
}

}  // namespace

void RilevaCodifica::Aggiungi(std::string_view pezzo) {
    if (inizio_.size() < kBomUtf8.size()) {
        // Takes only what the start still lacks, so a mark split across pieces is still seen
        // whole.
        inizio_.append(pezzo.substr(0, std::min(pezzo.size(), kBomUtf8.size() - inizio_.size())));
    }
    controllo_.Aggiungi(pezzo);
}

std::optional<Codifica> RilevaCodifica::DallInizio() const {
    if (inizio_.size() < kBomUtf8.size()) {
        return std::nullopt;
    }
    return DaMarca(inizio_);
}

std::optional<Codifica> RilevaCodifica::Decisa() const {
    if (inizio_.size() < kBomUtf8.size()) {
        return std::nullopt;  // "\xFF" alone may still be the start of a UTF-16 mark
    }
    if (const auto marca = DaMarca(inizio_)) {
        return marca;
    }
    // Input that is still valid UTF-8 settles nothing yet; an invalid byte settles Windows-1252
    // for good.
    return controllo_.Valido() ? std::nullopt : std::optional(Codifica::Windows1252);
}

Codifica RilevaCodifica::Fine() const {
    return DaMarca(inizio_).value_or(controllo_.Fine() ? Codifica::Utf8 : Codifica::Windows1252);
}

}  // namespace sostra::cli
