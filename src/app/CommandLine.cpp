/*
 * Turns the program's arguments into a CommandLine, or into an exit code when the run should end
 * at once. Start hands the arguments to Parse, which walks them once from left to right and throws
 * at the first it cannot use; Start catches that and prints the message with the usage. Parse
 * prints nothing itself. When an option is repeated, its last value stands.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <iostream>
#include <stdexcept>

#include "level/CalendarDay.h"

namespace {

// The whole text must be the number. from_chars stops at the first character that does not fit, so
// "12a" leaves ptr short of the end and is refused, as are an empty value and a number too large
// for int. A minus sign is accepted, so callers check their own range.
int ParseInt(const std::string& option, const std::string& value) {
    int out = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, out);
    if (ec != std::errc() || ptr != end)
        throw std::runtime_error(option + " expects a whole number, not '" + value + "'");
    return out;
}

// "WxH" with both sides within the given bounds.
void ParseSize(const std::string& option, const std::string& v, int& width, int& height) {
    // The first 'x' splits the text: "720x1280" gives 720 and 1280, while "720x1280x2" leaves
    // "1280x2" for the height, which ParseInt refuses.
    const auto x = v.find('x');
    if (x == std::string::npos) throw std::runtime_error(option + " expects WxH, not '" + v + "'");
    width = ParseInt(option, v.substr(0, x));
    height = ParseInt(option, v.substr(x + 1));
    if (width < 160 || height < 160 || width > 16384 || height > 16384)
        throw std::runtime_error(option + " needs a size between 160x160 and 16384x16384");
}

}  // namespace

// Kept by hand apart from Parse: a new option needs a branch there and a line here.
const char* CommandLine::Usage() {
    return "usage: kingsway [options]\n"
           "  --headless               run without a window or sound device (needs --script or "
           "--frames)\n"
           "  --script FILE            play a test script\n"
           "  --trace FILE             write the headless trace there (default: standard output)\n"
           "  --levels FILE            the level file (default: levels.json in the data folder)\n"
           "  --scene FILE             the scene data (default: scene.json in the data folder)\n"
           "  --assets DIR             the data folder (default: assets next to the game, then "
           "the installed one)\n"
           "  --prefs DIR              keep the settings and the log in DIR\n"
           "  --system-language NAME   the language the system reports (name or ISO code)\n"
           "  --date YYYY-MM-DD        the day the puzzle of the day is for (default: today)\n"
           "  --playtest               play-test mode (level keys J, K, V, Z, X)\n"
           "  --3d                     the 3D board\n"
           "  --test-level N           set the progress to level N and start there\n"
           "  --screenshot PATH        write the last frame as a PNG\n"
           "  --frames N               stop after N frames when there is no script\n"
           "  --window WxH             a window of that size, whatever the stored display mode "
           "(stores nothing; scaled down to fit the screen), e.g. 720x1280 for a phone-like "
           "portrait\n"
           "  --display WxH            the virtual display of a headless run (default: "
           "1920x1080)\n"
           "  --verbose                every debug line on the terminal too\n"
           "  --version                print the version and exit\n"
           "  --help                   this list\n";
}

std::string CommandLine::VersionLine() {
    return std::string("kingsway ") + KINGSWAY_VERSION;
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as an option; call it once per
        // option. Any text is taken, even another option's name: "--script --trace" plays a script
        // called "--trace".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless")
            c.headless = true;
        else if (a == "--help" || a == "-h")
            c.help = true;
        else if (a == "--script")
            c.script = value();
        else if (a == "--trace")
            c.trace = value();
        else if (a == "--levels")
            c.game.levelsFile = value();
        else if (a == "--scene")
            c.game.sceneFile = value();
        else if (a == "--assets") {
            c.game.assetsDir = value();
            c.assetsGiven = true;
        } else if (a == "--version")
            c.version = true;
        else if (a == "--verbose")
            c.verbose = true;
        else if (a == "--prefs")
            c.prefsDir = value();
        else if (a == "--system-language") {
            // The flag is kept beside the name, so an empty name still counts as given.
            c.game.systemLanguage = value();
            c.systemLanguageGiven = true;
        } else if (a == "--date") {
            const std::string day = value();
            if (!CalendarDay::Parse(day)) throw std::runtime_error("--date needs a day as YYYY-MM-DD");
            c.game.date = day;
        } else if (a == "--playtest")
            c.game.playTestMode = true;
        else if (a == "--3d")
            c.game.enable3dMode = true;
        else if (a == "--test-level") {
            const std::string& v = value();
            c.game.testLevel = ParseInt(a, v);
        } else if (a == "--screenshot")
            c.screenshot = value();
        else if (a == "--frames") {
            const std::string& v = value();
            c.frames = ParseInt(a, v);
            // Zero passes, but it equals leaving the option out, so --headless with "--frames 0"
            // and no script is refused below.
            if (c.frames < 0) throw std::runtime_error("--frames cannot be negative");
        } else if (a == "--window") {
            const std::string& v = value();
            ParseSize(a, v, c.windowWidth, c.windowHeight);
        } else if (a == "--display") {
            const std::string& v = value();
            ParseSize(a, v, c.displayWidth, c.displayHeight);
        } else
            throw std::runtime_error("unknown option '" + a + "'");
    }
    // Checked after the loop, so the options may come in either order. Help and version need no
    // script, as Start ends the program before a run.
    if (c.headless && c.script.empty() && c.frames == 0 && !c.help && !c.version)
        throw std::runtime_error("--headless needs --script FILE or --frames N");
    return c;
}

std::optional<int> CommandLine::Start(int argc, char** argv, CommandLine& out) {
    try {
        // Assigned only when Parse returns, so a bad command line leaves `out` as the caller
        // passed it.
        out = Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "kingsway: " << e.what() << "\n" << Usage();
        return 2;
    }
    // Tested before the version: with both options given, only the usage is printed.
    if (out.help) {
        std::cout << Usage();
        return 0;
    }
    if (out.version) {
        std::cout << VersionLine() << "\n";
        return 0;
    }
    return std::nullopt;
}
