// Plays the recorded draw lists with SDL_Renderer, into a window or, when
// headless, into a 900 x 505 software surface: the same code draws both, so
// a screenshot from a scripted run shows what a player would see.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend.hpp"
#include "engine/picture_cache.hpp"
#include "platform/sdl/cover.hpp"
#include "platform/sdl/picture_bands.hpp"
#include "platform/sdl/scaled_blend.hpp"
#include "platform/sdl/session.hpp"
#include "platform/sdl/soft_layer.hpp"

namespace sortie::sdl {

struct PictureShape;  // what a picture's texture shows (sdl_renderer.cpp)

class SdlRenderer final : public Renderer {
public:
    struct WindowOptions {
        std::string title = "Sortie";
        int width = 0, height = 0;  // 0: as large as the desktop allows, in the GUI layer's shape
        bool fullscreen = false;
        bool vsync = true;
    };
    // A resizable window; nullptr (and `error`) when none can be opened.
    static std::unique_ptr<SdlRenderer> open_window(std::shared_ptr<Session> session, const WindowOptions& options,
                                                    std::string* error = nullptr);
    // A software surface exactly the GUI layer's size; needs no display.
    static std::unique_ptr<SdlRenderer> open_headless(std::shared_ptr<Session> session, std::string* error = nullptr);
    ~SdlRenderer() override;

    void attach(const AssetRegistry& assets) override;
    bool preload(const std::string& group) override;
    void present(const Frame& frame) override;
    bool screenshot(const std::filesystem::path& path) override;
    double text_width(int font, const std::string& text) const override;
    double text_height(int font, const std::string& text) const override;
    void set_fullscreen(bool on) override;
    bool fullscreen() const override;

    // One pixel of the last frame, in pixels of the GUI layer as drawn
    // (900 x 505 when headless); nullopt outside it.
    std::optional<SDL_Color> pixel(int x, int y);
    // Frames drawn into pixels so far; headless, only those read back.
    std::int64_t rasterised() const { return rasterised_; }
    // What the last rasterised frame cost the fill: pieces handed to SDL, the
    // pieces left out because nothing of them showed, and the pixels they
    // covered (in output pixels; blending makes each one a read and a write).
    struct DrawStats {
        std::int64_t drawn = 0, culled = 0;
        double pixels = 0;
    };
    const DrawStats& last_stats() const { return last_stats_; }
    // Times the room's wide layers were drawn into their smaller picture (on
    // a driver that rasterises on the CPU); a frame that looks the same as
    // the one before keeps that picture.
    std::int64_t world_redraws() const { return world_redraws_; }
    // Times a run of soft wide pieces (haze over the room) was drawn into
    // its layer; a run that moved by less than a pixel of it keeps it.
    std::int64_t soft_layer_redraws() const { return soft_layer_redraws_; }
    // Bytes of picture textures held now (the fonts' and texts' are few).
    std::int64_t picture_bytes() const { return pictures_.bytes(); }
    // Pictures loaded now.
    std::size_t picture_count() const { return pictures_.size(); }
    // How many bytes of pictures may stay loaded (96 MB unless set).
    void set_picture_budget(std::int64_t bytes) { pictures_.set_budget(bytes); }
    SDL_Window* window() const { return window_; }
    // Whether the bottom of the room's smaller picture is blended on the CPU
    // where it pays (on by default on a driver that rasterises on the CPU);
    // the frames it drew so.
    void set_cpu_bottom(bool on) { cpu_bottom_ = on && soft_raster_ && !surface_; }
    bool cpu_bottom() const { return cpu_bottom_; }
    std::int64_t cpu_bottoms() const { return cpu_bottoms_; }

private:
    struct Xf;
    struct Texture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool failed = false;
    };
    struct TextLine {
        std::string text;
        double x = 0, y = 0, w = 0;  // relative to the anchor, in font pixels
    };
    struct CachedText {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator lru;
    };

    SdlRenderer() = default;
    bool init_renderer(std::string* error);
    void release_textures();
    void release_pictures();
    static void destroy_picture(Texture& t);
    static void give_back_memory();
    static double raster_quality_for(double scale);
    void update_letterbox();
    // Fits the window to the free area less the decorations, once they are known.
    bool refit_to_borders();
    void check_fit_position();
    void update_canvas_size();
    bool ensure_canvas();
    void draw_scene(const Frame& frame);
    struct Box {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    void draw_world(const Frame& frame, const std::vector<ViewFrame>& views, double scale, int w, int h, int pick);
    static bool shows(const ViewFrame& v);
    static Xf view_xf(const ViewFrame& v, double scale);
    bool room_box(const DrawCmd& cmd, Box& b) const;
    void split_world(const DrawList& list, const std::vector<ViewFrame>& views);
    // Target pixels a GUI unit the room is drawn at.
    double world_scale() const;
    bool ensure_world_canvas(double ws);
    bool gl_rasterises_in_software() const;
    void rasterise_pending();

    const Texture* sprite_texture(int sprite, int frame, double* turn) const;
    const Texture& file_texture(const std::string& file) const;
    TTF_Font* font_at(int font, int pixel_size) const;
    int nominal_px(int font) const;
    const CachedText* text_texture(int font, int pixel_size, const std::string& line) const;
    std::vector<TextLine> layout(const TextCmd& cmd) const;
    double line_width(int font, const std::string& line) const;
    double line_height(int font) const;

    // With `pick`, only the pieces whose entry in it is `value`; pieces
    // `from` to `to` (not included), in the blending `blend` starts in and
    // is left in.
    void play(const DrawList& list, const Xf& xf, const std::vector<char>* pick = nullptr, char value = 0,
              std::size_t from = 0, std::size_t to = static_cast<std::size_t>(-1), Blend* blend = nullptr);
    bool place_unturned(SDL_Texture* tex, const SDL_Rect* src, double x, double y, double w, double h, double ox,
                        double oy, int flip, const Xf& xf, SDL_Rect& cut, SDL_Rect& part, SDL_Rect& full,
                        bool& culled) const;
    void draw_texture(SDL_Texture* tex, const SDL_Rect* src, double pic_w, double pic_h, double xo, double yo,
                      double x, double y, double xs, double ys, double angle, Color c, double alpha, Blend blend,
                      const Xf& xf);
    void draw_bands(SDL_Texture* tex, const std::vector<PictureBand>& bands, int tex_w, int tex_h, const SDL_Rect& cut,
                    const SDL_Rect& part, SDL_Color color);
    void draw_turned_bands(SDL_Texture* tex, const std::vector<PictureBand>& bands, const SDL_FRect& dst,
                           const SDL_FPoint& centre, double turn, int flip, SDL_Color color);
    void draw_rows(const PictureShape& shape, const SDL_Rect& cut, const SDL_Rect& part, Color mod, Uint8 alpha,
                   SDL_BlendMode mode);
    std::vector<SDL_Vertex> band_vertices_;  // kept between pictures: no allocation a frame
    std::vector<int> band_indices_;
    void draw_sprite(const SpriteCmd& cmd, Blend blend, const Xf& xf);
    void draw_part(const SpritePartCmd& cmd, Blend blend, const Xf& xf);
    void draw_tiled(const TiledCmd& cmd, Blend blend, const Xf& xf);
    void draw_text(const TextCmd& cmd, Blend blend, const Xf& xf);
    void geometry(std::vector<SDL_Vertex> v, const std::vector<int>& idx, Blend blend);
    void quad_line(double x1, double y1, double x2, double y2, double width, Color c1, Color c2, double alpha,
                   Blend blend, const Xf& xf);
    void draw_rect(const RectCmd& cmd, Blend blend, const Xf& xf);
    void draw_circle(const CircleCmd& cmd, Blend blend, const Xf& xf);
    void draw_triangle(const TriangleCmd& cmd, Blend blend, const Xf& xf);
    void draw_flash(const FlashCmd& cmd, Blend blend, const Xf& xf);
    void draw_light(const LightCmd& cmd, const Xf& xf);
    void draw_particle(const ParticleCmd& cmd, Blend blend, const Xf& xf);
    void report_once(const std::string& what) const;
    void set_clip(const SDL_Rect& r);
    void count_fill(double pixels) {
        ++stats_.drawn;
        stats_.pixels += pixels;
    }

    std::shared_ptr<Session> session_;  // first: outlives everything below
    SDL_Window* window_ = nullptr;
    // The desktop's free area the window was fitted to, while the window
    // manager's decorations are still unknown: a reparenting manager adds
    // them only some time after the window is made.
    SDL_Rect fit_area_{0, 0, 0, 0};
    int fit_frames_left_ = 0;
    // Where the fit put the client area, checked once the manager has moved
    // the window: managers differ in whether a position names the frame or
    // the client, so a window that landed off by its frame is moved once more.
    SDL_Point fit_at_{0, 0}, fit_asked_{0, 0}, fit_seen_{0, 0};
    int fit_check_in_ = 0, fit_tries_left_ = 0;
    Uint32 fit_ticks_ = 0;  // when the fit was made; 0: none
    void fit_moved(int x, int y);
    SDL_Surface* surface_ = nullptr;    // headless only
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;     // window only: made when a screenshot asks for the last frame
    bool canvas_holds_last_ = false;
    int canvas_w_ = 0, canvas_h_ = 0;
    double scale_ = 1;                  // canvas pixels per GUI unit
    double raster_quality_ = 1;         // SVGs are rasterised this many times their size
    // While the room's smaller picture is drawn: the scale its pictures are
    // rasterised at instead (0: raster_quality_).
    mutable double drawing_quality_ = 0;

    const AssetRegistry* assets_ = nullptr;
    // The pictures' textures, 4 bytes a pixel, held to a budget and let go
    // with the rooms that drew them.
    mutable PictureCache<Texture> pictures_;
    mutable std::map<std::pair<int, int>, TTF_Font*> fonts_;
    mutable std::set<int> bad_fonts_;
    mutable std::unordered_map<std::string, CachedText> text_cache_;
    mutable std::list<std::string> text_lru_;
    mutable std::set<std::string> reported_;
    std::vector<SDL_Texture*> particles_;
    SDL_Texture* light_ = nullptr;
    bool have_frame_ = false;
    // The last frame presented: headless, it waits here until something reads
    // its pixels; in a window, a screenshot draws it again from here.
    Frame pending_;
    bool has_pending_ = false;
    std::int64_t rasterised_ = 0;
    DrawStats stats_, last_stats_;
    SDL_Rect clip_{0, 0, 0, 0};         // where drawing lands now, in target pixels
    bool software_ = false;             // works round a blending fault of SDL's software renderer
    // A driver that rasterises on the CPU (no GPU: Mesa's llvmpipe, or SDL's
    // own software renderer) pays for every pixel it covers, many times a
    // frame where the room's layers overlap: there the room's wide layers
    // are drawn at no more than this many pixels a GUI unit and scaled once
    // to the window, a third of their fill at 1600 x 900, and the pieces
    // over them at the window's own resolution (split_world).
    static constexpr double kSoftRasterWorldScale = 1.0;
    bool soft_raster_ = false;
    SDL_Texture* world_canvas_ = nullptr;  // the room drawn at world_scale()
    int world_w_ = 0, world_h_ = 0;
    // By view, by piece: 1 where drawn at the window's resolution, 0 into the
    // smaller picture, kNowhere where it would show nothing.
    std::vector<std::vector<char>> sharp_;
    static constexpr char kNowhere = 2;
    // Into a soft layer of its own (soft_layer.hpp), composited into the
    // smaller picture in the piece's place.
    static constexpr char kLayered = 3;
    static bool draws_nothing(const DrawCmd& cmd);
    struct Piece {
        Box box;  // on screen, in GUI units, cut to its view's port
        std::size_t view = 0, index = 0;
        bool sharp = false;
        bool soft = false;  // soft and grown: may go into a soft layer
        double area = 0;    // of its box
    };
    std::vector<Piece> pieces_;
    // By view, by piece: where it lands on screen, not cut to the view.
    std::vector<std::vector<ScreenBox>> whole_;
    // A run of two or more soft pieces of one view, grown to at least twice
    // their pictures' size and covering two thirds of the view or more
    // between them, one after another in the smaller picture (pieces drawn
    // sharp or nowhere between them do not break it): ten faint clouds of
    // haze, most of them the size of the screen, cost ten blends of every
    // pixel they cover, their layer one, and it is drawn again only when
    // they have moved by a pixel of it.
    struct SoftRun {
        std::size_t view = 0, begin = 0, end = 0;  // its first piece and one past its last
    };
    std::vector<SoftRun> runs_;
    struct SoftLayer {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        double scale = 0;
        DrawList pieces;  // what it was drawn from
        std::vector<ScreenBox> boxes;
        std::int64_t drawn = 0;  // which drawing of all the layers, so a picture composited from it knows it changed
        bool valid = false;
    };
    std::vector<SoftLayer> layers_;  // by run
    // By view, by piece: 1 where it covers a wide part of the view.
    std::vector<std::vector<char>> wide_;
    // The bottom of the smaller picture: the background and the first view's
    // pieces up to the first that changed, kept while they stay as they are
    // (the sky and the distant ridges of a menu whose animations play over
    // them): one copy of its pixels instead of a blend for each layer.
    struct Base {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        double scale = 0;
        Color background;
        ViewFrame view;
        DrawList pieces;
        bool valid = false;
        std::int64_t made = 0;  // times drawn
    };
    Base base_;
    // On a driver that rasterises on the CPU, a wide picture read from its
    // texture costs 10 to 12 ns a pixel, and the menu's skies cross-fade
    // over the whole smaller picture three at a time. The first view's
    // pictures, particles, lines and soft layers, turned or not but
    // unmirrored, from the kept bottom on (or the background, or the piece
    // that covers it) up to the first piece of another kind, are blended on
    // the CPU instead (scaled_blend.hpp) and sent into the smaller picture
    // in one piece: about 2 ns a pixel.
    bool cpu_bottom_ = false;
    std::int64_t cpu_bottoms_ = 0;
    std::vector<std::uint32_t> cpu_pixels_;   // the bottom as blended, sent into the smaller picture
    std::vector<std::uint32_t> base_pixels_;  // the kept bottom's, read back once a drawing of it
    std::int64_t base_pixels_made_ = -1;
    struct CpuPiece {
        const std::uint32_t* px = nullptr;  // its texels, w x h
        int line = -1;                      // or where in line_texels_
        int layer = -1;                     // or the soft layer of this run
        int w = 0, h = 0;
        SDL_Rect cut{0, 0, 0, 0}, part{0, 0, 0, 0};  // unturned
        bool turned = false;
        Turned quad;
        std::uint8_t mod[4] = {255, 255, 255, 255};
        PixelBlend how = PixelBlend::Over;
    };
    std::vector<CpuPiece> cpu_pieces_;  // kept between frames: no allocation a frame
    // A line's shading from end to end, as a picture this many texels long:
    // within half a texel's step of the driver's own shading.
    static constexpr int kLineTexels = 64;
    std::vector<std::uint32_t> line_texels_;
    std::vector<std::vector<std::uint32_t>> particle_pixels_;  // by shape, kParticleSize square
    // The soft layers' pixels, by run, read back once each time the layer
    // is drawn, so the CPU composites it in its run's place.
    std::vector<std::vector<std::uint32_t>> layer_pixels_;
    std::vector<std::int64_t> layer_pixels_drawn_;
    bool read_layer(std::size_t n, const Xf& xf);
    // A target texture's pixels, w x h, into `out`; the target and `clip` put back after.
    bool read_back(SDL_Texture* tex, int w, int h, std::vector<std::uint32_t>& out, const SDL_Rect& clip);
    // Draws the first view's pieces from `from` that the CPU blends, over
    // the kept bottom (`based`) or the background; returns the first piece
    // left for the driver, `from` when blending them here would not pay.
    std::size_t draw_cpu_bottom(const Frame& frame, const Xf& xf, std::size_t view, std::size_t from, bool based);
    Blend cpu_blend_ = Blend::Normal;  // the blending its last piece left on
    DrawList last_bottom_;     // the first view's bottom pieces the frame before
    ViewFrame last_bottom_view_;
    std::size_t base_end_ = 0;  // this frame: the smaller picture's pieces from here on; 0: no base
    bool update_base(const Frame& frame, const std::vector<ViewFrame>& views, double ws);
    // The last piece that hides all drawn before it into a target (cover.hpp).
    struct Cover {
        bool found = false;
        std::size_t view = 0, index = 0;
    };
    Cover find_cover(const DrawList& list, const std::vector<ViewFrame>& views, double scale, int pick, int w, int h);
    bool opaque_box(const DrawCmd& cmd, const Xf& xf, Box& b) const;
    std::vector<CoverPiece> cover_pieces_;  // kept between frames: no allocation a frame
    // A layer holds colour already multiplied by its opacity (drawing into a
    // clear picture leaves it so), and is composited as such.
    SDL_BlendMode premultiplied_ = SDL_BLENDMODE_INVALID;
    bool soft_layers_work_ = false;     // the driver composites such pictures
    // Soft layers at this fraction of the smaller picture's resolution.
    static constexpr double kSoftLayerScale = 0.5;
    std::int64_t soft_layer_redraws_ = 0;
    // Draws again the layers whose pieces moved; true if the target changed.
    bool update_soft_layers(const Frame& frame, const std::vector<ViewFrame>& views, double ws);
    Xf soft_layer_xf(const ViewFrame& v, double ws) const;
    // What the smaller picture holds: the background, the views and, view
    // by view, the pieces drawn into it. A frame whose wide layers look the
    // same (a menu between its animations, a base being planned, a paused
    // flight) keeps the picture instead of drawing it again.
    struct WorldLook {
        bool valid = false;
        Color background;
        bool draw_background = true;
        double scale = 0;
        std::vector<ViewFrame> views;
        std::vector<DrawList> pieces;  // by view
        std::vector<std::int64_t> layers;  // by run: the drawing of its layer composited
    };
    WorldLook world_look_, next_look_;
    // What the window shows now, drawn from this frame at this size.
    struct Shown {
        bool valid = false;
        int w = 0, h = 0;
        double left = 0, top = 0;
        Frame frame;
    };
    Shown shown_;
    bool watching_ = false;
    bool window_shows(const Frame& frame) const;
    static int watch_window(void* self, SDL_Event* e);
    std::int64_t world_redraws_ = 0;
    bool same_world_look(const Frame& frame, const std::vector<ViewFrame>& views, double scale);
};

}  // namespace sortie::sdl
