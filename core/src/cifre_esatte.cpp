#include "sostra/cifre_esatte.hpp"

#include <cmath>
#include <cstdint>

namespace sostra {

namespace {

// The decimal digits of a whole number held in 32-bit limbs (which it uses up), without
// leading zeros: the limbs divided by 10^9 again and again, nine digits at a time.
std::string CifreDecimali(std::uint32_t* limbi, int usati) {
    std::string rovescio;
    for (;;) {
        while (usati > 0 && limbi[usati - 1] == 0) {
            --usati;
        }
        if (usati == 0) {
            break;
        }
        std::uint64_t resto = 0;
        for (int i = usati - 1; i >= 0; --i) {
            const std::uint64_t corrente = resto << 32 | limbi[i];
            limbi[i] = static_cast<std::uint32_t>(corrente / 1'000'000'000);
            resto = corrente % 1'000'000'000;
        }
        for (int j = 0; j < 9; ++j) {
            rovescio += static_cast<char>('0' + resto % 10);
            resto /= 10;
        }
    }
    while (rovescio.size() > 1 && rovescio.back() == '0') {
        rovescio.pop_back();
    }
    return {rovescio.rbegin(), rovescio.rend()};
}

}  // namespace

// A double is m · 2^e with m whole; for e < 0 that is m · 5^-e / 10^-e, so the digits of
// m · 2^e or of m · 5^-e, both whole, are its exact digits.
CifreEsatte CifreEsatteDi(double numero) {
    int esponente = 0;
    const double frazione = std::frexp(numero, &esponente);
    const auto m = static_cast<std::uint64_t>(std::ldexp(frazione, 53));
    const int e = esponente - 53;
    constexpr int kLimbi = 84;  // m · 5^1074 has 2 547 bits
    std::uint32_t limbi[kLimbi] = {static_cast<std::uint32_t>(m),
                                   static_cast<std::uint32_t>(m >> 32)};
    int usati = 2;
    const std::uint32_t fattore = e < 0 ? 5 : 2;
    for (int volta = 0; volta < (e < 0 ? -e : e); ++volta) {
        std::uint64_t riporto = 0;
        for (int i = 0; i < usati; ++i) {
            const std::uint64_t prodotto = std::uint64_t{limbi[i]} * fattore + riporto;
            limbi[i] = static_cast<std::uint32_t>(prodotto);
            riporto = prodotto >> 32;
        }
        if (riporto != 0) {
            limbi[usati++] = static_cast<std::uint32_t>(riporto);
        }
    }
    CifreEsatte esatte{CifreDecimali(limbi, usati), 0};
    esatte.decimale = static_cast<int>(esatte.cifre.size()) + (e < 0 ? e : 0);
    while (esatte.cifre.size() > 1 && esatte.cifre.back() == '0') {
        esatte.cifre.pop_back();
    }
    return esatte;
}

}  // namespace sostra
