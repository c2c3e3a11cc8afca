/*
 * Builds an ordered list of possible data folders and returns the first that contains scene.json.
 * Candidates only composes paths, HoldsAssets checks the disk, and Locate joins the two steps or
 * throws with the places it tried.
 */
#include "app/AssetLocator.h"

#include <stdexcept>
#include <system_error>

#ifndef KINGSWAY_DATA_DIR
#define KINGSWAY_DATA_DIR ""
#endif
#ifndef KINGSWAY_DATA_FROM_BIN
#define KINGSWAY_DATA_FROM_BIN "../share/kingsway"
#endif

namespace fs = std::filesystem;

std::vector<fs::path> AssetLocator::Candidates(const std::optional<fs::path>& given,
                                               const std::string& executableFolder) {
    if (given) return {*given};
    std::vector<fs::path> out;
    auto add = [&out](const fs::path& p) {
        if (p.empty()) return;
        // Normalising is purely textual and lets duplicates compare equal:
        // "/opt/bin/../share/kingsway" becomes "/opt/share/kingsway". The first occurrence keeps
        // its place in the order.
        const fs::path clean = p.lexically_normal();
        for (const fs::path& q : out)
            if (q == clean) return;
        out.push_back(clean);
    };
    if (!executableFolder.empty()) {
        const fs::path exe(executableFolder);
        add(exe / "assets");
        // Installed beside the executable's prefix (a package or a chosen install prefix).
        add(exe / KINGSWAY_DATA_FROM_BIN);
    }
    add(fs::path(KINGSWAY_DATA_DIR));
    return out;
}

bool AssetLocator::HoldsAssets(const fs::path& folder) {
    // With an error code, a folder that cannot be read counts as not holding the data, and the
    // search goes on instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(folder / "scene.json", ec);
}

fs::path AssetLocator::Locate(const std::vector<fs::path>& candidates) {
    for (const fs::path& folder : candidates)
        if (HoldsAssets(folder)) return folder;
    std::string places;
    for (const fs::path& folder : candidates)
        places += (places.empty() ? "" : ", ") + folder.string();
    if (places.empty()) places = "nowhere (the game cannot tell where it is installed)";
    throw std::runtime_error("Cannot find the game's data (a folder with scene.json); looked in " +
                             places + ". Pass --assets DIR to name the folder.");
}
