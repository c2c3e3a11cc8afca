// The smallest program of our kind, to measure the game against: an SDL2 window with an
// OpenGL 3.3 core context, the audio mixer open, and one textured quad of text drawn per
// frame. It loads the same libraries as the game and nothing else.
//
//   bare [--frames N] [--rest] [--assets DIR] [--window WxH]
// draws N frames back to back (default 1) in a window of W x H (default 1280 x 720) and
// exits, or with --rest then waits for events until the window is closed (to read its
// memory at rest). With
// KINGSWAY_FRAME_STATS set it writes the same lines the game does: when its first frame
// is on screen, how many frames it presented, and the processor time from the first
// frame on screen to the last.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
void main() { vUv = aUv; gl_Position = vec4(aPos, 0.0, 1.0); }
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uText;
out vec4 fragColor;
void main() { fragColor = texture(uText, vUv); }
)";

GLuint Shader(GLenum type, const char* text) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

long long RealNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 1;
    bool rest = false;
    std::string assets = "assets";
    int width = 1280, height = 720;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--rest"))
            rest = true;
        else if (!std::strcmp(argv[i], "--assets") && i + 1 < argc)
            assets = argv[++i];
        else if (!std::strcmp(argv[i], "--window") && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
                return 2;
        }
    }
    const bool stats = std::getenv("KINGSWAY_FRAME_STATS") != nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    IMG_Init(0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_SetSwapInterval(0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);

    TTF_Font* font = TTF_OpenFont((assets + "/fonts/DejaVuSans.ttf").c_str(), 48);
    if (!font) return 1;
    SDL_Surface* text =
        TTF_RenderUTF8_Blended(font, "Kingsway \u2654", SDL_Color{250, 238, 210, 255});
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ABGR8888, 0);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    const float hw = static_cast<float>(rgba->w) / static_cast<float>(width),
                hh = static_cast<float>(rgba->h) / static_cast<float>(height);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(text);

    GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    const float quad[] = {-hw, -hh, 0, 1, hw, -hh, 1, 1, hw,  hh, 1, 0,
                          -hw, -hh, 0, 1, hw, hh,  1, 0, -hw, hh, 0, 0};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);

    int presented = 0;
    std::clock_t firstShownCpu = 0, lastShownCpu = 0;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        // A fading colour, like the game's intro, so every frame differs.
        const float fade = static_cast<float>(i % 60) / 60.0f;
        glClearColor(0.1f + 0.5f * fade, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(window);
        if (presented++ == 0 && stats) {
            std::fprintf(stderr, "first-frame %lld\n", RealNanoseconds());
            firstShownCpu = std::clock();
        }
        lastShownCpu = std::clock();
    }
    if (stats)
        std::fprintf(stderr, "frames stepped=%d drawn=%d presented=%d shown-cpu-ms=%.3f\n",
                     frames, frames, presented,
                     1000.0 * static_cast<double>(lastShownCpu - firstShownCpu) / CLOCKS_PER_SEC);
    if (rest) {
        SDL_Event e;
        while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
        }
    }
    glDeleteProgram(program);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteTextures(1, &texture);
    TTF_CloseFont(font);
    Mix_CloseAudio();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
