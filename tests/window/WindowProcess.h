#pragma once
// What the real-window tests share: the game started as a child process, xdotool at hand,
// and a PNG screenshot read back for its colours.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace window_test {

inline bool HaveXdotool() {
    return std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

// Runs `command` through the shell in the background; returns its process id.
inline pid_t Start(const std::string& command) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits for it; its exit code, or -1 when it did not exit by itself.
inline int Finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A PNG as 24-bit RGB (no surface when it could not be read).
struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    // Pixels within `tolerance` of the colour (0..255 channels).
    int Count(int r, int g, int b, int tolerance) const {
        int n = 0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                const uint8_t* p = row + x * 3;
                if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                    std::abs(p[2] - b) <= tolerance)
                    ++n;
            }
        }
        return n;
    }
};

}  // namespace window_test
