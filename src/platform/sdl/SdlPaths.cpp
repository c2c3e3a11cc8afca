/*
 * Both functions copy the path SDL allocates into a std::string and free the original, turning a
 * null into an empty string.
 */
#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

std::string SettingsFolder() {
    char* path = SDL_GetPrefPath("Quillmoor", "Kingsway");
    if (path == nullptr) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

std::string ExecutableFolder() {
    char* path = SDL_GetBasePath();
    if (path == nullptr) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}
