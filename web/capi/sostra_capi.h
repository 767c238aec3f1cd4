#ifndef SOSTRA_CAPI_H
#define SOSTRA_CAPI_H

// The page's narrow door into the column check: UTF-8 in, UTF-8 JSON out. A request is framed:
// fields one after the other, each a 4-byte little-endian length then that many bytes (any
// byte, NUL included). A reply stays valid until the next call; sostra_risposta_lunghezza()
// gives its length in bytes. The check's requests hold nine fields: decimale, migliaia,
// AltzSez, BaseSez, Rbk, NumFer, DiaFer, Ferri, SforzNorm.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint8_t* sostra_alloca(uint32_t n);
void sostra_libera(uint8_t* p);
uint32_t sostra_risposta_lunghezza(void);

const uint8_t* sostra_controlla(const uint8_t* in, uint32_t n);
const uint8_t* sostra_verifica(const uint8_t* in, uint32_t n);
const uint8_t* sostra_relazione(const uint8_t* in, uint32_t n);
// incognita: 0 NumFer, 1 AltzSez, 2 LatoQuadrato.
const uint8_t* sostra_controlla_progetto(const uint8_t* in, uint32_t n, uint32_t incognita);
const uint8_t* sostra_progetta(const uint8_t* in, uint32_t n, uint32_t incognita);

// A CSV checked as it streams through, as sostra2000-verifica checks it. The request's fields:
// decimale, migliaia, separatore ("" found in the header, ";", ",", "\t" or "tab"), progetta
// ("", "ferri", "altezza", "lato"). 0 is no handle: the request was refused.
uint32_t sostra_csv_apri(const uint8_t* in, uint32_t n);
// 1: go on; 0: the work stopped at a fault (see sostra_csv_esito).
uint32_t sostra_csv_alimenta(uint32_t h, const uint8_t* p, uint32_t n);
uint32_t sostra_csv_fine(uint32_t h);
// The output produced so far and not yet emptied.
const uint8_t* sostra_csv_uscita(uint32_t h);
uint32_t sostra_csv_uscita_lunghezza(uint32_t h);
void sostra_csv_svuota(uint32_t h);
const uint8_t* sostra_csv_esito(uint32_t h);
void sostra_csv_chiudi(uint32_t h);

#ifdef __cplusplus
}
#endif

#endif
