// The anchor of bench/window_bench.sh: the least a window that shows a picture does. A
// 405 x 720 window with SDL's renderer, one static picture drawn into a texture once, and a
// loop that takes the window's events and presents that picture each frame (16.7 ms), as a
// simple SDL program does. Prints "First frame shown" when the first present is done.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 405, 720, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    // A gradient, so the picture is not a single colour a driver could fill for free.
    std::vector<Uint32> pixels(405 * 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 405; ++x) pixels[y * 405 + x] = 0xff000000u | (static_cast<Uint32>(x * 255 / 405) << 16) | (y * 255 / 720);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 405, 720);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), 405 * 4);
    const Uint64 start = SDL_GetTicks64();
    bool first = true;
    while (SDL_GetTicks64() - start < static_cast<Uint64>(seconds * 1000)) {
        const Uint64 frameStart = SDL_GetTicks64();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (first) {
            first = false;
            std::printf("First frame shown\n");
            std::fflush(stdout);
        }
        const Uint64 spent = SDL_GetTicks64() - frameStart;
        if (spent < 17) SDL_Delay(static_cast<Uint32>(17 - spent));
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
