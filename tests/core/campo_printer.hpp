#pragma once

#include <ostream>

#include "sostra/core.hpp"

namespace sostra {

// Lets GoogleTest name a field in its failure messages instead of printing a number.
inline const char* FieldName(Campo campo) {
    switch (campo) {
        case Campo::AltzSez:
            return "AltzSez";
        case Campo::BaseSez:
            return "BaseSez";
        case Campo::Rbk:
            return "Rbk";
        case Campo::NumFer:
            return "NumFer";
        case Campo::DiaFer:
            return "DiaFer";
        case Campo::Ferri:
            return "Ferri";
        case Campo::SforzNorm:
            return "SforzNorm";
    }
    return "?";
}

inline void PrintTo(Campo campo, std::ostream* os) {
    *os << FieldName(campo);
}

}  // namespace sostra
