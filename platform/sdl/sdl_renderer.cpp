#include "platform/sdl/sdl_renderer.hpp"

#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>

#include "platform/sdl/cover.hpp"
#include "platform/sdl/picture_bands.hpp"
#include "platform/sdl/shapes.hpp"
#include "platform/sdl/window_fit.hpp"

namespace sortie::sdl {
namespace fs = std::filesystem;

// What a picture's texture holds, as its user data: whether every pixel is
// opaque (drawn whole at full opacity it replaces what lies under it, so it
// needs no blend and nothing under it needs drawing), the bands that hold
// what it shows when much of it is see-through, and, for a picture whose
// every row is of one colour (a sky's gradient from top to bottom), those
// colours: drawn as shaded quads instead of sampled from its texture, it
// costs a driver on the CPU a fill instead of a filtered read for every
// pixel, and looks the same (smoothing between texel rows is the shading
// between them).
struct PictureShape {
    bool opaque = false;
    std::vector<PictureBand> bands;
    // Empty unless each row is one colour: the rows the shading runs
    // through (shade_knots), top to bottom, with their colours, and how
    // many rows the picture has.
    std::vector<std::pair<int, SDL_Color>> knots;
    int rows = 0;
    // A picture drawn into the room's smaller picture on a driver that
    // rasterises on the CPU keeps its texels (0xAARRGGBB, w x h), so the
    // bottom of that picture can be blended here (scaled_blend.hpp).
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
};

namespace {

constexpr std::size_t kTextCacheSize = 256;
constexpr double kDeg = std::numbers::pi / 180.0;

SDL_Color sdl_color(Color c, double alpha) {
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
}

SDL_BlendMode sdl_blend(Blend b) { return b == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char ch : text) {
        if (ch == '\n') out.emplace_back();
        else out.back() += ch;
    }
    return out;
}

// UTF-8 characters of a line, each as its own string.
std::vector<std::string> utf8_chars(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

char32_t code_point(const std::string& ch) {
    const auto b = static_cast<unsigned char>(ch[0]);
    const std::size_t n = ch.size();
    char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(ch[k]) & 0x3F);
    return c;
}

// OpenGL drivers that rasterise on the CPU, by the renderer name they give.
bool software_gl_name(const char* name) {
    if (!name) return false;
    const std::string n = name;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

bool same_piece(const DrawCmd& a, const DrawCmd& b);
bool same_view(const ViewFrame& a, const ViewFrame& b);

const PictureShape* picture_shape(SDL_Texture* tex) {
    return tex ? static_cast<const PictureShape*>(SDL_GetTextureUserData(tex)) : nullptr;
}

bool opaque_texture(SDL_Texture* tex) {
    const PictureShape* s = picture_shape(tex);
    return s && s->opaque;
}

// Pixels of `part` inside `clip`.
double clipped_area(const SDL_Rect& part, const SDL_Rect& clip) {
    return std::max(0, std::min(part.x + part.w, clip.x + clip.w) - std::max(part.x, clip.x)) *
           static_cast<double>(std::max(0, std::min(part.y + part.h, clip.y + clip.h) - std::max(part.y, clip.y)));
}

// About how many pixels of `clip` a picture of `area` pixels turned about
// (cx, cy) covers, none of its corners further than `reach` from there;
// below zero when it lies outside the clip altogether.
double turned_cover(double cx, double cy, double reach, double area, const SDL_Rect& clip) {
    if (cx + reach < clip.x || cx - reach > clip.x + clip.w || cy + reach < clip.y || cy - reach > clip.y + clip.h)
        return -1;
    const double cw = std::min<double>(cx + reach, clip.x + clip.w) - std::max<double>(cx - reach, clip.x);
    const double ch = std::min<double>(cy + reach, clip.y + clip.h) - std::max<double>(cy - reach, clip.y);
    return std::min(area, cw * ch);
}

// Narrower pictures are not worth shading row by row.
constexpr int kMinShadedWidth = 64;

void keep_pixels(SDL_Surface* surf, PictureShape& shape) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    if (SDL_LockSurface(argb) == 0) {
        shape.w = argb->w, shape.h = argb->h;
        shape.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(shape.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w),
                        static_cast<const Uint8*>(argb->pixels) + y * argb->pitch,
                        static_cast<std::size_t>(argb->w) * 4);
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
}

// Null when the picture is neither opaque nor worth drawing in bands or rows
// nor keeps its texels (`keep`: a picture drawn into the room's smaller
// picture, which the CPU may blend).
PictureShape* shape_of(SDL_Surface* surf, bool keep) {
    auto shape = std::make_unique<PictureShape>();
    if (keep) keep_pixels(surf, *shape);
    if (!surf->format->Amask) {
        shape->opaque = true;
        return shape.release();
    }
    if (surf->format->BytesPerPixel != 4 || SDL_LockSurface(surf) != 0)
        return shape->pixels.empty() ? nullptr : shape.release();
    const Uint32 mask = surf->format->Amask;
    bool all = true, uniform = surf->w >= kMinShadedWidth;
    std::vector<std::pair<int, int>> rows(static_cast<std::size_t>(surf->h), {0, 0});
    std::vector<std::array<int, 4>> colours;
    for (int y = 0; y < surf->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) + y * surf->pitch);
        int first = surf->w, last = -1;
        for (int x = 0; x < surf->w; ++x) {
            const Uint32 a = row[x] & mask;
            if (a != mask) all = false;
            if (a != 0) first = std::min(first, x), last = x;
            if (row[x] != row[0]) uniform = false;
        }
        if (last >= 0) rows[static_cast<std::size_t>(y)] = {first, last + 1};
        if (uniform) {
            SDL_Color c;
            SDL_GetRGBA(row[0], surf->format, &c.r, &c.g, &c.b, &c.a);
            colours.push_back({c.r, c.g, c.b, c.a});
        }
    }
    SDL_UnlockSurface(surf);
    shape->opaque = all;
    if (uniform) {
        // Within a step of 8-bit colour: the texture's own smoothing rounds as much.
        for (int k : shade_knots(colours, 1.0)) {
            const auto& c = colours[static_cast<std::size_t>(k)];
            shape->knots.push_back({k, SDL_Color{static_cast<Uint8>(c[0]), static_cast<Uint8>(c[1]),
                                                 static_cast<Uint8>(c[2]), static_cast<Uint8>(c[3])}});
        }
        shape->rows = surf->h;
    } else if (!all) {
        shape->bands = picture_bands(rows, surf->w);
    }
    if (!shape->opaque && shape->bands.empty() && shape->knots.empty() && shape->pixels.empty()) return nullptr;
    return shape.release();
}

}  // namespace

// Source (room or GUI) coordinates to canvas pixels: an affine map, the
// scale along the picture's axes, the turn it adds, and the area it shows.
struct SdlRenderer::Xf {
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    double kx = 1, ky = 1;
    double turn = 0;  // degrees added to counter-clockwise angles
    double area_x = 0, area_y = 0, area_w = kGuiWidth, area_h = kGuiHeight;
    SDL_Rect clip{0, 0, 0, 0};
    SDL_FPoint map(double x, double y) const {
        return {static_cast<float>(a * x + b * y + c), static_cast<float>(d * x + e * y + f)};
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::open_window(std::shared_ptr<Session> session, const WindowOptions& o,
                                                      std::string* error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->session_ = std::move(session);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A window larger than the desktop's free area would hide the controls
    // along the bottom edge under a panel or off the screen.
    const bool fit = o.width <= 0 || o.height <= 0;
    SDL_Rect area{0, 0, 0, 0};
    if (fit && SDL_GetDisplayUsableBounds(0, &area) != 0) area = SDL_Rect{0, 0, 0, 0};
    WindowFit place = fit_window(area.x, area.y, area.w, area.h, Borders{});
    if (!fit) place = WindowFit{o.width, o.height, 0, 0};
    const int wx = fit && area.w > 0 ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int wy = fit && area.w > 0 ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    r->window_ = SDL_CreateWindow(o.title.c_str(), wx, wy, place.w, place.h, flags);
    if (!r->window_) {
        if (error) *error = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return nullptr;
    }
    // The decorations are known only once the window manager has framed the
    // window, which it does some time after the window is made: wait a
    // little for them, then take them off the free area and fit again. If
    // they come later still, the first seconds of frames fit once more.
    if (fit && area.w > 0 && !o.fullscreen) {
        r->fit_area_ = area;
        r->fit_frames_left_ = 3 * 30;
        const Uint32 until = SDL_GetTicks() + 400;
        while (!r->refit_to_borders() && SDL_GetTicks() < until) {
            SDL_PumpEvents();
            SDL_Delay(10);
        }
    }
    // Mesa's CPU rasteriser (llvmpipe) shares each frame out to a thread per
    // core, and their hand-offs cost more CPU in all than the drawing they
    // share: drawn on the game's own thread, a frame costs a quarter less
    // and the game stays on one core. A GPU's driver ignores it; a choice
    // made in the environment stays.
    setenv("LP_NUM_THREADS", "0", 0);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, rflags);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        if (error) *error = std::string("SDL_CreateRenderer: ") + SDL_GetError();
        return nullptr;
    }
    if (!r->init_renderer(error)) return nullptr;
    SDL_AddEventWatch(&SdlRenderer::watch_window, r.get());
    r->watching_ = true;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::open_headless(std::shared_ptr<Session> session, std::string* error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->session_ = std::move(session);
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kGuiWidth), static_cast<int>(kGuiHeight), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        if (error) *error = std::string("SDL_CreateRGBSurfaceWithFormat: ") + SDL_GetError();
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        if (error) *error = std::string("SDL_CreateSoftwareRenderer: ") + SDL_GetError();
        return nullptr;
    }
    return r->init_renderer(error) ? std::move(r) : nullptr;
}

bool SdlRenderer::init_renderer(std::string* /*error*/) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    soft_raster_ = software_ || gl_rasterises_in_software();
    premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // SDL's own software renderer takes no blending of its own making; it
    // draws the pieces of a soft layer straight into the smaller picture.
    soft_layers_work_ = !software_;
    cpu_bottom_ = soft_raster_ && !surface_;
    for (int s = 0; s <= static_cast<int>(ParticleShape::Snow); ++s) {
        SDL_Surface* surf = make_particle_surface(static_cast<ParticleShape>(s));
        PictureShape kept;
        if (surf && cpu_bottom_) keep_pixels(surf, kept);
        particle_pixels_.push_back(kept.w == kParticleSize && kept.h == kParticleSize ? std::move(kept.pixels)
                                                                                       : std::vector<std::uint32_t>{});
        SDL_Texture* t = surf ? SDL_CreateTextureFromSurface(renderer_, surf) : nullptr;
        if (surf) SDL_FreeSurface(surf);
        if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        particles_.push_back(t);
    }
    if (SDL_Surface* surf = make_light_surface()) {
        light_ = SDL_CreateTextureFromSurface(renderer_, surf);
        SDL_FreeSurface(surf);
        if (light_) SDL_SetTextureScaleMode(light_, SDL_ScaleModeLinear);
    }
    update_letterbox();
    raster_quality_ = raster_quality_for(scale_);
    update_canvas_size();
    return true;
}

SdlRenderer::~SdlRenderer() {
    if (watching_) SDL_DelEventWatch(&SdlRenderer::watch_window, this);
    release_textures();
    for (SDL_Texture* t : particles_)
        if (t) SDL_DestroyTexture(t);
    if (light_) SDL_DestroyTexture(light_);
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (world_canvas_) SDL_DestroyTexture(world_canvas_);
    for (SoftLayer& l : layers_)
        if (l.tex) SDL_DestroyTexture(l.tex);
    if (base_.tex) SDL_DestroyTexture(base_.tex);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlRenderer::release_pictures() {
    world_look_.valid = false;  // it was drawn with them
    for (SoftLayer& l : layers_) l.valid = false;
    base_.valid = false;
    pictures_.clear(destroy_picture);
}

void SdlRenderer::release_textures() {
    release_pictures();
    for (auto& [key, t] : text_cache_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    text_cache_.clear();
    text_lru_.clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    bad_fonts_.clear();
}

void SdlRenderer::attach(const AssetRegistry& assets) {
    release_textures();
    assets_ = &assets;
    metric_assets_ = &assets;
}

// ---- output geometry ------------------------------------------------------

bool SdlRenderer::gl_rasterises_in_software() const {
    SDL_RendererInfo info;
    if (!window_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return false;
    if (std::string(info.name).rfind("opengl", 0) != 0) return false;
    // The renderer made its context current; its driver names itself.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    return get && software_gl_name(reinterpret_cast<const char*>(get(GL_RENDERER)));
}

void SdlRenderer::update_letterbox() {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = static_cast<int>(kGuiWidth);
        oh = static_cast<int>(kGuiHeight);
    }
    Letterbox& lb = session_->letterbox;
    if (surface_) {
        scale_ = 1;
        lb = Letterbox{};
        return;
    }
    scale_ = std::min(ow / kGuiWidth, oh / kGuiHeight);
    lb.scale = scale_;
    lb.left = std::floor((ow - kGuiWidth * scale_) / 2);
    lb.top = std::floor((oh - kGuiHeight * scale_) / 2);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    lb.pixels_per_point_x = ww > 0 ? static_cast<double>(ow) / ww : 1;
    lb.pixels_per_point_y = wh > 0 ? static_cast<double>(oh) / wh : 1;
    lb.window_w = ww;
    lb.window_h = wh;
    // A window made larger or smaller (full screen, a resize) draws its
    // pictures at another size: they are rasterised again as they are used.
    const double q = raster_quality_for(scale_);
    if (std::abs(q - raster_quality_) > 0.05 * raster_quality_) {
        release_pictures();
        raster_quality_ = q;
    }
}

// Pictures are rasterised at the size the window shows them, so a picture
// drawn at its own size is copied texel for texel (sharp, and the cheapest
// fill); a resize of a few per cent keeps what is loaded. Beyond twice
// their size memory grows faster than anyone can see the difference.
double SdlRenderer::raster_quality_for(double scale) { return std::clamp(scale, 1.0, 2.0); }

void SdlRenderer::update_canvas_size() {
    canvas_w_ = std::max(1, static_cast<int>(std::lround(kGuiWidth * scale_)));
    canvas_h_ = std::max(1, static_cast<int>(std::lround(kGuiHeight * scale_)));
}

bool SdlRenderer::ensure_canvas() {
    update_canvas_size();
    if (surface_) return true;
    int w = 0, h = 0;
    if (canvas_ && SDL_QueryTexture(canvas_, nullptr, nullptr, &w, &h) == 0 && w == canvas_w_ && h == canvas_h_)
        return true;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, canvas_w_, canvas_h_);
    return canvas_ != nullptr;
}

bool SdlRenderer::refit_to_borders() {
    if (!window_ || fit_frames_left_ <= 0) return true;
    Borders b;
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) return false;
    if (!(b.top || b.left || b.bottom || b.right)) return false;
    fit_frames_left_ = 0;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return true;
    const WindowFit place = fit_window(fit_area_.x, fit_area_.y, fit_area_.w, fit_area_.h, b);
    SDL_SetWindowSize(window_, place.w, place.h);
    SDL_SetWindowPosition(window_, place.x, place.y);
    fit_at_ = fit_asked_ = {place.x, place.y};
    fit_check_in_ = 10;
    fit_tries_left_ = 16;
    fit_ticks_ = SDL_GetTicks();
    fit_seen_ = {-1 << 20, -1 << 20};
    return true;
}

void SdlRenderer::check_fit_position() {
    if (fit_check_in_ <= 0 || --fit_check_in_ > 0 || !window_) return;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (fit_tries_left_-- <= 0) return;
    fit_check_in_ = 8;  // the first few seconds: the manager may place the new window late
    // Only a position that has settled (the same at two checks) is judged:
    // a request takes the manager a while.
    const bool settled = x == fit_seen_.x && y == fit_seen_.y;
    fit_seen_ = {x, y};
    if (!settled || (x == fit_at_.x && y == fit_at_.y)) return;
    // Ask again by the amount it is off.
    fit_asked_ = {fit_asked_.x + fit_at_.x - x, fit_asked_.y + fit_at_.y - y};
    SDL_SetWindowPosition(window_, fit_asked_.x, fit_asked_.y);
    fit_seen_ = {-1 << 20, -1 << 20};
}

// A manager on a loaded machine may put the new window in a place of its
// own seconds after the fit, when the checks above have run out: a move in
// the first seconds that leaves the frame off the free area (its title bar
// above the top of the screen) has the place checked again. A window the
// player moves to anywhere on the screen stays there.
void SdlRenderer::fit_moved(int x, int y) {
    constexpr Uint32 kWatchMs = 20000;
    if (fit_ticks_ == 0 || SDL_GetTicks() - fit_ticks_ > kWatchMs || !window_) return;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
    Borders b;
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const SDL_Rect& a = fit_area_;
    const bool inside = x - b.left >= a.x && y - b.top >= a.y && x + w + b.right <= a.x + a.w &&
                        y + h + b.bottom <= a.y + a.h;
    if (inside) return;
    if (fit_check_in_ <= 0) fit_check_in_ = 2;
    fit_tries_left_ = std::max(fit_tries_left_, 4);
}

void SdlRenderer::set_fullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlRenderer::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

// ---- the frame -------------------------------------------------------------

void SdlRenderer::present(const Frame& frame) {
    // Nobody sees a surface: most headless frames are never looked at, and
    // rasterising them all would cost the run almost all of its time. The
    // frame is kept and drawn only when a screenshot or a pixel asks for it.
    pending_ = frame;
    have_frame_ = true;
    // The pictures of a room left behind go once the room after it shows.
    pictures_.begin_frame(frame.room);
    if (pictures_.trim(destroy_picture) > 0) give_back_memory();
    if (surface_) {
        pictures_.end_frame();
        has_pending_ = true;
        return;
    }
    if (fit_frames_left_ > 0 && !refit_to_borders()) --fit_frames_left_;
    check_fit_position();
    // A window draws straight into its back buffer, inside the letterbox: an
    // in-between picture of the whole layer would cost a clear and a copy of
    // every pixel each frame, which a software driver pays in full. The frame
    // is kept, so a screenshot can draw it again into a texture of its own.
    update_letterbox();
    update_canvas_size();
    // A frame that looks like the one the window shows (a menu or a base
    // at rest) leaves the window as it is: no pixel is drawn, nothing sent.
    if (window_shows(frame)) return pictures_.end_frame();
    ++rasterised_;
    canvas_holds_last_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Letterbox& lb = session_->letterbox;
    const SDL_Rect port{static_cast<int>(lb.left), static_cast<int>(lb.top), canvas_w_, canvas_h_};
    // The scene covers its port, so only the bars around it are cleared:
    // a clear of the whole window would pay for every pixel once more.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Bar bars[4];
    const int nbars = letterbox_bars(ow, oh, Bar{port.x, port.y, port.w, port.h}, bars);
    SDL_Rect fill[4];
    for (int i = 0; i < nbars; ++i) fill[i] = SDL_Rect{bars[i].x, bars[i].y, bars[i].w, bars[i].h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (nbars > 0) SDL_RenderFillRects(renderer_, fill, nbars);
    SDL_RenderSetViewport(renderer_, &port);
    draw_scene(frame);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
    pictures_.end_frame();
    shown_.valid = true;
    shown_.w = canvas_w_, shown_.h = canvas_h_;
    shown_.left = lb.left, shown_.top = lb.top;
    shown_.frame = frame;
}

bool SdlRenderer::window_shows(const Frame& frame) const {
    const Letterbox& lb = session_->letterbox;
    if (!shown_.valid || shown_.w != canvas_w_ || shown_.h != canvas_h_ || shown_.left != lb.left ||
        shown_.top != lb.top)
        return false;
    const Frame& was = shown_.frame;
    if (was.background != frame.background || was.draw_background != frame.draw_background ||
        was.views.size() != frame.views.size() || was.world.size() != frame.world.size() ||
        was.gui.size() != frame.gui.size())
        return false;
    for (std::size_t i = 0; i < frame.views.size(); ++i)
        if (!same_view(was.views[i], frame.views[i])) return false;
    for (std::size_t k = 0; k < frame.world.size(); ++k)
        if (!same_piece(was.world[k], frame.world[k])) return false;
    for (std::size_t k = 0; k < frame.gui.size(); ++k)
        if (!same_piece(was.gui[k], frame.gui[k])) return false;
    return true;
}

// The window system may lose what the window shows (uncovered, resized,
// shown again): the next frame is drawn whatever it looks like.
int SdlRenderer::watch_window(void* self, SDL_Event* e) {
    auto* r = static_cast<SdlRenderer*>(self);
    if (e->type == SDL_WINDOWEVENT && r->window_ && e->window.windowID == SDL_GetWindowID(r->window_)) {
        switch (e->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: r->shown_.valid = false; break;
            case SDL_WINDOWEVENT_MOVED:
                r->shown_.valid = false;
                r->fit_moved(e->window.data1, e->window.data2);
                break;
            default: break;
        }
    }
    return 1;
}

void SdlRenderer::rasterise_pending() {
    if (surface_) {
        if (!has_pending_) return;
        has_pending_ = false;
        ++rasterised_;
        update_letterbox();
        update_canvas_size();
        pictures_.resume_frame();
        draw_scene(pending_);
        SDL_RenderPresent(renderer_);  // on a surface this only runs the queued drawing
        pictures_.end_frame();
        return;
    }
    // The window's last frame, drawn again off screen for reading back.
    if (canvas_holds_last_ || !have_frame_ || !ensure_canvas()) return;
    SDL_SetRenderTarget(renderer_, canvas_);
    pictures_.resume_frame();
    draw_scene(pending_);
    pictures_.end_frame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    canvas_holds_last_ = true;
}

// The whole 900 x 505 layer into the current target, whose origin is the
// layer's top-left corner and which is canvas_w_ x canvas_h_ pixels.
void SdlRenderer::draw_scene(const Frame& frame) {
    stats_ = DrawStats{};
    const SDL_Rect all{0, 0, canvas_w_, canvas_h_};
    std::vector<ViewFrame> views = frame.views;
    if (views.empty()) views.push_back(ViewFrame{});
    const double ws = world_scale();
    if (ws < scale_ && ensure_world_canvas(ws)) {
        // The room's wide layers into a smaller picture of their own, scaled
        // once into the frame; the pieces drawn over them that nothing
        // later in the room covers are drawn after it at the window's own
        // resolution, so outlines and words stay sharp, and the GUI layer
        // (the HUD, its numbers and buttons) too.
        split_world(frame.world, views);
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_Rect port{0, 0, 0, 0};
        SDL_RenderGetViewport(renderer_, &port);
        const bool based = update_base(frame, views, ws);
        if (update_soft_layers(frame, views, ws) || based) {
            SDL_SetRenderTarget(renderer_, target);
            if (!target) SDL_RenderSetViewport(renderer_, &port);
        }
        if (!same_world_look(frame, views, ws)) {
            SDL_SetRenderTarget(renderer_, world_canvas_);
            drawing_quality_ = raster_quality_for(ws);
            draw_world(frame, views, ws, world_w_, world_h_, 0);
            drawing_quality_ = 0;
            SDL_SetRenderTarget(renderer_, target);
            if (!target) SDL_RenderSetViewport(renderer_, &port);
            std::swap(world_look_, next_look_);
            world_look_.valid = true;
            ++world_redraws_;
        }
        set_clip(all);
        SDL_RenderCopy(renderer_, world_canvas_, nullptr, &all);
        count_fill(static_cast<double>(canvas_w_) * canvas_h_);
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (!shows(views[i])) continue;
            const Xf xf = view_xf(views[i], scale_);
            set_clip(xf.clip);
            play(frame.world, xf, &sharp_[i], 1);
        }
    } else {
        draw_world(frame, views, scale_, canvas_w_, canvas_h_, -1);
    }

    Xf gui;
    gui.a = gui.e = gui.kx = gui.ky = scale_;
    gui.clip = all;
    set_clip(all);
    play(frame.gui, gui);
    last_stats_ = stats_;
    // A room's first frames load what it needs; once the frame before has
    // drawn without them, the pictures of the room left behind can go.
    pictures_.trim(destroy_picture);
}

namespace {

// Two numbers that draw the same: a thousandth of a pixel or of full opacity
// changes no pixel of the picture.
bool near(double a, double b) { return std::abs(a - b) <= 1e-3 * std::max(1.0, std::abs(a)); }

bool same_piece(const SpriteCmd& a, const SpriteCmd& b) {
    return a.sprite == b.sprite && a.frame == b.frame && near(a.x, b.x) && near(a.y, b.y) && near(a.xscale, b.xscale) &&
           near(a.yscale, b.yscale) && near(a.angle, b.angle) && a.color == b.color && near(a.alpha, b.alpha);
}
bool same_piece(const SpritePartCmd& a, const SpritePartCmd& b) {
    return a.sprite == b.sprite && a.frame == b.frame && near(a.left, b.left) && near(a.top, b.top) &&
           near(a.width, b.width) && near(a.height, b.height) && near(a.x, b.x) && near(a.y, b.y) &&
           near(a.xscale, b.xscale) && near(a.yscale, b.yscale) && a.color == b.color && near(a.alpha, b.alpha);
}
bool same_piece(const TiledCmd& a, const TiledCmd& b) {
    return a.sprite == b.sprite && a.frame == b.frame && near(a.x, b.x) && near(a.y, b.y) && near(a.xscale, b.xscale) &&
           near(a.yscale, b.yscale) && a.htile == b.htile && a.vtile == b.vtile && a.color == b.color &&
           near(a.alpha, b.alpha);
}
bool same_piece(const TextCmd& a, const TextCmd& b) {
    return a.font == b.font && a.text == b.text && near(a.x, b.x) && near(a.y, b.y) && a.halign == b.halign &&
           a.valign == b.valign && a.color == b.color && near(a.alpha, b.alpha) && near(a.xscale, b.xscale) &&
           near(a.yscale, b.yscale) && near(a.angle, b.angle) && near(a.wrap_width, b.wrap_width) &&
           near(a.line_sep, b.line_sep);
}
bool same_piece(const LineCmd& a, const LineCmd& b) {
    return near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2) && near(a.width, b.width) &&
           a.c1 == b.c1 && a.c2 == b.c2 && near(a.alpha, b.alpha);
}
bool same_piece(const RectCmd& a, const RectCmd& b) {
    return near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2) &&
           std::equal(std::begin(a.c), std::end(a.c), std::begin(b.c)) && near(a.alpha, b.alpha) &&
           a.outline == b.outline;
}
bool same_piece(const CircleCmd& a, const CircleCmd& b) {
    return near(a.x, b.x) && near(a.y, b.y) && near(a.r, b.r) && a.inner == b.inner && a.outer == b.outer &&
           near(a.alpha, b.alpha) && a.outline == b.outline;
}
bool same_piece(const TriangleCmd& a, const TriangleCmd& b) {
    return near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2) && near(a.x3, b.x3) &&
           near(a.y3, b.y3) && a.color == b.color && near(a.alpha, b.alpha) && a.outline == b.outline;
}
bool same_piece(const FlashCmd& a, const FlashCmd& b) { return a.color == b.color && near(a.alpha, b.alpha); }
bool same_piece(const LightCmd& a, const LightCmd& b) {
    return near(a.x, b.x) && near(a.y, b.y) && near(a.radius, b.radius) && a.color == b.color && near(a.alpha, b.alpha);
}
bool same_piece(const ParticleCmd& a, const ParticleCmd& b) {
    return a.shape == b.shape && near(a.x, b.x) && near(a.y, b.y) && near(a.xscale, b.xscale) &&
           near(a.yscale, b.yscale) && near(a.angle, b.angle) && a.color == b.color && near(a.alpha, b.alpha) &&
           a.additive == b.additive;
}
bool same_piece(const BlendCmd& a, const BlendCmd& b) { return a.mode == b.mode; }

bool same_piece(const DrawCmd& a, const DrawCmd& b) {
    if (a.index() != b.index()) return false;
    return std::visit(
        [&b](const auto& x) { return same_piece(x, std::get<std::decay_t<decltype(x)>>(b)); }, a);
}

}  // namespace

// A piece whose opacity rounds to no step of 8-bit colour (as every piece
// is drawn) changes no pixel, in either blending.
bool SdlRenderer::draws_nothing(const DrawCmd& cmd) {
    return std::visit(
        [](const auto& c) {
            if constexpr (requires { c.alpha; }) return sdl_color(colors::white, c.alpha).a == 0;
            else return false;
        },
        cmd);
}

namespace {

bool same_view(const ViewFrame& a, const ViewFrame& b) {
    return near(a.x, b.x) && near(a.y, b.y) && near(a.w, b.w) && near(a.h, b.h) && near(a.port_x, b.port_x) &&
           near(a.port_y, b.port_y) && near(a.port_w, b.port_w) && near(a.port_h, b.port_h) && near(a.angle, b.angle);
}

}  // namespace

// Whether the smaller picture already shows what this frame would draw into
// it; if not, what it is about to show is kept in next_look_.
bool SdlRenderer::same_world_look(const Frame& frame, const std::vector<ViewFrame>& views, double scale) {
    WorldLook& look = next_look_;
    look.background = frame.draw_background ? frame.background : colors::black;
    look.draw_background = frame.draw_background;
    look.scale = scale;
    look.views = views;
    look.pieces.resize(views.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
        DrawList& into = look.pieces[i];
        into.clear();
        if (!shows(views[i])) continue;
        for (std::size_t k = 0; k < frame.world.size(); ++k)
            if (sharp_[i][k] == 0 || std::holds_alternative<BlendCmd>(frame.world[k])) into.push_back(frame.world[k]);
    }
    // A soft layer kept as it was leaves the picture as it was, however
    // its pieces drifted within a pixel of it.
    look.layers.clear();
    for (std::size_t n = 0; n < runs_.size(); ++n) look.layers.push_back(layers_[n].drawn);
    const WorldLook& was = world_look_;
    if (!was.valid || was.background != look.background || was.draw_background != look.draw_background ||
        was.scale != look.scale || was.views.size() != look.views.size() || was.layers != look.layers)
        return false;
    for (std::size_t i = 0; i < look.views.size(); ++i) {
        if (shows(was.views[i]) != shows(look.views[i]) || !same_view(was.views[i], look.views[i])) return false;
        const DrawList& a = was.pieces[i];
        const DrawList& b = look.pieces[i];
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (!same_piece(a[k], b[k])) return false;
    }
    return true;
}

bool SdlRenderer::shows(const ViewFrame& v) { return v.w > 0 && v.h > 0 && v.port_w > 0 && v.port_h > 0; }

SdlRenderer::Xf SdlRenderer::view_xf(const ViewFrame& v, double scale) {
    Xf xf;
    // The camera turns by the view's angle, so the room appears turned
    // the other way (clockwise on screen for a positive angle).
    const double th = v.angle * kDeg, cs = std::cos(th), sn = std::sin(th);
    xf.kx = scale * v.port_w / v.w;
    xf.ky = scale * v.port_h / v.h;
    xf.a = xf.kx * cs, xf.b = -xf.kx * sn;
    xf.d = xf.ky * sn, xf.e = xf.ky * cs;
    const double cx = v.x + v.w / 2, cy = v.y + v.h / 2;
    xf.c = xf.kx * (-cs * cx + sn * cy + v.w / 2) + scale * v.port_x;
    xf.f = xf.ky * (-sn * cx - cs * cy + v.h / 2) + scale * v.port_y;
    xf.turn = -v.angle;
    // A turned view shows the corners of a larger square of the room.
    const double grow = v.angle == 0 ? 0 : std::hypot(v.w, v.h) / 2;
    xf.area_x = v.angle == 0 ? v.x : cx - grow, xf.area_w = v.angle == 0 ? v.w : 2 * grow;
    xf.area_y = v.angle == 0 ? v.y : cy - grow, xf.area_h = v.angle == 0 ? v.h : 2 * grow;
    xf.clip = {static_cast<int>(std::lround(v.port_x * scale)), static_cast<int>(std::lround(v.port_y * scale)),
               static_cast<int>(std::lround(v.port_w * scale)), static_cast<int>(std::lround(v.port_h * scale))};
    return xf;
}

// The background and the room's views, `scale` target pixels a GUI unit,
// into the current target of w x h pixels; with `pick` 0, only the pieces
// split_world left to the smaller picture. What an opaque cover hides (the
// background, the kept bottom, the views and pieces before it, the soft
// layers composited before it) is not drawn.
void SdlRenderer::draw_world(const Frame& frame, const std::vector<ViewFrame>& views, double scale, int w, int h,
                             int pick) {
    const SDL_Rect all{0, 0, w, h};
    set_clip(all);
    const Cover cover = find_cover(frame.world, views, scale, pick, w, h);
    std::size_t first_view = 0;
    while (first_view < views.size() && !shows(views[first_view])) ++first_view;
    const bool based = pick == 0 && base_end_ > 0 && base_.valid &&
                       (!cover.found || (cover.view == first_view && cover.index < base_end_));
    std::size_t cpu_end = 0;
    bool cpu = false;
    if (pick == 0 && cpu_bottom_ && first_view < views.size() && (based || !cover.found || cover.view == first_view)) {
        const Xf xf = view_xf(views[first_view], scale);
        set_clip(xf.clip);
        const std::size_t from = based ? base_end_ : cover.found ? cover.index : 0;
        cpu_end = draw_cpu_bottom(frame, xf, first_view, from, based);
        cpu = cpu_end != from;
    }
    if (cpu) {
        // The bottom is in, blended on the CPU over the kept bottom or the background.
    } else if (based) {
        SDL_RenderCopy(renderer_, base_.tex, nullptr, &all);
        count_fill(static_cast<double>(w) * h);
    } else if (!cover.found) {
        const Color bg = frame.draw_background ? frame.background : colors::black;
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &all);
        count_fill(static_cast<double>(w) * h);
    }
    for (std::size_t i = cover.found ? cover.view : 0; i < views.size(); ++i) {
        if (!shows(views[i])) continue;
        const Xf xf = view_xf(views[i], scale);
        set_clip(xf.clip);
        const std::vector<char>* p = pick < 0 ? nullptr : &sharp_[i];
        // The cover is drawn in normal blending, as each view starts; so
        // is the first piece after the kept bottom.
        Blend blend = Blend::Normal;
        std::size_t from = 0;
        if (cpu && i == first_view) from = cpu_end, blend = cpu_blend_;  // the driver goes on blending as the CPU was
        else if (based && i == first_view) from = base_end_;
        else if (cover.found && i == cover.view) from = cover.index;
        // Each soft run's layer goes in where its first piece would have
        // been drawn; its pieces are left out of the rest.
        for (std::size_t n = 0; pick == 0 && n < runs_.size(); ++n) {
            const SoftRun& run = runs_[n];
            if (run.view != i || !layers_[n].valid || run.begin < from) continue;
            play(frame.world, xf, p, static_cast<char>(pick), from, run.begin, &blend);
            from = run.begin;
            set_clip(xf.clip);
            SDL_RenderCopy(renderer_, layers_[n].tex, nullptr, &xf.clip);
            count_fill(static_cast<double>(xf.clip.w) * xf.clip.h);
        }
        play(frame.world, xf, p, static_cast<char>(pick), from, frame.world.size(), &blend);
    }
}

bool SdlRenderer::read_layer(std::size_t n, const Xf& xf) {
    if (layer_pixels_.size() < layers_.size()) {
        layer_pixels_.resize(layers_.size());
        layer_pixels_drawn_.resize(layers_.size(), -1);
    }
    const SoftLayer& l = layers_[n];
    if (layer_pixels_drawn_[n] == l.drawn) return true;
    // Read back once a drawing of the layer (every few frames, a quarter of
    // the smaller picture's pixels).
    if (!read_back(l.tex, l.w, l.h, layer_pixels_[n], xf.clip)) return false;
    layer_pixels_drawn_[n] = l.drawn;
    return true;
}

bool SdlRenderer::read_back(SDL_Texture* tex, int w, int h, std::vector<std::uint32_t>& out, const SDL_Rect& clip) {
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, tex);
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, was);
    set_clip(clip);
    return read;
}

std::size_t SdlRenderer::draw_cpu_bottom(const Frame& frame, const Xf& xf, std::size_t view, std::size_t from,
                                         bool based) {
    // Which pieces, and where: up to the first the CPU does not blend.
    cpu_pieces_.clear();
    cpu_blend_ = Blend::Normal;
    line_texels_.clear();
    const std::vector<char>& pick = sharp_[view];
    const SDL_Rect& clip = xf.clip;
    std::size_t end = from;
    double textured = 0;  // pixels the driver would have read from textures
    Blend blend = Blend::Normal;
    // One picture, as draw_texture places it (never mirrored here).
    auto add = [&](const std::uint32_t* px, int pw, int ph, const SDL_Rect* cut_of, SDL_Texture* tex, double w,
                   double h, double ox, double oy, double x, double y, double angle, SDL_Color col, bool light,
                   bool shaded) {
        CpuPiece p;
        p.px = px, p.w = pw, p.h = ph;
        p.mod[0] = col.r, p.mod[1] = col.g, p.mod[2] = col.b, p.mod[3] = col.a;
        p.how = light ? PixelBlend::Add : PixelBlend::Over;
        double covers = 0;
        // Turned clockwise on the target, as the driver would turn it.
        const double degrees = -(angle + xf.turn);
        if (degrees != 0 || !tex) {
            const SDL_FPoint at = xf.map(x, y);
            covers = turned_cover(at.x, at.y, std::hypot(std::max(ox, w - ox), std::max(oy, h - oy)), w * h, clip);
            if (covers < 0) {
                ++stats_.culled;
                return;
            }
            p.turned = true;
            p.quad = Turned{at.x - ox, at.y - oy, w, h, ox, oy, degrees};
        } else {
            SDL_Rect cut, part, full;
            bool culled = false;
            if (!place_unturned(tex, cut_of, x, y, w, h, ox, oy, 0, xf, cut, part, full, culled)) {
                if (culled) ++stats_.culled;
                return;
            }
            p.cut = cut, p.part = part;
            covers = clipped_area(part, clip);
        }
        cpu_pieces_.push_back(p);
        if (!shaded) textured += covers;  // a shaded one costs the driver little
    };
    for (std::size_t k = from; k < frame.world.size(); ++k) {
        const DrawCmd& cmd = frame.world[k];
        if (pick[k] == kLayered) {
            // A soft layer goes in where its run begins, its pieces left out.
            std::size_t n = 0;
            while (n < runs_.size() && !(runs_[n].view == view && runs_[n].begin == k)) ++n;
            if (n == runs_.size() || !layers_[n].valid || !read_layer(n, xf)) break;
            SoftLayer& l = layers_[n];
            CpuPiece p;
            p.layer = static_cast<int>(n), p.w = l.w, p.h = l.h;
            p.cut = SDL_Rect{0, 0, l.w, l.h}, p.part = clip;
            p.how = PixelBlend::Premultiplied;
            cpu_pieces_.push_back(p);
            textured += static_cast<double>(clip.w) * clip.h;
            end = runs_[n].end, cpu_blend_ = blend;
            k = end - 1;
            continue;
        }
        if (const auto* b = std::get_if<BlendCmd>(&cmd)) {
            blend = b->mode;
            end = k + 1, cpu_blend_ = blend;
            continue;
        }
        if (pick[k] != 0 || draws_nothing(cmd)) {  // drawn sharp later, or nowhere
            end = k + 1, cpu_blend_ = blend;
            continue;
        }
        if (const auto* c = std::get_if<SpriteCmd>(&cmd)) {
            if (c->xscale <= 0 || c->yscale <= 0) break;
            double turn = 0;
            const Texture* t = sprite_texture(c->sprite, c->frame, &turn);
            const PictureShape* shape = t ? picture_shape(t->tex) : nullptr;
            if (!shape || shape->pixels.empty()) break;
            end = k + 1, cpu_blend_ = blend;
            const SDL_Color col = sdl_color(c->color, c->alpha);
            if (col.a == 0) continue;
            const SpriteInfo* s = assets_->sprite(c->sprite);
            add(shape->pixels.data(), shape->w, shape->h, nullptr, t->tex, s->width * c->xscale * xf.kx,
                s->height * c->yscale * xf.ky, s->xorigin * c->xscale * xf.kx, s->yorigin * c->yscale * xf.ky, c->x,
                c->y, c->angle + turn, col, blend == Blend::Additive, !shape->knots.empty());
        } else if (const auto* c = std::get_if<ParticleCmd>(&cmd)) {
            const auto i = static_cast<std::size_t>(c->shape);
            if (c->xscale <= 0 || c->yscale <= 0 || i >= particle_pixels_.size() || particle_pixels_[i].empty()) break;
            end = k + 1, cpu_blend_ = blend;
            const SDL_Color col = sdl_color(c->color, c->alpha);
            if (col.a == 0) continue;
            const double w = kParticleSize * c->xscale * xf.kx, h = kParticleSize * c->yscale * xf.ky;
            add(particle_pixels_[i].data(), kParticleSize, kParticleSize, nullptr, particles_[i], w, h, w / 2, h / 2,
                c->x, c->y, c->angle, col, c->additive || blend == Blend::Additive, false);
        } else if (const auto* c = std::get_if<LineCmd>(&cmd)) {
            // A quad along the line, its colour shaded from end to end: a
            // picture of that shading, stretched along it.
            const double len = std::hypot(c->x2 - c->x1, c->y2 - c->y1);
            if (std::abs(xf.kx - xf.ky) > 1e-9 * xf.kx) break;  // a line the view stretches is no rectangle
            end = k + 1, cpu_blend_ = blend;
            if (len <= 0 || c->alpha <= 0) continue;
            const double width = std::max(c->width, 1.0 / xf.kx) * xf.kx;
            const SDL_FPoint a = xf.map(c->x1, c->y1), b = xf.map(c->x2, c->y2);
            const double along = std::hypot(b.x - a.x, b.y - a.y);
            if (along <= 0) continue;
            const std::size_t at = line_texels_.size();
            for (int i = 0; i < kLineTexels; ++i) {
                const double f = (i + 0.5) / kLineTexels;
                auto ch = [f](std::uint8_t u, std::uint8_t v) {
                    return static_cast<std::uint32_t>(std::lround(u + (v - u) * f));
                };
                line_texels_.push_back(0xFF000000u | ch(c->c1.r, c->c2.r) << 16 | ch(c->c1.g, c->c2.g) << 8 |
                                       ch(c->c1.b, c->c2.b));
            }
            const double degrees = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi;
            CpuPiece p;
            p.line = static_cast<int>(at), p.w = kLineTexels, p.h = 1;
            const SDL_Color col = sdl_color(colors::white, c->alpha);
            p.mod[3] = col.a;
            p.how = blend == Blend::Additive ? PixelBlend::Add : PixelBlend::Over;
            p.turned = true;
            p.quad = Turned{a.x, a.y - width / 2, along, width, 0, width / 2, degrees};
            cpu_pieces_.push_back(p);
        } else {
            break;
        }
    }
    // It pays where it saves more texture reads than the copy costs: over
    // the kept bottom (copied in anyway), any; else a picture's worth.
    const double all = static_cast<double>(world_w_) * world_h_;
    if (cpu_pieces_.empty() || textured <= 0 || (!based && textured < all)) return from;
    const std::size_t row = static_cast<std::size_t>(world_w_);
    if (based && base_pixels_made_ != base_.made) {
        // Read back once a drawing of the kept bottom.
        if (!read_back(base_.tex, world_w_, world_h_, base_pixels_, xf.clip)) return from;
        base_pixels_made_ = base_.made;
    }
    // The target is the smaller picture itself: its pixels are sent in
    // whole, so nothing is copied on the driver's side.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    int tw = 0, th = 0;
    if (!target || SDL_QueryTexture(target, nullptr, nullptr, &tw, &th) != 0 || tw != world_w_ || th != world_h_)
        return from;
    cpu_pixels_.resize(row * static_cast<std::size_t>(world_h_));
    const PixelView dst{cpu_pixels_.data(), world_w_, world_h_, world_w_};
    const Color bg = frame.draw_background ? frame.background : colors::black;
    const std::uint32_t fill = 0xFF000000u | static_cast<std::uint32_t>(bg.r) << 16 |
                               static_cast<std::uint32_t>(bg.g) << 8 | static_cast<std::uint32_t>(bg.b);
    for (int y = 0; y < world_h_; ++y) {
        std::uint32_t* out = dst.px + static_cast<std::ptrdiff_t>(y) * dst.pitch;
        if (based) std::memcpy(out, base_pixels_.data() + static_cast<std::size_t>(y) * row, row * 4);
        else std::fill(out, out + row, fill);
    }
    const PixelRect into{xf.clip.x, xf.clip.y, xf.clip.w, xf.clip.h};
    for (const CpuPiece& p : cpu_pieces_) {
        const std::uint32_t* px = p.line >= 0    ? line_texels_.data() + p.line
                                  : p.layer >= 0 ? layer_pixels_[static_cast<std::size_t>(p.layer)].data()
                                                 : p.px;
        const ConstPixelView src{px, p.w, p.h, p.w};
        if (p.turned) blend_turned(src, p.quad, into, p.mod, dst, p.how);
        else blend_scaled(src, {p.cut.x, p.cut.y, p.cut.w, p.cut.h}, {p.part.x, p.part.y, p.part.w, p.part.h}, into,
                          p.mod, dst, p.how);
    }
    if (SDL_UpdateTexture(target, nullptr, cpu_pixels_.data(), world_w_ * 4) != 0) return from;
    ++cpu_bottoms_;
    return end;
}

// Whether a piece paints every pixel it covers with opaque colour at full
// opacity, unturned, and where on the target it lands: an opaque picture
// (a room's stretched sky) or a filled rectangle.
bool SdlRenderer::opaque_box(const DrawCmd& cmd, const Xf& xf, Box& b) const {
    if (xf.turn != 0) return false;
    if (const auto* c = std::get_if<SpriteCmd>(&cmd)) {
        const SpriteInfo* s = assets_ ? assets_->sprite(c->sprite) : nullptr;
        if (!s || c->angle != 0 || s->frame_turn != 0 || sdl_color(c->color, c->alpha).a != 255) return false;
        const Texture* t = sprite_texture(c->sprite, c->frame, nullptr);
        if (!t || !opaque_texture(t->tex)) return false;
        const double pw = s->width * std::abs(c->xscale) * xf.kx, ph = s->height * std::abs(c->yscale) * xf.ky;
        const double ox = (c->xscale < 0 ? s->width - s->xorigin : s->xorigin) * std::abs(c->xscale) * xf.kx;
        const double oy = (c->yscale < 0 ? s->height - s->yorigin : s->yorigin) * std::abs(c->yscale) * xf.ky;
        const SDL_FPoint p = xf.map(c->x, c->y);
        b = {p.x - ox, p.y - oy, p.x - ox + pw, p.y - oy + ph};
        return true;
    }
    if (const auto* r = std::get_if<RectCmd>(&cmd)) {
        if (r->outline || sdl_color(colors::white, r->alpha).a != 255) return false;
        const SDL_FPoint a = xf.map(r->x1, r->y1), z = xf.map(r->x2, r->y2);
        b = {std::min(a.x, z.x), std::min(a.y, z.y), std::max(a.x, z.x), std::max(a.y, z.y)};
        return true;
    }
    return false;
}

// The last piece, in the last view that holds one, that hides everything
// drawn into the w x h target before it. A view that does not reach every
// edge of the target hides nothing of the views before it.
SdlRenderer::Cover SdlRenderer::find_cover(const DrawList& list, const std::vector<ViewFrame>& views, double scale,
                                           int pick, int w, int h) {
    Cover found;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (!shows(views[i])) continue;
        const Xf xf = view_xf(views[i], scale);
        if (xf.clip.x > 0 || xf.clip.y > 0 || xf.clip.x + xf.clip.w < w || xf.clip.y + xf.clip.h < h) continue;
        cover_pieces_.resize(list.size());
        for (std::size_t k = 0; k < list.size(); ++k) {
            CoverPiece& c = cover_pieces_[k];
            c = CoverPiece{};
            if (const auto* b = std::get_if<BlendCmd>(&list[k])) {
                c.blend_change = true;
                c.mode = b->mode;
                continue;
            }
            c.drawn = (pick < 0 || sharp_[i][k] == pick) && !draws_nothing(list[k]);
            Box box;
            if (!c.drawn || !opaque_box(list[k], xf, box)) continue;
            c.opaque = true;
            c.x0 = box.x0, c.y0 = box.y0, c.x1 = box.x1, c.y1 = box.y1;
        }
        if (const auto k = last_cover(cover_pieces_, w, h)) found = Cover{true, i, *k};
    }
    return found;
}

bool SdlRenderer::update_base(const Frame& frame, const std::vector<ViewFrame>& views, double ws) {
    base_end_ = 0;
    std::size_t i = 0;
    while (i < views.size() && !shows(views[i])) ++i;
    if (i == views.size()) return false;
    // The first view's pieces in the smaller picture, from the first up to a
    // change of blending or a soft layer, and where each lies.
    DrawList bottom;
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k < frame.world.size(); ++k) {
        const char v = sharp_[i][k];
        if (std::holds_alternative<BlendCmd>(frame.world[k]) || v == kLayered) break;
        if (v != 0) continue;  // drawn sharp, or nowhere
        bottom.push_back(frame.world[k]);
        at.push_back(k);
    }
    auto common = [&bottom](const DrawList& with) {
        std::size_t n = 0;
        while (n < bottom.size() && n < with.size() && same_piece(bottom[n], with[n])) ++n;
        return n;
    };
    // Pieces that stayed as they were since the frame before, in a view that
    // stayed too, are likely to stay on: those are kept.
    std::size_t steady = same_view(last_bottom_view_, views[i]) ? common(last_bottom_) : 0;
    last_bottom_ = bottom;
    last_bottom_view_ = views[i];
    const Color bg = frame.draw_background ? frame.background : colors::black;
    const bool fits = base_.valid && base_.w == world_w_ && base_.h == world_h_ && base_.scale == ws &&
                      base_.background == bg && same_view(base_.view, views[i]);
    const std::size_t kept = fits ? common(base_.pieces) : 0;
    if (fits && kept == base_.pieces.size() && kept >= steady && kept > 0) {
        base_end_ = at[kept - 1] + 1;
        return false;
    }
    // Worth a picture only if it holds a layer that covers much of the view.
    while (steady > 0 && !std::any_of(at.begin(), at.begin() + steady, [&](std::size_t k) { return wide_[i][k]; }))
        --steady;
    if (steady == 0) return false;
    if (!base_.tex || base_.w != world_w_ || base_.h != world_h_) {
        if (base_.tex) SDL_DestroyTexture(base_.tex);
        base_ = Base{};
        base_.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, world_w_, world_h_);
        if (!base_.tex) return false;
        SDL_SetTextureBlendMode(base_.tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(base_.tex, SDL_ScaleModeNearest);  // copied pixel for pixel
        base_.w = world_w_, base_.h = world_h_;
    }
    SDL_SetRenderTarget(renderer_, base_.tex);
    const SDL_Rect all{0, 0, world_w_, world_h_};
    set_clip(all);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &all);
    count_fill(static_cast<double>(world_w_) * world_h_);
    const Xf xf = view_xf(views[i], ws);
    set_clip(xf.clip);
    base_end_ = at[steady - 1] + 1;
    drawing_quality_ = raster_quality_for(ws);
    play(frame.world, xf, &sharp_[i], 0, 0, base_end_);
    drawing_quality_ = 0;
    base_.scale = ws;
    base_.background = bg;
    base_.view = views[i];
    base_.pieces.assign(bottom.begin(), bottom.begin() + static_cast<std::ptrdiff_t>(steady));
    base_.valid = true;
    ++base_.made;
    return true;
}

SdlRenderer::Xf SdlRenderer::soft_layer_xf(const ViewFrame& v, double ws) const {
    // The view's port at the layer's scale, moved to the layer's corner.
    Xf xf = view_xf(v, ws * kSoftLayerScale);
    xf.c -= xf.clip.x, xf.f -= xf.clip.y;
    xf.clip.x = xf.clip.y = 0;
    return xf;
}

bool SdlRenderer::update_soft_layers(const Frame& frame, const std::vector<ViewFrame>& views, double ws) {
    bool target_changed = false;
    layers_.resize(std::max(layers_.size(), runs_.size()));
    const double unit = 1 / (ws * kSoftLayerScale);  // GUI units a pixel of the layer
    for (std::size_t n = 0; n < runs_.size(); ++n) {
        const SoftRun& run = runs_[n];
        SoftLayer& layer = layers_[n];
        DrawList now;
        std::vector<ScreenBox> boxes;
        for (std::size_t k = run.begin; k < run.end; ++k) {
            if (sharp_[run.view][k] != kLayered) continue;
            now.push_back(frame.world[k]);
            boxes.push_back(whole_[run.view][k]);
        }
        const Xf xf = soft_layer_xf(views[run.view], ws);
        const int w = std::max(1, xf.clip.w), h = std::max(1, xf.clip.h);
        if (layer.valid && layer.scale == ws && layer.w == w && layer.h == h &&
            !soft_layer_moved(layer.pieces, layer.boxes, now, boxes, unit))
            continue;
        // Without a layer its pieces are drawn one by one, as any others.
        auto give_up = [&] {
            for (std::size_t k = run.begin; k < run.end; ++k)
                if (sharp_[run.view][k] == kLayered) sharp_[run.view][k] = 0;
        };
        if (!layer.tex || layer.w != w || layer.h != h) {
            if (layer.tex) SDL_DestroyTexture(layer.tex);
            layer = SoftLayer{};
            layer.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!layer.tex) {
                give_up();
                continue;
            }
            if (SDL_SetTextureBlendMode(layer.tex, premultiplied_) != 0) {
                soft_layers_work_ = false;  // and from the next frame on, no more runs
                SDL_DestroyTexture(layer.tex);
                layer.tex = nullptr;
                give_up();
                continue;
            }
            SDL_SetTextureScaleMode(layer.tex, SDL_ScaleModeLinear);
            layer.w = w, layer.h = h;
        }
        SDL_SetRenderTarget(renderer_, layer.tex);
        target_changed = true;
        const SDL_Rect all{0, 0, w, h};
        set_clip(all);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &all);
        count_fill(static_cast<double>(w) * h);
        Blend blend = Blend::Normal;
        drawing_quality_ = raster_quality_for(ws);
        play(frame.world, xf, &sharp_[run.view], kLayered, run.begin, run.end, &blend);
        drawing_quality_ = 0;
        layer.pieces = std::move(now);
        layer.boxes = std::move(boxes);
        SDL_SetTextureScaleMode(layer.tex, soft_layer_faint(layer.pieces) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        layer.scale = ws;
        layer.valid = true;
        layer.drawn = soft_layer_redraws_ + 1;  // never the same twice, whichever layer it is
        ++soft_layer_redraws_;
    }
    return target_changed;
}

// Where a piece can land, in GUI units, before the view's port cuts it:
// a little generous, never short. False for a piece that fills the view.
bool SdlRenderer::room_box(const DrawCmd& cmd, Box& b) const {
    auto around = [&b](double x, double y, double r) { b = {x - r, y - r, x + r, y + r}; };
    auto span = [&b](double x1, double y1, double x2, double y2) {
        b = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    };
    // A picture's box about its origin, turned if it turns.
    auto picture = [&](double w, double h, double xo, double yo, double x, double y, double xs, double ys,
                       bool turned) {
        const double l = -xo * xs, r = (w - xo) * xs, t = -yo * ys, bt = (h - yo) * ys;
        if (turned) around(x, y, std::hypot(std::max(std::abs(l), std::abs(r)), std::max(std::abs(t), std::abs(bt))));
        else span(x + l, y + t, x + r, y + bt);
    };
    return std::visit(
        [&](const auto& c) -> bool {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, SpriteCmd>) {
                const SpriteInfo* s = assets_ ? assets_->sprite(c.sprite) : nullptr;
                if (!s) return b = {}, true;
                picture(s->width, s->height, s->xorigin, s->yorigin, c.x, c.y, c.xscale, c.yscale,
                        c.angle != 0 || s->frame_turn != 0);
            } else if constexpr (std::is_same_v<T, SpritePartCmd>) {
                span(c.x, c.y, c.x + c.width * c.xscale, c.y + c.height * c.yscale);
            } else if constexpr (std::is_same_v<T, TextCmd>) {
                const auto lines = layout(c);
                if (lines.empty()) return b = {}, true;
                const double lh = c.line_sep >= 0 ? c.line_sep : line_height(c.font);
                double l = 0, r = 0;
                for (const auto& tl : lines) l = std::min(l, tl.x), r = std::max(r, tl.x + tl.w);
                const double t = lines.front().y, bt = lines.back().y + std::max(lh, line_height(c.font));
                // Glyphs may reach a little past their advance and line.
                const double m = line_height(c.font) / 2;
                picture(r - l + 2 * m, bt - t + 2 * m, -(l - m), -(t - m), c.x, c.y, c.xscale, c.yscale, c.angle != 0);
            } else if constexpr (std::is_same_v<T, LineCmd>) {
                span(c.x1, c.y1, c.x2, c.y2);
                const double w = c.width / 2 + 1;
                b = {b.x0 - w, b.y0 - w, b.x1 + w, b.y1 + w};
            } else if constexpr (std::is_same_v<T, RectCmd>) {
                span(c.x1, c.y1, c.x2, c.y2);
            } else if constexpr (std::is_same_v<T, CircleCmd>) {
                around(c.x, c.y, c.r);
            } else if constexpr (std::is_same_v<T, TriangleCmd>) {
                span(std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2), std::max(c.y1, c.y2));
                b = {std::min(b.x0, c.x3), std::min(b.y0, c.y3), std::max(b.x1, c.x3), std::max(b.y1, c.y3)};
            } else if constexpr (std::is_same_v<T, LightCmd>) {
                around(c.x, c.y, c.radius);
            } else if constexpr (std::is_same_v<T, ParticleCmd>) {
                around(c.x, c.y, kParticleSize / 2.0 * std::max(std::abs(c.xscale), std::abs(c.yscale)) * std::numbers::sqrt2);
            } else if constexpr (std::is_same_v<T, BlendCmd>) {
                b = {};
            } else {
                return false;  // tiled layers and washes fill the view
            }
            return true;
        },
        cmd);
}

// Which pieces of the room can be drawn sharp, after the smaller picture:
// those that no piece drawn later into that picture overlaps, so that
// drawing them later changes no pixel's order of blending, and that lie
// clear of the edges of the pieces drawn before into it (smoothed as it
// grows, such an edge would mix with what lies under the sharp piece and
// show a seam beside it). Wide layers (skies, tiled ridges, washes) and the
// soft pieces (particles, glows) stay in the smaller picture, where they
// cost a third; so do the pieces those rules then hold back.
void SdlRenderer::split_world(const DrawList& list, const std::vector<ViewFrame>& views) {
    constexpr double kWide = kGuiWidth * kGuiHeight / 3;  // GUI units a piece covers to count as a layer
    constexpr double kSoftSide = 128;  // GUI units across a soft piece may go into a soft layer from
    constexpr double kMargin = 2;  // the smaller picture's smoothing reaches about a GUI unit
    sharp_.resize(views.size());
    whole_.resize(views.size());
    wide_.resize(views.size());
    pieces_.clear();
    for (std::size_t i = 0; i < views.size(); ++i) {
        auto& sharp = sharp_[i];
        sharp.assign(list.size(), 0);
        whole_[i].assign(list.size(), ScreenBox{});
        wide_[i].assign(list.size(), 0);
        const ViewFrame& v = views[i];
        if (!shows(v)) continue;
        const Box port{v.port_x, v.port_y, v.port_x + v.port_w, v.port_y + v.port_h};
        const Xf xf = view_xf(v, 1);
        Blend blend = Blend::Normal;
        for (std::size_t k = 0; k < list.size(); ++k) {
            const DrawCmd& cmd = list[k];
            if (const auto* b = std::get_if<BlendCmd>(&cmd)) {
                blend = b->mode;
                continue;
            }
            Box rb;
            Box sb = port;
            const bool small = room_box(cmd, rb);
            if (draws_nothing(cmd)) {
                sharp[k] = kNowhere;
                ++stats_.culled;
                continue;
            }
            if (small) {
                if (rb.x1 <= rb.x0 && rb.y1 <= rb.y0) {
                    sharp[k] = kNowhere;  // draws nothing
                    ++stats_.culled;
                    continue;
                }
                // The room box's corners on screen, boxed again.
                sb = {1e300, 1e300, -1e300, -1e300};
                for (const auto& [x, y] : {std::pair{rb.x0, rb.y0}, {rb.x1, rb.y0}, {rb.x0, rb.y1}, {rb.x1, rb.y1}}) {
                    const SDL_FPoint p = xf.map(x, y);
                    sb = {std::min<double>(sb.x0, p.x), std::min<double>(sb.y0, p.y), std::max<double>(sb.x1, p.x),
                          std::max<double>(sb.y1, p.y)};
                }
                whole_[i][k] = {sb.x0, sb.y0, sb.x1, sb.y1};
                sb = {std::max(sb.x0 - kMargin, port.x0), std::max(sb.y0 - kMargin, port.y0),
                      std::min(sb.x1 + kMargin, port.x1), std::min(sb.y1 + kMargin, port.y1)};
                if (sb.x1 <= sb.x0 || sb.y1 <= sb.y0) {
                    sharp[k] = kNowhere;  // outside the view
                    ++stats_.culled;
                    continue;
                }
            }
            const bool soft = std::holds_alternative<ParticleCmd>(cmd) || std::holds_alternative<LightCmd>(cmd);
            const bool wide = (sb.x1 - sb.x0) * (sb.y1 - sb.y0) >= kWide;
            wide_[i][k] = wide;
            const bool lift = small && !soft && !wide;
            // Grown at least twice its picture's size, a soft particle loses
            // nothing at the layer's half resolution.
            const ScreenBox& whole = whole_[i][k];
            const bool grown = whole.x1 - whole.x0 >= kSoftSide && whole.y1 - whole.y0 >= kSoftSide;
            const double area = (sb.x1 - sb.x0) * (sb.y1 - sb.y0);
            pieces_.push_back(
                {sb, i, k, lift, small && grown && blend == Blend::Normal && soft_wide_piece(cmd), area});
        }
    }
    auto meets = [](const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; };
    auto holds = [](const Box& a, const Box& b) { return a.x0 <= b.x0 && a.y0 <= b.y0 && b.x1 <= a.x1 && b.y1 <= a.y1; };
    // Holding a piece back can hold back its neighbours: repeat until none changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t n = 0; n < pieces_.size(); ++n) {
            Piece& p = pieces_[n];
            if (!p.sharp) continue;
            for (std::size_t m = 0; m < pieces_.size() && p.sharp; ++m) {
                const Piece& o = pieces_[m];
                if (o.sharp || !meets(o.box, p.box)) continue;
                if (m > n || !holds(o.box, p.box)) p.sharp = false, changed = true;
            }
        }
    }
    for (const Piece& p : pieces_)
        if (p.sharp) sharp_[p.view][p.index] = 1;
    // Runs of soft wide pieces among those left to the smaller picture.
    runs_.clear();
    if (!soft_layers_work_) return;
    // A layer is composited over the whole view, so a run must cover at
    // least two thirds of it, summed over its pieces, to pay for that.
    constexpr double kRunCover = 2 * kWide;
    auto close = [this](std::size_t view, std::size_t first, std::size_t last, int count, double covers) {
        if (count < 2 || covers < kRunCover) return;
        runs_.push_back({view, first, last + 1});
        for (std::size_t k = first; k <= last; ++k)
            if (sharp_[view][k] == 0) sharp_[view][k] = kLayered;
    };
    std::size_t first = 0, last = 0;
    int count = 0;
    double covers = 0;
    std::size_t view = 0;
    for (const Piece& p : pieces_) {
        if (p.view != view) close(view, first, last, count, covers), count = 0, covers = 0, view = p.view;
        if (p.sharp) continue;  // drawn later, over the whole picture: it splits nothing
        if (!p.soft) {
            close(view, first, last, count, covers), count = 0, covers = 0;
            continue;
        }
        if (count++ == 0) first = p.index;
        last = p.index;
        covers += p.area;
    }
    close(view, first, last, count, covers);
}

double SdlRenderer::world_scale() const {
    return soft_raster_ && !surface_ ? std::min(scale_, kSoftRasterWorldScale) : scale_;
}

bool SdlRenderer::ensure_world_canvas(double ws) {
    const int w = std::max(1, static_cast<int>(std::lround(kGuiWidth * ws)));
    const int h = std::max(1, static_cast<int>(std::lround(kGuiHeight * ws)));
    if (world_canvas_ && w == world_w_ && h == world_h_) return true;
    if (world_canvas_) SDL_DestroyTexture(world_canvas_);
    world_look_.valid = false;
    world_canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!world_canvas_) return false;
    world_w_ = w, world_h_ = h;
    // Opaque (the background fills it first) and copied over whatever the
    // frame held, smoothed as it grows to the window's size.
    SDL_SetTextureBlendMode(world_canvas_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(world_canvas_, SDL_ScaleModeLinear);
    return true;
}

void SdlRenderer::play(const DrawList& list, const Xf& xf, const std::vector<char>* pick, char value,
                       std::size_t from, std::size_t to, Blend* blend_state) {
    Blend own = Blend::Normal;  // each list starts in normal blending
    Blend& blend = blend_state ? *blend_state : own;
    for (std::size_t k = from; k < std::min(to, list.size()); ++k) {
        const DrawCmd& cmd = list[k];
        if (pick && (*pick)[k] != value && !std::holds_alternative<BlendCmd>(cmd)) continue;
        if (draws_nothing(cmd)) {
            ++stats_.culled;
            continue;
        }
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, SpriteCmd>) draw_sprite(c, blend, xf);
                else if constexpr (std::is_same_v<T, SpritePartCmd>) draw_part(c, blend, xf);
                else if constexpr (std::is_same_v<T, TiledCmd>) draw_tiled(c, blend, xf);
                else if constexpr (std::is_same_v<T, TextCmd>) draw_text(c, blend, xf);
                else if constexpr (std::is_same_v<T, LineCmd>) quad_line(c.x1, c.y1, c.x2, c.y2, c.width, c.c1, c.c2, c.alpha, blend, xf);
                else if constexpr (std::is_same_v<T, RectCmd>) draw_rect(c, blend, xf);
                else if constexpr (std::is_same_v<T, CircleCmd>) draw_circle(c, blend, xf);
                else if constexpr (std::is_same_v<T, TriangleCmd>) draw_triangle(c, blend, xf);
                else if constexpr (std::is_same_v<T, FlashCmd>) draw_flash(c, blend, xf);
                else if constexpr (std::is_same_v<T, LightCmd>) draw_light(c, xf);
                else if constexpr (std::is_same_v<T, ParticleCmd>) draw_particle(c, blend, xf);
                else if constexpr (std::is_same_v<T, BlendCmd>) blend = c.mode;
            },
            cmd);
    }
}

void SdlRenderer::set_clip(const SDL_Rect& r) {
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = r;
}

void SdlRenderer::report_once(const std::string& what) const {
    if (reported_.insert(what).second) std::fprintf(stderr, "sortie: %s\n", what.c_str());
}

// ---- pictures --------------------------------------------------------------

const SdlRenderer::Texture& SdlRenderer::file_texture(const std::string& file) const {
    // A picture drawn into the room's smaller picture is rasterised at that
    // picture's scale, under its own name: sampled from one made for the
    // window, each pixel would read texels spread over nearly twice the
    // width, and a driver on the CPU pays for every one.
    const double quality = drawing_quality_ > 0 ? drawing_quality_ : raster_quality_;
    const bool own_size = std::abs(quality - raster_quality_) <= 0.05 * raster_quality_;
    const std::string key = own_size ? file : file + "@" + std::to_string(std::lround(quality * 100));
    if (const auto* e = pictures_.find(key)) return e->picture;
    const fs::path path = assets_->root() / "assets" / "sprites" / file;
    const SpriteInfo* size_of = nullptr;
    for (const auto& s : assets_->sprites()) {
        if (std::find(s.files.begin(), s.files.end(), file) != s.files.end()) {
            size_of = &s;
            break;
        }
    }
    SDL_Surface* surf = nullptr;
    if (path.extension() == ".svg" && size_of) {
        if (SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb")) {
            surf = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(std::lround(size_of->width * quality))),
                                       std::max(1, static_cast<int>(std::lround(size_of->height * quality))));
            SDL_RWclose(rw);
        }
    } else {
        surf = IMG_Load(path.string().c_str());
    }
    Texture t;
    if (surf) {
        t.tex = SDL_CreateTextureFromSurface(renderer_, surf);
        t.w = surf->w, t.h = surf->h;
        if (t.tex) SDL_SetTextureUserData(t.tex, shape_of(surf, cpu_bottom_ && drawing_quality_ > 0));
        SDL_FreeSurface(surf);
    }
    if (!t.tex) {
        // Kept as failed, so it is not tried again every frame.
        t.failed = true;
        report_once("cannot load picture " + path.string() + ": " + IMG_GetError());
        return pictures_.add(key, t, 0).picture;
    }
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    const PictureShape* shape = picture_shape(t.tex);
    const std::int64_t kept = shape ? std::int64_t{4} * static_cast<std::int64_t>(shape->pixels.size()) : 0;
    const Texture& held = pictures_.add(key, t, std::int64_t{4} * t.w * t.h + kept).picture;
    // Over the budget, the pictures no recent frame drew (rooms left behind)
    // go first; what the frame before this one drew stays.
    if (pictures_.bytes() > pictures_.budget()) pictures_.trim(destroy_picture, key);
    return held;
}

// The driver keeps a texture's pixels on the heap, and the heap keeps what
// is freed for the next allocation: a room's pictures let go would still
// count against the process until given back.
void SdlRenderer::give_back_memory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void SdlRenderer::destroy_picture(Texture& t) {
    if (t.tex) delete picture_shape(t.tex);
    if (t.tex) SDL_DestroyTexture(t.tex);
    t.tex = nullptr;
}

const SdlRenderer::Texture* SdlRenderer::sprite_texture(int sprite, int frame, double* turn) const {
    const SpriteInfo* s = assets_ ? assets_->sprite(sprite) : nullptr;
    if (!s || s->files.empty()) return nullptr;
    const int frames = std::max(1, s->frames);
    const int f = ((frame % frames) + frames) % frames;
    if (turn) *turn = f * s->frame_turn;
    const Texture& t = file_texture(s->files[std::min<std::size_t>(f, s->files.size() - 1)]);
    return t.tex ? &t : nullptr;
}

bool SdlRenderer::preload(const std::string& group) {
    if (!assets_) return false;
    bool ok = true;
    for (const auto& s : assets_->sprites()) {
        if (!group.empty() && std::find(s.groups.begin(), s.groups.end(), group) == s.groups.end()) continue;
        for (const auto& f : s.files) ok = file_texture(f).tex != nullptr && ok;
    }
    return ok;
}

// Where an unturned picture lands: its texels `cut` (counted from the
// mirrored edge where `flip` mirrors it) onto the target's pixels `part`,
// `full` being the texels it shows whole. False when none of it shows,
// `culled` when it lies outside the clip altogether.
bool SdlRenderer::place_unturned(SDL_Texture* tex, const SDL_Rect* src, double x, double y, double w, double h,
                                 double ox, double oy, int flip, const Xf& xf, SDL_Rect& cut, SDL_Rect& part,
                                 SDL_Rect& full, bool& culled) const {
    const SDL_Rect& clip = xf.clip;
    // An unturned picture is cut to the port before it is scaled: the
    // software renderer scales into a scratch surface the size of the whole
    // picture, and a room-wide sky would cost tens of megabytes a frame.
    full = SDL_Rect{0, 0, 0, 0};
    if (src) full = *src;
    else SDL_QueryTexture(tex, nullptr, nullptr, &full.w, &full.h);
    // Edges in double precision: a room thousands of pixels wide leaves a
    // float too few digits to place two neighbours' shared edge alike.
    const double left = xf.a * x + xf.b * y + xf.c - ox, top = xf.d * x + xf.e * y + xf.f - oy;
    const double l = std::max<double>(left, clip.x), t = std::max<double>(top, clip.y);
    const double r = std::min<double>(left + w, clip.x + clip.w), b = std::min<double>(top + h, clip.y + clip.h);
    if (r <= l || b <= t || full.w <= 0 || full.h <= 0) {
        culled = true;
        return false;
    }
    const double sx = full.w / w, sy = full.h / h;
    // Texels covering the visible part, counted from the picture's drawn left/top edge.
    int u0 = static_cast<int>(std::floor((l - left) * sx)), u1 = static_cast<int>(std::ceil((r - left) * sx));
    int v0 = static_cast<int>(std::floor((t - top) * sy)), v1 = static_cast<int>(std::ceil((b - top) * sy));
    u0 = std::clamp(u0, 0, full.w), u1 = std::clamp(u1, 0, full.w);
    v0 = std::clamp(v0, 0, full.h), v1 = std::clamp(v1, 0, full.h);
    if (u1 <= u0 || v1 <= v0) return false;
    // Each edge goes to its nearest pixel boundary, so pictures that meet in
    // the room meet on screen too: the software renderer cuts a fractional
    // rectangle's position and size down separately, which opens a
    // one-pixel gap between neighbours at most scales.
    const int px0 = static_cast<int>(std::lround(left + u0 / sx)), px1 = static_cast<int>(std::lround(left + u1 / sx));
    const int py0 = static_cast<int>(std::lround(top + v0 / sy)), py1 = static_cast<int>(std::lround(top + v1 / sy));
    if (px1 <= px0 || py1 <= py0) return false;
    part = SDL_Rect{px0, py0, px1 - px0, py1 - py0};
    // A mirrored picture shows its texels from the other edge.
    cut = SDL_Rect{(flip & SDL_FLIP_HORIZONTAL) ? full.x + full.w - u1 : full.x + u0,
                   (flip & SDL_FLIP_VERTICAL) ? full.y + full.h - v1 : full.y + v0, u1 - u0, v1 - v0};
    return true;
}

void SdlRenderer::draw_texture(SDL_Texture* tex, const SDL_Rect* src, double pic_w, double pic_h, double xo, double yo,
                               double x, double y, double xs, double ys, double angle, Color c, double alpha,
                               Blend blend, const Xf& xf) {
    if (!tex || alpha <= 0 || xs == 0 || ys == 0) return;
    const double w = pic_w * std::abs(xs) * xf.kx, h = pic_h * std::abs(ys) * xf.ky;
    // A negative scale mirrors the picture about its origin.
    const double ox = (xs < 0 ? pic_w - xo : xo) * std::abs(xs) * xf.kx;
    const double oy = (ys < 0 ? pic_h - yo : yo) * std::abs(ys) * xf.ky;
    const SDL_FPoint p = xf.map(x, y);
    const SDL_FRect dst{static_cast<float>(p.x - ox), static_cast<float>(p.y - oy), static_cast<float>(w),
                        static_cast<float>(h)};
    const SDL_FPoint centre{static_cast<float>(ox), static_cast<float>(oy)};
    const int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, sdl_color(c, alpha).a);
    SDL_SetTextureBlendMode(tex, sdl_blend(blend));
    // SDL turns clockwise; the game's angles run counter-clockwise.
    const double turn = -(angle + xf.turn);
    const SDL_Rect& clip = xf.clip;
    if (turn != 0) {
        // Off the port altogether: not worth a turned copy.
        const double covers = turned_cover(dst.x + ox, dst.y + oy, std::hypot(std::max(ox, w - ox), std::max(oy, h - oy)),
                                           static_cast<double>(dst.w) * dst.h, clip);
        if (covers < 0) {
            ++stats_.culled;
            return;
        }
        count_fill(covers);
        const PictureShape* shape = picture_shape(tex);
        if (!src && shape && !shape->bands.empty() && soft_raster_ && !software_)
            draw_turned_bands(tex, shape->bands, dst, centre, turn, flip, sdl_color(c, alpha));
        else
            SDL_RenderCopyExF(renderer_, tex, src, &dst, turn, &centre, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_Rect cut, part, full;
    bool culled = false;
    if (!place_unturned(tex, src, x, y, w, h, ox, oy, flip, xf, cut, part, full, culled)) {
        if (culled) ++stats_.culled;
        return;
    }
    count_fill(clipped_area(part, clip));
    const PictureShape* shape = picture_shape(tex);
    if (!src && shape && !shape->knots.empty() && !(flip & SDL_FLIP_VERTICAL) && soft_raster_ && !software_) {
        const bool whole = blend == Blend::Normal && shape->opaque && sdl_color(c, alpha).a == 255;
        draw_rows(*shape, cut, part, c, sdl_color(c, alpha).a, whole ? SDL_BLENDMODE_NONE : sdl_blend(blend));
        return;
    }
    if (flip == 0) {
        // A picture without a see-through pixel, at full opacity, replaces
        // what it covers: no blend, which a driver on the CPU pays for.
        if (blend == Blend::Normal && opaque_texture(tex) && sdl_color(c, alpha).a == 255)
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        if (!src && shape && !shape->bands.empty() && soft_raster_ && !software_)
            draw_bands(tex, shape->bands, full.w, full.h, cut, part, sdl_color(c, alpha));
        else
            SDL_RenderCopy(renderer_, tex, &cut, &part);
    } else {
        SDL_RenderCopyEx(renderer_, tex, &cut, &part, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

// The texels `cut` of a picture onto the pixels `part`, band by band: the
// same mapping as one copy of the whole, without the see-through texels
// around what it shows. Its colour and opacity go with the corners.
void SdlRenderer::draw_bands(SDL_Texture* tex, const std::vector<PictureBand>& bands, int tex_w, int tex_h,
                             const SDL_Rect& cut, const SDL_Rect& part, SDL_Color color) {
    const double kx = static_cast<double>(part.w) / cut.w, ky = static_cast<double>(part.h) / cut.h;
    auto x_of = [&](int u) { return static_cast<float>(part.x + (u - cut.x) * kx); };
    auto y_of = [&](int v) { return static_cast<float>(part.y + (v - cut.y) * ky); };
    band_vertices_.clear();
    band_indices_.clear();
    for (const PictureBand& b : bands) {
        const int u0 = std::max(b.u0, cut.x), u1 = std::min(b.u1, cut.x + cut.w);
        const int v0 = std::max(b.v0, cut.y), v1 = std::min(b.v1, cut.y + cut.h);
        if (u1 <= u0 || v1 <= v0) continue;
        const int n = static_cast<int>(band_vertices_.size());
        const float s0 = static_cast<float>(u0) / tex_w, s1 = static_cast<float>(u1) / tex_w;
        const float t0 = static_cast<float>(v0) / tex_h, t1 = static_cast<float>(v1) / tex_h;
        band_vertices_.push_back({{x_of(u0), y_of(v0)}, color, {s0, t0}});
        band_vertices_.push_back({{x_of(u1), y_of(v0)}, color, {s1, t0}});
        band_vertices_.push_back({{x_of(u1), y_of(v1)}, color, {s1, t1}});
        band_vertices_.push_back({{x_of(u0), y_of(v1)}, color, {s0, t1}});
        for (int k : {0, 1, 2, 0, 2, 3}) band_indices_.push_back(n + k);
    }
    if (band_vertices_.empty()) return;
    // The colour is the corners': the texture's own is left plain, so it is
    // not applied twice.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, band_vertices_.data(), static_cast<int>(band_vertices_.size()),
                       band_indices_.data(), static_cast<int>(band_indices_.size()));
}

// Texel rows `cut` of a picture of one colour a row onto the pixels `part`,
// shaded from row to row as smoothing would read them (held at the
// picture's edges), a quad from each kept row to the next.
void SdlRenderer::draw_rows(const PictureShape& shape, const SDL_Rect& cut, const SDL_Rect& part, Color mod,
                            Uint8 alpha, SDL_BlendMode mode) {
    const auto& knots = shape.knots;
    const double ky = static_cast<double>(part.h) / cut.h;
    // The colour smoothing reads at texel row v (continuous, rows' middles at k + 0.5).
    auto at = [&](double v) {
        const double t = std::clamp(v - 0.5, 0.0, shape.rows - 1.0);
        std::size_t j = 1;
        while (j + 1 < knots.size() && knots[j].first < t) ++j;
        const auto& [ka, a] = knots[j - 1 < knots.size() ? j - 1 : 0];
        const auto& [kb, b] = knots[std::min(j, knots.size() - 1)];
        const double f = kb > ka ? std::clamp((t - ka) / (kb - ka), 0.0, 1.0) : 0;
        auto mix = [f](Uint8 x, Uint8 y, Uint8 m) { return static_cast<Uint8>(std::lround((x + (y - x) * f) * m / 255)); };
        return SDL_Color{mix(a.r, b.r, mod.r), mix(a.g, b.g, mod.g), mix(a.b, b.b, mod.b), mix(a.a, b.a, alpha)};
    };
    const float x0 = static_cast<float>(part.x), x1 = static_cast<float>(part.x + part.w);
    band_vertices_.clear();
    band_indices_.clear();
    auto row_at = [&](double v) {
        const auto y = static_cast<float>(part.y + (v - cut.y) * ky);
        const SDL_Color c = at(v);
        const int n = static_cast<int>(band_vertices_.size());
        band_vertices_.push_back({{x0, y}, c, {0, 0}});
        band_vertices_.push_back({{x1, y}, c, {0, 0}});
        if (n > 0)
            for (int k : {-2, -1, 1, -2, 1, 0}) band_indices_.push_back(n + k);
    };
    row_at(cut.y);
    for (const auto& [k, colour] : knots)
        if (k + 0.5 > cut.y && k + 0.5 < cut.y + cut.h) row_at(k + 0.5);
    row_at(cut.y + cut.h);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, nullptr, band_vertices_.data(), static_cast<int>(band_vertices_.size()),
                       band_indices_.data(), static_cast<int>(band_indices_.size()));
}

// A whole picture onto `dst` turned by `turn` degrees clockwise about
// `centre` (relative to dst's corner), mirrored by `flip`, band by band: the
// corners of each band go where the turned copy would put those texels.
void SdlRenderer::draw_turned_bands(SDL_Texture* tex, const std::vector<PictureBand>& bands, const SDL_FRect& dst,
                                    const SDL_FPoint& centre, double turn, int flip, SDL_Color color) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    const double a = turn * kDeg, cs = std::cos(a), sn = std::sin(a);
    const double cx = dst.x + centre.x, cy = dst.y + centre.y;
    // A texel corner (u, v) of the picture to the screen.
    auto put = [&](int u, int v) {
        double lx = static_cast<double>(u) / tw * dst.w, ly = static_cast<double>(v) / th * dst.h;
        if (flip & SDL_FLIP_HORIZONTAL) lx = dst.w - lx;
        if (flip & SDL_FLIP_VERTICAL) ly = dst.h - ly;
        const double dx = lx - centre.x, dy = ly - centre.y;
        return SDL_FPoint{static_cast<float>(cx + cs * dx - sn * dy), static_cast<float>(cy + sn * dx + cs * dy)};
    };
    band_vertices_.clear();
    band_indices_.clear();
    for (const PictureBand& b : bands) {
        const int n = static_cast<int>(band_vertices_.size());
        const float s0 = static_cast<float>(b.u0) / tw, s1 = static_cast<float>(b.u1) / tw;
        const float t0 = static_cast<float>(b.v0) / th, t1 = static_cast<float>(b.v1) / th;
        band_vertices_.push_back({put(b.u0, b.v0), color, {s0, t0}});
        band_vertices_.push_back({put(b.u1, b.v0), color, {s1, t0}});
        band_vertices_.push_back({put(b.u1, b.v1), color, {s1, t1}});
        band_vertices_.push_back({put(b.u0, b.v1), color, {s0, t1}});
        for (int k : {0, 1, 2, 0, 2, 3}) band_indices_.push_back(n + k);
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, band_vertices_.data(), static_cast<int>(band_vertices_.size()),
                       band_indices_.data(), static_cast<int>(band_indices_.size()));
}

void SdlRenderer::draw_sprite(const SpriteCmd& cmd, Blend blend, const Xf& xf) {
    double turn = 0;
    const Texture* t = sprite_texture(cmd.sprite, cmd.frame, &turn);
    if (!t) return;
    const SpriteInfo* s = assets_->sprite(cmd.sprite);
    draw_texture(t->tex, nullptr, s->width, s->height, s->xorigin, s->yorigin, cmd.x, cmd.y, cmd.xscale, cmd.yscale,
                 cmd.angle + turn, cmd.color, cmd.alpha, blend, xf);
}

void SdlRenderer::draw_part(const SpritePartCmd& cmd, Blend blend, const Xf& xf) {
    const Texture* t = sprite_texture(cmd.sprite, cmd.frame, nullptr);
    if (!t) return;
    const SpriteInfo* s = assets_->sprite(cmd.sprite);
    const double left = std::max(0.0, cmd.left), top = std::max(0.0, cmd.top);
    const double right = std::min(s->width, cmd.left + cmd.width), bottom = std::min(s->height, cmd.top + cmd.height);
    if (right <= left || bottom <= top) return;
    const double qx = t->w / s->width, qy = t->h / s->height;
    const SDL_Rect src{static_cast<int>(std::lround(left * qx)), static_cast<int>(std::lround(top * qy)),
                       std::max(1, static_cast<int>(std::lround((right - left) * qx))),
                       std::max(1, static_cast<int>(std::lround((bottom - top) * qy)))};
    // Cutting off the left or top of a part moves what is left right or down.
    draw_texture(t->tex, &src, right - left, bottom - top, 0, 0, cmd.x + (left - cmd.left) * cmd.xscale,
                 cmd.y + (top - cmd.top) * cmd.yscale, cmd.xscale, cmd.yscale, 0, cmd.color, cmd.alpha, blend, xf);
}

void SdlRenderer::draw_tiled(const TiledCmd& cmd, Blend blend, const Xf& xf) {
    const Texture* t = sprite_texture(cmd.sprite, cmd.frame, nullptr);
    if (!t) return;
    const SpriteInfo* s = assets_->sprite(cmd.sprite);
    const double tw = s->width * std::abs(cmd.xscale), th = s->height * std::abs(cmd.yscale);
    if (tw < 0.5 || th < 0.5) return;
    double x0 = cmd.x, y0 = cmd.y, x1 = cmd.x + tw, y1 = cmd.y + th;
    if (cmd.htile) {
        x0 = cmd.x - std::ceil((cmd.x - xf.area_x) / tw) * tw;
        x1 = xf.area_x + xf.area_w;
    }
    if (cmd.vtile) {
        y0 = cmd.y - std::ceil((cmd.y - xf.area_y) / th) * th;
        y1 = xf.area_y + xf.area_h;
    }
    const double xo = cmd.xscale < 0 ? s->width : 0, yo = cmd.yscale < 0 ? s->height : 0;
    for (double y = y0; y < y1; y += th)
        for (double x = x0; x < x1; x += tw)
            draw_texture(t->tex, nullptr, s->width, s->height, xo, yo, x, y, cmd.xscale, cmd.yscale, 0, cmd.color,
                         cmd.alpha, blend, xf);
}

// ---- text ------------------------------------------------------------------

int SdlRenderer::nominal_px(int font) const {
    const FontInfo* f = assets_ ? assets_->font(font) : nullptr;
    return f ? std::max(1, static_cast<int>(std::lround(f->size))) : 16;
}

TTF_Font* SdlRenderer::font_at(int font, int pixel_size) const {
    const FontInfo* f = assets_ ? assets_->font(font) : nullptr;
    if (!f || f->file.empty() || bad_fonts_.count(font)) return nullptr;
    auto it = fonts_.find({font, pixel_size});
    if (it != fonts_.end()) return it->second;
    TTF_Font* ttf = TTF_OpenFont(f->file.c_str(), pixel_size);
    if (!ttf) {
        bad_fonts_.insert(font);
        report_once("cannot open font " + f->file + " (" + f->name + "): " + TTF_GetError() +
                    "; text uses approximate metrics");
        return nullptr;
    }
    // A bold row over a regular face is emboldened; a bold face is left alone.
    const char* style = TTF_FontFaceStyleName(ttf);
    if (f->bold && !(style && std::string(style).find("Bold") != std::string::npos)) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
    fonts_.emplace(std::make_pair(font, pixel_size), ttf);
    return ttf;
}

double SdlRenderer::line_width(int font, const std::string& line) const {
    const FontInfo* f = assets_ ? assets_->font(font) : nullptr;
    if (f && !f->sprite.empty()) return Renderer::text_width(font, line);
    TTF_Font* ttf = font_at(font, nominal_px(font));
    if (!ttf) return Renderer::text_width(font, line);
    int w = 0, h = 0;
    if (line.empty() || TTF_SizeUTF8(ttf, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

double SdlRenderer::line_height(int font) const {
    const FontInfo* f = assets_ ? assets_->font(font) : nullptr;
    if (f && !f->sprite.empty()) return Renderer::text_height(font, "");
    TTF_Font* ttf = font_at(font, nominal_px(font));
    return ttf ? TTF_FontLineSkip(ttf) : Renderer::text_height(font, "");
}

double SdlRenderer::text_width(int font, const std::string& text) const {
    double w = 0;
    for (const auto& line : split_lines(text)) w = std::max(w, line_width(font, line));
    return w;
}

double SdlRenderer::text_height(int font, const std::string& text) const {
    return static_cast<double>(split_lines(text).size()) * line_height(font);
}

std::vector<SdlRenderer::TextLine> SdlRenderer::layout(const TextCmd& cmd) const {
    std::vector<std::string> lines;
    for (const auto& para : split_lines(cmd.text)) {
        if (cmd.wrap_width < 0) {
            lines.push_back(para);
            continue;
        }
        // Break at spaces; a word longer than the width keeps its own line.
        std::string cur;
        std::size_t i = 0;
        while (i <= para.size()) {
            const std::size_t sp = std::min(para.find(' ', i), para.size());
            const std::string word = para.substr(i, sp - i);
            const std::string trial = cur.empty() ? word : cur + " " + word;
            if (!cur.empty() && line_width(cmd.font, trial) > cmd.wrap_width) {
                lines.push_back(cur);
                cur = word;
            } else {
                cur = trial;
            }
            i = sp + 1;
        }
        lines.push_back(cur);
    }
    const double lh = cmd.line_sep >= 0 ? cmd.line_sep : line_height(cmd.font);
    const double total = lh * static_cast<double>(lines.size());
    const double top = cmd.valign == VAlign::Top ? 0 : cmd.valign == VAlign::Middle ? -total / 2 : -total;
    std::vector<TextLine> out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        TextLine tl;
        tl.text = lines[k];
        tl.w = line_width(cmd.font, tl.text);
        tl.x = cmd.halign == HAlign::Left ? 0 : cmd.halign == HAlign::Center ? -tl.w / 2 : -tl.w;
        tl.y = top + lh * static_cast<double>(k);
        out.push_back(std::move(tl));
    }
    return out;
}

const SdlRenderer::CachedText* SdlRenderer::text_texture(int font, int pixel_size, const std::string& line) const {
    // Text is rendered white and tinted when drawn, so one texture serves
    // every colour of the same words.
    const std::string key = std::to_string(font) + '/' + std::to_string(pixel_size) + '/' + line;
    if (auto it = text_cache_.find(key); it != text_cache_.end()) {
        text_lru_.splice(text_lru_.begin(), text_lru_, it->second.lru);
        return &it->second;
    }
    TTF_Font* ttf = font_at(font, pixel_size);
    if (!ttf) return nullptr;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(ttf, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return nullptr;
    CachedText ct;
    ct.tex = SDL_CreateTextureFromSurface(renderer_, surf);
    ct.w = surf->w, ct.h = surf->h;
    SDL_FreeSurface(surf);
    if (!ct.tex) return nullptr;
    SDL_SetTextureScaleMode(ct.tex, SDL_ScaleModeLinear);
    if (text_cache_.size() >= kTextCacheSize) {
        auto old = text_cache_.find(text_lru_.back());
        SDL_DestroyTexture(old->second.tex);
        text_cache_.erase(old);
        text_lru_.pop_back();
    }
    text_lru_.push_front(key);
    ct.lru = text_lru_.begin();
    return &text_cache_.emplace(key, ct).first->second;
}

void SdlRenderer::draw_text(const TextCmd& cmd, Blend blend, const Xf& xf) {
    if (cmd.text.empty() || cmd.alpha <= 0) return;
    const FontInfo* f = assets_ ? assets_->font(cmd.font) : nullptr;
    const auto lines = layout(cmd);
    if (f && !f->sprite.empty()) {
        const int spr = assets_->sprite_index(f->sprite);
        const SpriteInfo* s = assets_->sprite(spr);
        if (!s) return;
        const auto glyphs = utf8_chars(f->glyphs);
        for (const auto& line : lines) {
            double gx = line.x;
            for (const auto& ch : utf8_chars(line.text)) {
                int frame = -1;
                if (!glyphs.empty()) {
                    auto it = std::find(glyphs.begin(), glyphs.end(), ch);
                    if (it != glyphs.end()) frame = static_cast<int>(it - glyphs.begin());
                } else {
                    frame = static_cast<int>(code_point(ch)) - f->first_char;
                }
                if (frame >= 0 && frame < s->frames) {
                    if (const Texture* t = sprite_texture(spr, frame, nullptr))
                        draw_texture(t->tex, nullptr, s->width, s->height, -gx, -line.y, cmd.x, cmd.y, cmd.xscale,
                                     cmd.yscale, cmd.angle, cmd.color, cmd.alpha, blend, xf);
                }
                gx += s->width + f->spacing;
            }
        }
        return;
    }
    // Rendered at the size it will show, so large windows get crisp text.
    const int nominal = nominal_px(cmd.font);
    const double grow = std::max(xf.kx, xf.ky) * std::max(std::abs(cmd.xscale), std::abs(cmd.yscale));
    const int px = std::clamp(static_cast<int>(std::lround(nominal * grow)), 1, 512);
    for (const auto& line : lines) {
        if (line.text.empty()) continue;
        const CachedText* ct = text_texture(cmd.font, px, line.text);
        if (!ct) continue;
        const double k = static_cast<double>(nominal) / px;
        draw_texture(ct->tex, nullptr, ct->w * k, ct->h * k, -line.x, -line.y, cmd.x, cmd.y, cmd.xscale, cmd.yscale,
                     cmd.angle, cmd.color, cmd.alpha, blend, xf);
    }
}

// ---- shapes ----------------------------------------------------------------

void SdlRenderer::geometry(std::vector<SDL_Vertex> v, const std::vector<int>& idx, Blend blend) {
    if (v.empty()) return;
    // SDL 2.26's software renderer drops additive blending when every corner
    // has the same colour; one corner a step less opaque takes the path that
    // honours it, and nobody can see 1/255.
    if (software_ && blend == Blend::Additive && v.size() > 1) {
        const SDL_Color c = v[0].color;
        bool uniform = true;
        for (const auto& x : v)
            uniform = uniform && x.color.r == c.r && x.color.g == c.g && x.color.b == c.b && x.color.a == c.a;
        if (uniform) v[0].color.a = c.a == 255 ? 254 : c.a + 1;
    }
    // Shapes wholly outside the port cost SDL their set-up all the same.
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const auto& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    const double l = std::max<double>(x0, clip_.x), r = std::min<double>(x1, clip_.x + clip_.w);
    const double t = std::max<double>(y0, clip_.y), b = std::min<double>(y1, clip_.y + clip_.h);
    if (r <= l || b <= t) {
        ++stats_.culled;
        return;
    }
    count_fill((r - l) * (b - t));
    SDL_SetRenderDrawBlendMode(renderer_, sdl_blend(blend));
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderer::quad_line(double x1, double y1, double x2, double y2, double width, Color c1, Color c2, double alpha,
                            Blend blend, const Xf& xf) {
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len <= 0 || alpha <= 0) return;
    // Never thinner than a pixel, or the line would break up into dots.
    width = std::max(width, 1.0 / std::min(xf.kx, xf.ky));
    const double nx = -(y2 - y1) / len * width / 2, ny = (x2 - x1) / len * width / 2;
    const SDL_Color a = sdl_color(c1, alpha), b = sdl_color(c2, alpha);
    std::vector<SDL_Vertex> v = {{xf.map(x1 + nx, y1 + ny), a, {}}, {xf.map(x2 + nx, y2 + ny), b, {}},
                                 {xf.map(x2 - nx, y2 - ny), b, {}}, {xf.map(x1 - nx, y1 - ny), a, {}}};
    geometry(v, {0, 1, 2, 0, 2, 3}, blend);
}

void SdlRenderer::draw_rect(const RectCmd& cmd, Blend blend, const Xf& xf) {
    if (cmd.alpha <= 0) return;
    double l = std::min(cmd.x1, cmd.x2), r = std::max(cmd.x1, cmd.x2);
    double t = std::min(cmd.y1, cmd.y2), b = std::max(cmd.y1, cmd.y2);
    if (!cmd.outline) {
        std::vector<SDL_Vertex> v = {{xf.map(l, t), sdl_color(cmd.c[0], cmd.alpha), {}},
                                     {xf.map(r, t), sdl_color(cmd.c[1], cmd.alpha), {}},
                                     {xf.map(r, b), sdl_color(cmd.c[2], cmd.alpha), {}},
                                     {xf.map(l, b), sdl_color(cmd.c[3], cmd.alpha), {}}};
        geometry(v, {0, 1, 2, 0, 2, 3}, blend);
        return;
    }
    // The outline lies inside the rectangle, so a box and its frame match.
    const double w = 1.0 / std::min(xf.kx, xf.ky), h = w / 2;
    quad_line(l, t + h, r, t + h, w, cmd.c[0], cmd.c[1], cmd.alpha, blend, xf);
    quad_line(r - h, t + w, r - h, b - w, w, cmd.c[1], cmd.c[2], cmd.alpha, blend, xf);
    quad_line(r, b - h, l, b - h, w, cmd.c[2], cmd.c[3], cmd.alpha, blend, xf);
    quad_line(l + h, b - w, l + h, t + w, w, cmd.c[3], cmd.c[0], cmd.alpha, blend, xf);
}

void SdlRenderer::draw_circle(const CircleCmd& cmd, Blend blend, const Xf& xf) {
    if (cmd.r <= 0 || cmd.alpha <= 0) return;
    const double px_r = cmd.r * std::max(xf.kx, xf.ky);
    const int n = std::clamp(static_cast<int>(px_r / 2) + 16, 16, 128);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const SDL_Color in = sdl_color(cmd.inner, cmd.alpha), out = sdl_color(cmd.outer, cmd.alpha);
    if (!cmd.outline) {
        v.push_back({xf.map(cmd.x, cmd.y), in, {}});
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n;
            v.push_back({xf.map(cmd.x + cmd.r * std::cos(a), cmd.y + cmd.r * std::sin(a)), out, {}});
            idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
    } else {
        const double w = 1.0 / std::min(xf.kx, xf.ky);
        const double r0 = std::max(0.0, cmd.r - w), r1 = cmd.r;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n, ca = std::cos(a), sa = std::sin(a);
            v.push_back({xf.map(cmd.x + r0 * ca, cmd.y + r0 * sa), in, {}});
            v.push_back({xf.map(cmd.x + r1 * ca, cmd.y + r1 * sa), out, {}});
            const int j = (i + 1) % n;
            idx.insert(idx.end(), {2 * i, 2 * i + 1, 2 * j + 1, 2 * i, 2 * j + 1, 2 * j});
        }
    }
    geometry(v, idx, blend);
}

void SdlRenderer::draw_triangle(const TriangleCmd& cmd, Blend blend, const Xf& xf) {
    if (cmd.alpha <= 0) return;
    if (cmd.outline) {
        quad_line(cmd.x1, cmd.y1, cmd.x2, cmd.y2, 1, cmd.color, cmd.color, cmd.alpha, blend, xf);
        quad_line(cmd.x2, cmd.y2, cmd.x3, cmd.y3, 1, cmd.color, cmd.color, cmd.alpha, blend, xf);
        quad_line(cmd.x3, cmd.y3, cmd.x1, cmd.y1, 1, cmd.color, cmd.color, cmd.alpha, blend, xf);
        return;
    }
    const SDL_Color c = sdl_color(cmd.color, cmd.alpha);
    geometry({{xf.map(cmd.x1, cmd.y1), c, {}}, {xf.map(cmd.x2, cmd.y2), c, {}}, {xf.map(cmd.x3, cmd.y3), c, {}}},
             {0, 1, 2}, blend);
}

void SdlRenderer::draw_flash(const FlashCmd& cmd, Blend blend, const Xf& xf) {
    if (cmd.alpha <= 0) return;
    const SDL_Color c = sdl_color(cmd.color, cmd.alpha);
    const auto& r = xf.clip;
    auto pt = [](int x, int y) { return SDL_FPoint{static_cast<float>(x), static_cast<float>(y)}; };
    geometry({{pt(r.x, r.y), c, {}}, {pt(r.x + r.w, r.y), c, {}}, {pt(r.x + r.w, r.y + r.h), c, {}},
              {pt(r.x, r.y + r.h), c, {}}},
             {0, 1, 2, 0, 2, 3}, blend);
}

void SdlRenderer::draw_light(const LightCmd& cmd, const Xf& xf) {
    if (cmd.radius <= 0) return;
    const double size = cmd.radius * 2;
    draw_texture(light_, nullptr, size, size, cmd.radius, cmd.radius, cmd.x, cmd.y, 1, 1, 0, cmd.color, cmd.alpha,
                 Blend::Additive, xf);
}

void SdlRenderer::draw_particle(const ParticleCmd& cmd, Blend blend, const Xf& xf) {
    const auto i = static_cast<std::size_t>(cmd.shape);
    if (i >= particles_.size()) return;
    const double half = kParticleSize / 2.0;
    draw_texture(particles_[i], nullptr, kParticleSize, kParticleSize, half, half, cmd.x, cmd.y, cmd.xscale, cmd.yscale,
                 cmd.angle, cmd.color, cmd.alpha, cmd.additive ? Blend::Additive : blend, xf);
}

// ---- reading the frame back -------------------------------------------------

bool SdlRenderer::screenshot(const fs::path& path) {
    if (!have_frame_) return false;
    rasterise_pending();
    if (surface_) return IMG_SavePNG(surface_, path.string().c_str()) == 0;
    if (!canvas_holds_last_) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, canvas_w_, canvas_h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    SDL_SetRenderTarget(renderer_, canvas_);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    const bool ok = read && IMG_SavePNG(shot, path.string().c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

std::optional<SDL_Color> SdlRenderer::pixel(int x, int y) {
    if (!have_frame_ || x < 0 || y < 0 || x >= canvas_w_ || y >= canvas_h_) return std::nullopt;
    rasterise_pending();
    Uint32 value = 0;
    if (surface_) {
        SDL_LockSurface(surface_);
        value = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4);
        SDL_UnlockSurface(surface_);
    } else {
        if (!canvas_holds_last_) return std::nullopt;
        SDL_SetRenderTarget(renderer_, canvas_);
        const SDL_Rect r{x, y, 1, 1};
        const bool ok = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &value, 4) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
        if (!ok) return std::nullopt;
    }
    return SDL_Color{static_cast<Uint8>(value >> 16), static_cast<Uint8>(value >> 8), static_cast<Uint8>(value),
                     static_cast<Uint8>(value >> 24)};
}

}  // namespace sortie::sdl
