#pragma once

// The exact decimal expansion of a double: every double is a finite binary fraction, so its
// decimal digits end. The figures of the windows and the numbers of the page's replies are
// written from these digits, not from a library's shortest or rounded form.

#include <string>

namespace sostra {

// The digits of a positive finite double, without leading or trailing zeros, and where its
// point goes: the value is exactly 0.cifre · 10^decimale.
struct CifreEsatte {
    std::string cifre;
    int decimale = 0;
};

CifreEsatte CifreEsatteDi(double numero);

}  // namespace sostra
