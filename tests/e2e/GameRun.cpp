/*
 * Runs the game binary through the shell with a script in a throwaway folder, and turns its trace
 * and standard error into lines that tests can query. Play collects those lines once, and the
 * query methods rescan them on each call, comparing text with the first word removed.
 */
#include "GameRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Single quotes keep the shell from expanding anything; a quote inside closes the string, is
// escaped and reopens it, so k's becomes 'k'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string Unstamp(const std::string& line) {
    auto space = line.find(' ');
    return space == std::string::npos ? line : line.substr(space + 1);
}

}  // namespace

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running side by side, the counter separates objects
    // within one process.
    path = (fs::temp_directory_path() /
            ("kingsway-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
               .string();
    fs::remove_all(path);
    fs::create_directories(path);
}

TempDir::~TempDir() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(path, ec);
}

GameRun GameRun::Play(const std::string& script, const std::vector<std::string>& args) {
    TempDir dir;
    const std::string scriptPath = dir.path + "/run.script";
    const std::string tracePath = dir.path + "/trace.txt";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the command starts.
    std::ofstream(scriptPath) << script;
    std::string command = Quote(KINGSWAY_BINARY) + " --headless --script " + Quote(scriptPath) +
                          " --trace " + Quote(tracePath) + " --assets " +
                          Quote(std::string(KINGSWAY_SOURCE_DIR) + "/assets");
    for (const auto& a : args) command += " " + Quote(a);
    command += " 2>" + Quote(dir.path + "/stderr.txt");
    GameRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    std::ifstream err(dir.path + "/stderr.txt");
    // The prefix stands where a time stamp would, so Unstamp drops it and Kinds and Has match the
    // message itself.
    for (std::string line; std::getline(err, line);) run.lines.push_back("stderr " + line);
    return run;
}

std::vector<std::string> GameRun::Kinds(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string u = Unstamp(line);
        if (u == kind || u.rfind(kind + " ", 0) == 0) out.push_back(u);
    }
    return out;
}

std::vector<std::string> GameRun::Unstamped() const {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(Unstamp(line));
    return out;
}

double GameRun::TimeOf(const std::string& text, int skip) const {
    for (const auto& line : lines) {
        // skip is tested last, so only matching stamped lines use it up: skip 1 gives the second
        // match.
        if (Unstamp(line).rfind(text, 0) == 0 && line.rfind("t=", 0) == 0 && skip-- == 0)
            return std::stod(line.substr(2, line.find(' ') - 2));
    }
    return -1;
}

bool GameRun::InOrder(const std::vector<std::string>& expected) const {
    size_t next = 0;
    // One line satisfies at most one entry, so a text listed twice must appear twice.
    for (const auto& line : lines)
        if (next < expected.size() && Unstamp(line) == expected[next]) ++next;
    return next == expected.size();
}

bool GameRun::Has(const std::string& line) const {
    return InOrder({line});
}

std::string GameRun::Dump() const {
    std::ostringstream out;
    out << "exit " << exitCode << "\n";
    for (const auto& line : lines) out << line << "\n";
    return out.str();
}

std::string CaptureOutput(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    return out;
}
