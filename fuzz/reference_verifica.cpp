/*
 * Redoes the column check on plain doubles: it reads five inputs with the core's ConvertiNumero,
 * refuses columns that fail SoundColumn, then computes the figures one operation at a time. Every
 * intermediate passes through step, which marks the result as failed if it is not finite.
 */
#include "reference_verifica.hpp"

#include <cmath>

namespace fuzz {

bool SoundColumn(double altezza, double base, double numero, double diametro, double sforzo) {
    return altezza > 0 && base > 0 && diametro > 0 && numero > 0 && std::trunc(numero) == numero &&
           !(sforzo < 0);
}

std::optional<ReferenceFigures> ReferenceCheck(const sostra::DatiPilastro& dati,
                                               const sostra::Separatori& sep, std::int16_t rbk,
                                               std::int16_t tens_am_fer) {
    const auto h = sostra::ConvertiNumero(dati.AltzSez, sep);
    const auto b = sostra::ConvertiNumero(dati.BaseSez, sep);
    const auto n = sostra::ConvertiNumero(dati.NumFer, sep);
    const auto d = sostra::ConvertiNumero(dati.DiaFer, sep);
    const auto t = sostra::ConvertiNumero(dati.SforzNorm, sep);
    if (!h || !b || !n || !d || !t || !SoundColumn(*h, *b, *n, *d, *t)) {
        return std::nullopt;
    }
    bool fault = false;
    // Checking each intermediate matters: an infinite section would turn force / section into a
    // finite 0, so the final value alone would hide it.
    auto step = [&fault](double value) {
        fault = fault || !std::isfinite(value);
        return value;
    };
    ReferenceFigures f{};
    f.TensAmFer = tens_am_fer;
    f.AreaCls = step(*h * *b);
    // Rbk 250 gives (250-150)/4 = 25, then 85 × 0.7 = 59.5.
    f.TensAmCls = step(step(60 + step((rbk - 150) / 4.0)) * 0.7);
    const double bar = step(step(step(*d * *d) * 3.14) / 4);
    // Eight bars of 16 give 16 × 16 × 3.14 / 4 = 200.96, then 8 × 200.96 / 100 = 16.0768.
    f.AreaFer = step(step(*n * bar) / 100);
    const double force = step(*t * 1000);
    const double section = step(f.AreaCls + step(15 * f.AreaFer));
    f.TensEfCls = step(force / section);  // a zero section gives an infinity or NaN
    f.TensEfFer = step(15 * f.TensEfCls);
    if (fault) {
        return std::nullopt;
    }
    return f;
}

}  // namespace fuzz
