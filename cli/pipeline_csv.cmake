# The batch check's pipeline without files: encoding, reading, checking and writing CSV, bytes
# in and bytes out. sostra2000-verifica and the page's C interface (web/capi) share it; the
# page's wasm32-wasi build includes this file from its own project.
set(SOSTRA_CSV_SRC ${CMAKE_CURRENT_LIST_DIR}/src)
add_library(sostra_csv STATIC
    ${SOSTRA_CSV_SRC}/codifica.cpp
    ${SOSTRA_CSV_SRC}/elaborazione.cpp
    ${SOSTRA_CSV_SRC}/lettore_csv.cpp
    ${SOSTRA_CSV_SRC}/progetta_riga.cpp
    ${SOSTRA_CSV_SRC}/rileva_codifica.cpp
    ${SOSTRA_CSV_SRC}/scrittore_csv.cpp
    ${SOSTRA_CSV_SRC}/utf8.cpp
    ${SOSTRA_CSV_SRC}/verifica_csv.cpp
    ${SOSTRA_CSV_SRC}/verifica_riga.cpp
)
target_include_directories(sostra_csv PUBLIC ${SOSTRA_CSV_SRC})
target_link_libraries(sostra_csv PUBLIC sostra_core)
sostra_warnings(sostra_csv)
