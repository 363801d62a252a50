// Built-in pictures the renderer makes itself: particle shapes and the soft
// glow of lights. White, so a colour tint gives any colour.
#pragma once

#include <SDL.h>

#include "engine/draw.hpp"

namespace sortie::sdl {

inline constexpr int kParticleSize = 64;
inline constexpr int kLightSize = 128;

// A new 64 x 64 RGBA surface (the caller frees it).
SDL_Surface* make_particle_surface(ParticleShape shape);
// A new radial gradient: opaque white at the centre, clear at the rim.
SDL_Surface* make_light_surface();

}  // namespace sortie::sdl
