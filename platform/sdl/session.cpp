#include "platform/sdl/session.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace sortie::sdl {
namespace {
std::weak_ptr<Session> g_session;
}

std::shared_ptr<Session> Session::acquire(bool video, std::string* error) {
    auto s = g_session.lock();
    if (!s) {
        s.reset(new Session());
        if (SDL_Init(0) != 0) {
            if (error) *error = std::string("SDL_Init: ") + SDL_GetError();
            return nullptr;
        }
        s->img_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
        if (TTF_Init() != 0) {
            if (error) *error = std::string("TTF_Init: ") + TTF_GetError();
        } else {
            s->ttf_ = true;
        }
        g_session = s;
    }
    if (video && !s->video_) {
        // A touch screen's fingers arrive as finger events; the mouse copies
        // SDL would make of them would press touch 0 a second time.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            if (error) *error = std::string("SDL video: ") + SDL_GetError();
            return nullptr;
        }
        s->video_ = true;
    }
    return s;
}

Session::~Session() {
    close_audio();
    if (mix_) Mix_Quit();
    if (ttf_) TTF_Quit();
    if (img_) IMG_Quit();
    SDL_Quit();
}

bool Session::open_audio(int rate, std::string* error) {
    if (audio_open_) return true;
    if (!audio_sys_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = std::string("SDL audio: ") + SDL_GetError();
            return false;
        }
        audio_sys_ = true;
    }
    if (!mix_) {
        Mix_Init(MIX_INIT_OGG);  // wav needs no decoder; ogg is optional
        mix_ = true;
    }
    // 16-bit samples are fixed (the mixer never changes the format it was
    // asked for), so sounds can be made once in the device's own layout.
    if (Mix_OpenAudio(rate, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("Mix_OpenAudio: ") + Mix_GetError();
        return false;
    }
    audio_open_ = true;
    return true;
}

void Session::close_audio() {
    if (audio_open_) Mix_CloseAudio();
    audio_open_ = false;
    if (audio_sys_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_sys_ = false;
}

}  // namespace sortie::sdl
