// The start-up floor: the least a program can do to show what the game's start panel shows
// first. It opens the same window the same way (SDL's software renderer straight onto the
// window surface), draws one picture and one line of Chinese text with the game's font, presents
// the frame and quits. scripts/measure-startup times it next to the game and prints the ratios.
//
//   build/bin/floor [--root RESOURCES]     prints "first frame presented" once the frame is up
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kPicture = "UI/gameTitleTC.png";  // the start panel's title picture
constexpr const char* kText = "开始游戏";                // one line of the start panel

int fail(const char* what, const char* why) {
    std::fprintf(stderr, "floor: %s: %s\n", what, why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = TRICKDOOR_RESOURCES_DIR;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--root") == 0) root = argv[i + 1];

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL_Init", SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("Trick Door", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) return fail("SDL_CreateWindow", SDL_GetError());
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return fail("SDL_CreateRenderer", SDL_GetError());

    SDL_Surface* picture = IMG_Load((root + "/" + kPicture).c_str());
    if (!picture) return fail(kPicture, IMG_GetError());
    SDL_Texture* pictureTexture = SDL_CreateTextureFromSurface(renderer, picture);

    if (TTF_Init() != 0) return fail("TTF_Init", TTF_GetError());
    TTF_Font* font = TTF_OpenFont(kFont, 48);
    if (!font) return fail(kFont, TTF_GetError());
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, kText, SDL_Color{255, 255, 255, 255});
    if (!text) return fail("TTF_RenderUTF8_Blended", TTF_GetError());
    SDL_Texture* textTexture = SDL_CreateTextureFromSurface(renderer, text);

    SDL_SetRenderDrawColor(renderer, 40, 44, 52, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect at{(kWidth - picture->w) / 2, kHeight / 4, picture->w, picture->h};
    SDL_RenderCopy(renderer, pictureTexture, nullptr, &at);
    const SDL_Rect line{(kWidth - text->w) / 2, kHeight * 2 / 3, text->w, text->h};
    SDL_RenderCopy(renderer, textTexture, nullptr, &line);
    SDL_RenderPresent(renderer);
    std::fputs("first frame presented\n", stdout);
    std::fflush(stdout);

    SDL_DestroyTexture(textTexture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyTexture(pictureTexture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
