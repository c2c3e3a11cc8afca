// Writes the board's models into the folder given:
//   kingsway-modelgen assets/models
// The output depends on nothing but this code, so a rerun reproduces the files exactly.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "PieceModels.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kingsway-modelgen OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const auto& [name, mesh] : modelgen::AllModels()) {
            const auto file = folder / (name + ".mesh");
            std::ofstream out(file, std::ios::binary);
            out << mesh.ToText();
            if (!out) throw std::runtime_error("cannot write " + file.string());
            std::printf("%-8s %5zu triangles\n", name.c_str(), mesh.TriangleCount());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kingsway-modelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
