// Writes every sound of the game as a mono 16-bit WAV file into the folder given:
//   kingsway-soundgen assets/audio
// The output depends on nothing but this code, so a rerun reproduces the files exactly.

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Effects.h"
#include "Theme.h"
#include "WavWriter.h"

namespace {

// One row per file. A buffer doesn't carry its sample rate, so `rate` must be the one `render`
// used, or the sound plays at the wrong pitch and length.
struct Output {
    const char* file;
    int rate;
    std::function<synth::Buffer()> render;
};

// Rows are rendered and written in this order; a new sound needs only a new row.
const std::vector<Output> kOutputs{
    {"bgm_theme.wav", theme::kRate, theme::Render},
    {"sfx_menu_click.wav", effects::kRate, effects::MenuClick},
    {"sfx_piece_pick.wav", effects::kRate, effects::PiecePick},
    {"sfx_piece_move.wav", effects::kRate, effects::PieceMove},
    {"sfx_level_complete.wav", effects::kRate, effects::LevelComplete},
    {"sfx_spin.wav", effects::kRate, effects::Spin},
    {"sfx_flip.wav", effects::kRate, effects::Flip},
    {"sfx_trigger_press.wav", effects::kRate, effects::TriggerPress},
    {"sfx_trigger_move.wav", effects::kRate, effects::TriggerMove},
    {"sfx_piece_release.wav", effects::kRate, effects::PieceRelease},
    {"sfx_king_movement.wav", effects::kRate, effects::KingMovement},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kingsway-soundgen OUTPUT_FOLDER\n");
        // Status 2 marks wrong usage, 1 a failure while rendering or writing.
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        // Creates missing parent folders too and accepts a folder that already exists.
        std::filesystem::create_directories(folder);
        for (const Output& out : kOutputs) {
            // Rendered inside the loop, so only one sound's samples are held at a time.
            const synth::Buffer samples = out.render();
            wav::Write((folder / out.file).string(), out.rate, samples);
            // The theme's 1,152,000 samples at 32000 Hz print as 36.000 s. The peak is taken from
            // the doubles, before rounding to 16 bits.
            std::printf("%-24s %8.3f s  peak %.2f dBFS\n", out.file,
                        double(samples.size()) / out.rate, 20.0 * std::log10(synth::Peak(samples)));
        }
    } catch (const std::exception& e) {
        // The first failure ends the run; files finished before it stay in the folder.
        std::fprintf(stderr, "kingsway-soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
