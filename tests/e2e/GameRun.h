#pragma once

#include <string>
#include <vector>

// One headless run of the game binary: the script is written to a temp file, the trace
// is read back line by line (without the "t=..." stamp when asked).
struct GameRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // "t=1.234 kind details"

    // Extra arguments go after --headless --script --trace.
    static GameRun Play(const std::string& script, const std::vector<std::string>& args = {});

    // The lines of one kind, without time stamps ("event OnLevelEnd ZVB1.1 True 1").
    std::vector<std::string> Kinds(const std::string& kind) const;
    // Every line without its time stamp.
    std::vector<std::string> Unstamped() const;
    // The game time of the first line that starts with `text` (unstamped), or -1.
    double TimeOf(const std::string& text, int skip = 0) const;
    // True when `expected` appear in this order (not necessarily adjacent).
    bool InOrder(const std::vector<std::string>& expected) const;
    bool Has(const std::string& line) const;
    std::string Dump() const;  // the whole trace, for failure messages
};

// The small level file most scripts play.
inline const std::string kStarterLevels =
    std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels_test/starter.json";

// A script's opening: past the intro with a tap, the consent accepted, then `settle`
// seconds for the first board to come in.
inline std::string ToBoard(const char* settle = "1.5") {
    return std::string("wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait ") + settle + "\n";
}

// What a shell command prints on its standard output (the level tool's answers).
std::string CaptureOutput(const std::string& command);

// A folder that lives as long as the object.
struct TempDir {
    TempDir();
    ~TempDir();
    std::string path;
};
