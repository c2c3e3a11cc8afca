// The real game in a real window: skip the intro, accept the consent, move a rook, take a
// screenshot, and read the board back from its pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

struct Image {
    SDL_Surface* surface = nullptr;
    explicit Image(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Image() { SDL_FreeSurface(surface); }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    // 0..1 channels.
    void At(int x, int y, float rgb[3]) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 3;
        for (int i = 0; i < 3; ++i) rgb[i] = p[i] / 255.0f;
    }
};

bool Near(const float rgb[3], float r, float g, float b, float tolerance) {
    return std::abs(rgb[0] - r) <= tolerance && std::abs(rgb[1] - g) <= tolerance &&
           std::abs(rgb[2] - b) <= tolerance;
}

// The share of dark pixels (a piece's ink) in the middle half of a square.
float InkIn(const Image& image, int left, int top, int size) {
    int dark = 0, all = 0;
    for (int y = top + size / 4; y < top + 3 * size / 4; ++y)
        for (int x = left + size / 4; x < left + 3 * size / 4; ++x) {
            float c[3];
            image.At(x, y, c);
            if (0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2] < 0.25f) ++dark;
            ++all;
        }
    return all ? static_cast<float>(dark) / static_cast<float>(all) : 0.0f;
}

TEST(GameScreenshot, ShowsTheBoardAndTheMovedPieceOnItsNewSquare) {
    const fs::path dir = fs::temp_directory_path() / ("kingsway-shot-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
    const fs::path levels = dir / "levels.json";
    // The rook steps down and the king's way to the goal is open.
    std::ofstream(levels)
        << R"({"levels": [{"id": 1, "board": "krt\naaa"}, {"id": 2, "board": "kbt\naaa"}]})";
    const fs::path script = dir / "play.script";
    std::ofstream(script) << "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\n"
                             "click 1 0\nwait 0.2\nclick 1 1\nwait 0.3\n";
    const fs::path shot = dir / "shot.png";
    const std::string command = std::string("'") + KINGSWAY_BINARY + "' --assets '" +
                                KINGSWAY_SOURCE_DIR + "/assets' --levels '" + levels.string() +
                                "' --prefs '" + (dir / "prefs").string() + "' --script '" +
                                script.string() + "' --screenshot '" + shot.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    Image image(shot.string());
    ASSERT_NE(image.surface, nullptr) << IMG_GetError();
    ASSERT_GE(image.Width(), 320);

    // The odd squares' colour (#B48C66) marks out the board: (1,0), (0,1) and (2,1) span
    // all three columns and both rows. Glows may lighten it a little. A pixel counts only
    // with the ones above and below it: a thin line's smoothed edge can take the colour too.
    const auto odd = [&](int x, int y) {
        if (y < 0 || y >= image.Height()) return false;
        float c[3];
        image.At(x, y, c);
        return Near(c, 0xB4 / 255.0f, 0x8C / 255.0f, 0x66 / 255.0f, 0.08f);
    };
    int minX = image.Width(), minY = image.Height(), maxX = -1, maxY = -1, oddPixels = 0;
    std::set<int> colours;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            float c[3];
            image.At(x, y, c);
            colours.insert(static_cast<int>(c[0] * 15) * 256 + static_cast<int>(c[1] * 15) * 16 +
                           static_cast<int>(c[2] * 15));
            if (!odd(x, y) || !odd(x, y - 1) || !odd(x, y + 1)) continue;
            ++oddPixels;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    ASSERT_GT(colours.size(), 20u) << "a blank or flat frame";
    ASSERT_GT(oddPixels, 1000) << "no board colours on screen";
    // Its top and bottom rows have no pixel above or below of the colour.
    const int width = maxX - minX + 1, height = maxY - minY + 3;
    --minY;
    const int square = width / 3;
    ASSERT_NEAR(height, 2 * square, 4) << "the board is 3 squares wide and 2 high";
    // The board sits in the middle of the window, between the HUD's bars.
    EXPECT_NEAR(minX + width / 2, image.Width() / 2, square / 2);

    // The rook's glyph stands on (1, 1); the free square (0, 1) shows no ink; the square it
    // left, (1, 0), neither.
    EXPECT_GT(InkIn(image, minX + square, minY + square, square), 0.15f);
    EXPECT_LT(InkIn(image, minX, minY + square, square), 0.01f);
    EXPECT_LT(InkIn(image, minX + square, minY, square), 0.01f);
    fs::remove_all(dir);
}

}  // namespace
