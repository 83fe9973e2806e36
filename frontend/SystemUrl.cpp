/*
 * Passes an address to SDL's opener and writes failure only when refused.
 */
#include "frontend/SystemUrl.h"

#include <SDL.h>

namespace Frontend {

bool OpenUrlWithSystem(const std::string& url, std::string& failure) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    failure = SDL_GetError();
    return false;
}

}  // namespace Frontend
