#pragma once

// Pieces both ways of running the game share: reading a script, pointing a service's
// Instance at an object for the length of a run, and the script runner's view of the scene.

#include <stdexcept>
#include <string>

#include "app/GameScene.h"
#include "app/ScriptRunner.h"

// A --script that names anything but a readable regular file of at most 1 MB: a usage
// error, so the run ends with exit code 2 before the game starts.
struct ScriptFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
constexpr int kUsageExitCode = 2;

// The whole file; throws ScriptFileError naming it when it cannot be read.
std::string ReadScriptFile(const std::string& path);

// Sets a service's Instance for as long as it lives.
template <class T>
class InstanceScope {
public:
    InstanceScope(T*& slot, T* value) : slot_(slot) { slot_ = value; }
    ~InstanceScope() { slot_ = nullptr; }
    InstanceScope(const InstanceScope&) = delete;
    InstanceScope& operator=(const InstanceScope&) = delete;

private:
    T*& slot_;
};

// Keeps this run's whole debug log in <folder>/kingsway.log (the folder is created if
// missing); a warning when it cannot.
void OpenLogFile(const std::string& folder);

// What the script runner needs from the game: squares and controls on screen, sliders.
ScriptRunner::Hooks HooksFor(GameScene& world);
