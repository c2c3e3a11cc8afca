#pragma once

#include <string>

// The folder where this user's settings live (created if missing), as the platform keeps
// it: ~/.local/share/Quillmoor/Kingsway/ on Linux. Empty when the platform cannot say.
std::string SettingsFolder();

// The folder of the running executable, with a trailing separator; empty when the
// platform cannot say.
std::string ExecutableFolder();
