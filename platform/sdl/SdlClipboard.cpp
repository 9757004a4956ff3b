#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace cf {

std::string SdlClipboard::text() {
    char* t = SDL_GetClipboardText();  // an empty string when there is none; never null on success
    if (!t) return {};
    std::string out = t;
    SDL_free(t);
    return out;
}

bool SdlClipboard::setText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::info(std::string("clipboard: ") + SDL_GetError());
    return false;
}

}  // namespace cf
