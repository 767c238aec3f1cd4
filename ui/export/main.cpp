// sostra2000-layout FILE: writes the windows' layout tables and fixed texts as JSON to FILE,
// for the page, whole or not at all.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "export/LayoutJson.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: sostra2000-layout FILE\n");
        return 2;
    }
    try {
        const std::filesystem::path destinazione(argv[1]);
        std::filesystem::path provvisorio = destinazione;
        provvisorio += ".tmp";
        {
            std::ofstream file(provvisorio, std::ios::binary | std::ios::trunc);
            file << sostra::ui::LayoutJson().dump() << '\n';
            file.close();
            if (!file) {
                std::fprintf(stderr, "sostra2000-layout: impossibile scrivere %s\n", argv[1]);
                return 1;
            }
        }
        std::filesystem::rename(provvisorio, destinazione);
    } catch (const std::exception& errore) {
        std::fprintf(stderr, "sostra2000-layout: %s\n", errore.what());
        return 1;
    }
    return 0;
}
