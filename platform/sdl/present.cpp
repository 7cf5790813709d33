// platform/sdl/present.cpp -- the two present paths and the choice between them
#include "platform/sdl/present.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/front.h"
#include "platform/large_pages.h"
#include "platform/platform.h"
#include "platform/scale.h"
#include "platform/sdl/shm_picture.h"

namespace {

SDL_Window* Window = nullptr;
PresentPath Path = PresentPath::Surface;
SDL_Renderer* Renderer = nullptr;
SDL_Texture* Texture = nullptr;
int TargetWidth = 0, TargetHeight = 0;  // what the pictures were prepared for; 0: prepare anew
FrameRect Placed = {0, 0, 0, 0};
// Only for a surface that does not take 0x00RRGGBB: the scaled frame before conversion.
std::vector<std::uint32_t> Converted;
// The frame's rows that changed since the last present, and the rows of the picture they fall on.
RowBand ChangedBands[MaxRowBands];
RowBand PictureBands[MaxRowBands];
SDL_Rect SentRects[MaxRowBands];
// Maps the pages of a new window surface while the program still prepares its first frame; never
// destroyed, so that no joinable thread meets the end of the process.
std::thread* SurfacePages = nullptr;

bool Named(const char* a, const char* b)
{
    return a != nullptr && SDL_strcasecmp(a, b) == 0;
}

// A render node is what a hardware GL driver needs; without one Mesa can only draw in software.
bool RenderNodePresent()
{
    DIR* dir = opendir("/dev/dri");
    if (dir == nullptr)
        return false;
    bool found = false;
    while (dirent* e = readdir(dir))
        found = found || std::strncmp(e->d_name, "renderD", 7) == 0;
    closedir(dir);
    return found;
}

bool SoftwareRenderer(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return true;
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = get != nullptr ? reinterpret_cast<const char*>(get(0x1F01)) : nullptr;  // GL_RENDERER
    if (name == nullptr)
        return true;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (std::strstr(name, soft) != nullptr)
            return true;
    return false;
}

PresentPath WantedPath(bool* forced)
{
    const char* asked = std::getenv("QUORVANE_PRESENT");
    *forced = Named(asked, "surface") || Named(asked, "gl");
    if (*forced)
        return Named(asked, "gl") ? PresentPath::Gl : PresentPath::Surface;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Only X11 and the screenless drivers hand out a window surface without GL behind it.
    if (!Named(driver, "x11") && !Named(driver, "dummy") && !Named(driver, "offscreen"))
        return PresentPath::Gl;
    const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    const bool softOnly = soft != nullptr && *soft != 0 && std::strcmp(soft, "0") != 0;
    return Named(driver, "x11") && !softOnly && RenderNodePresent() ? PresentPath::Gl : PresentPath::Surface;
}

bool StartGl()
{
    Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (Renderer == nullptr)
        Renderer = SDL_CreateRenderer(Window, -1, 0);
    return Renderer != nullptr;
}

void DropGl()
{
    if (Renderer != nullptr)
        SDL_DestroyRenderer(Renderer);
    Renderer = nullptr;
    Texture = nullptr;
}

// The window's size in pixels as the path draws it.
void TargetSize(int* w, int* h)
{
    if (Path == PresentPath::Gl)
        SDL_GetRendererOutputSize(Renderer, w, h);
    else
        SDL_GetWindowSizeInPixels(Window, w, h);
}

bool DirectFormat(Uint32 format)
{
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// The rows of the picture that differ from what the window shows, bands that meet merged; the frame
// is kept as shown.
int ChangedPictureRows(const std::uint32_t* frame)
{
    const int n = TakeChangedRows(frame, ChangedBands);
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const RowBand b = ScaledRows(ChangedBands[i]);
        if (b.count == 0)
            continue;
        RowBand* last = m > 0 ? &PictureBands[m - 1] : nullptr;
        if (last != nullptr && last->first + last->count >= b.first)
            last->count = std::max(last->first + last->count, b.first + b.count) - last->first;
        else
            PictureBands[m++] = b;
    }
    return m;
}

// The black bars of a w x h window around the placed picture; returns how many are not empty.
int BarsAround(int w, int h, SDL_Rect bars[4])
{
    const SDL_Rect all[4] = {
        {0, 0, w, Placed.y},
        {0, Placed.y + Placed.h, w, h - Placed.y - Placed.h},
        {0, Placed.y, Placed.x, Placed.h},
        {Placed.x + Placed.w, Placed.y, w - Placed.x - Placed.w, Placed.h},
    };
    int n = 0;
    for (const SDL_Rect& bar : all)
        if (bar.w > 0 && bar.h > 0)
            bars[n++] = bar;
    return n;
}

// Where the surface path scales the picture: the window's surface from SDL, or the picture in shared
// memory the present puts itself.
struct Canvas {
    Uint8* pixels = nullptr;
    int pitch = 0;  // bytes
    int w = 0, h = 0;
    SDL_Surface* surface = nullptr;  // null for the shared picture, always 0x00RRGGBB
};

// Waits, for the shared picture, until the server has read what was put last; a shared picture that
// cannot be had leaves SDL's surface in its place.
bool TakeCanvas(int w, int h, Canvas* canvas)
{
    int pitch = 0;
    if (ShmPictureOpen())
        if (std::uint32_t* rows = ShmPictureRows(w, h, &pitch)) {
            *canvas = {reinterpret_cast<Uint8*>(rows), 4 * pitch, w, h, nullptr};
            return true;
        }
    SDL_Surface* surface = SDL_GetWindowSurface(Window);
    if (surface == nullptr)
        return false;
    *canvas = {static_cast<Uint8*>(surface->pixels), surface->pitch, surface->w, surface->h, surface};
    return true;
}

bool Direct(const Canvas& canvas)
{
    return canvas.surface == nullptr || DirectFormat(canvas.surface->format->format);
}

// All of the canvas for n = 0.
bool SendCanvas(const Canvas& canvas, const SDL_Rect* rects, int n)
{
    if (canvas.surface == nullptr) {
        SendShmPicture(rects, n);
        return true;
    }
    return (n == 0 ? SDL_UpdateWindowSurface(Window) : SDL_UpdateWindowSurfaceRects(Window, rects, n)) == 0;
}

void PaintBars(const Canvas& canvas)
{
    SDL_Rect bars[4];
    for (int i = 0, n = BarsAround(canvas.w, canvas.h, bars); i < n; ++i) {
        if (canvas.surface != nullptr) {
            SDL_FillRect(canvas.surface, &bars[i], SDL_MapRGB(canvas.surface->format, 0, 0, 0));
            continue;
        }
        for (int y = bars[i].y; y < bars[i].y + bars[i].h; ++y)
            std::fill_n(reinterpret_cast<std::uint32_t*>(canvas.pixels + y * canvas.pitch) + bars[i].x,
                        bars[i].w, 0u);
    }
}

void ScaleInto(const std::uint32_t* frame, const Canvas& canvas, RowBand rows)
{
    const int bpp = canvas.surface != nullptr ? canvas.surface->format->BytesPerPixel : 4;
    Uint8* at = canvas.pixels + (Placed.y + rows.first) * canvas.pitch + Placed.x * bpp;
    if (Direct(canvas)) {
        ScaleFrameRows(frame, reinterpret_cast<std::uint32_t*>(at), canvas.pitch / 4, rows);
        return;
    }
    std::uint32_t* scaled = Converted.data() + std::size_t(rows.first) * std::size_t(Placed.w);
    ScaleFrameRows(frame, scaled, Placed.w, rows);
    SDL_ConvertPixels(Placed.w, rows.count, SDL_PIXELFORMAT_RGB888, scaled, Placed.w * 4,
                      canvas.surface->format->format, at, canvas.pitch);
}

void AwaitSurfacePages()
{
    if (SurfacePages != nullptr && SurfacePages->joinable())
        SurfacePages->join();
}

// The shared memory behind a new window picture is mapped page by page at its first write, a few
// milliseconds at 1080p; a thread has the system map it meanwhile, without writing to it.
void MapPicturePages(const void* pixels, std::size_t bytes)
{
    AwaitSurfacePages();
    if (SurfacePages == nullptr)
        SurfacePages = new std::thread;
    *SurfacePages = std::thread(MapPages, pixels, bytes);
}

// A new surface: black bars around the frame placed, and all of it sent once.
bool PresentNewSurface(const std::uint32_t* frame, int w, int h)
{
    Canvas canvas;
    if (!TakeCanvas(w, h, &canvas))
        return false;
    TargetWidth = w, TargetHeight = h;
    Placed = FitFrame(canvas.w, canvas.h);
    PrepareScale(Placed.w, Placed.h);
    if (!Direct(canvas))
        Converted.assign(std::size_t(Placed.w) * std::size_t(Placed.h), 0);
    // Only the bars: the picture covers the rest.
    PaintBars(canvas);
    ForgetShownFrame();
    ChangedPictureRows(frame);
    ScaleInto(frame, canvas, {0, Placed.h});
    return SendCanvas(canvas, nullptr, 0);
}

// Only the rows that changed are scaled into the surface and sent; a frame like the last sends nothing.
void PresentSurface(const std::uint32_t* frame, int w, int h)
{
    if (w != TargetWidth || h != TargetHeight) {
        if (!PresentNewSurface(frame, w, h))
            TargetWidth = 0;
        return;
    }
    Canvas canvas;
    if (!TakeCanvas(w, h, &canvas) || canvas.w != w || canvas.h != h) {
        TargetWidth = 0;
        return;
    }
    const int n = ChangedPictureRows(frame);
    for (int i = 0; i < n; ++i) {
        ScaleInto(frame, canvas, PictureBands[i]);
        SentRects[i] = {Placed.x, Placed.y + PictureBands[i].first, Placed.w, PictureBands[i].count};
    }
    // A surface the window no longer has: make a new one next time.
    if (n > 0 && !SendCanvas(canvas, SentRects, n))
        TargetWidth = 0;
}

// The texture keeps what it was given: only changed rows are scaled and uploaded. The picture is drawn
// whole when anything changed, since a buffer swapped in holds no defined picture.
void PresentGl(const std::uint32_t* frame, int w, int h)
{
    if (w != TargetWidth || h != TargetHeight || Texture == nullptr) {
        if (Texture != nullptr)
            SDL_DestroyTexture(Texture);
        Placed = FitFrame(w, h);
        PrepareScale(Placed.w, Placed.h);
        Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, Placed.w,
                                    Placed.h);
        if (Texture == nullptr)
            return;
        SDL_SetTextureBlendMode(Texture, SDL_BLENDMODE_NONE);
        TargetWidth = w, TargetHeight = h;
        ForgetShownFrame();
    }
    const int n = ChangedPictureRows(frame);
    if (n == 0)
        return;
    for (int i = 0; i < n; ++i) {
        const SDL_Rect band = {0, PictureBands[i].first, Placed.w, PictureBands[i].count};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(Texture, &band, &pixels, &pitch) != 0) {
            TargetWidth = 0;  // all of it anew next time
            return;
        }
        ScaleFrameRows(frame, static_cast<std::uint32_t*>(pixels), pitch / 4, PictureBands[i]);
        SDL_UnlockTexture(Texture);
    }
    // Only the bars are cleared; the quad covers the rest.
    SDL_Rect bars[4];
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    for (int i = 0, n = BarsAround(w, h, bars); i < n; ++i)
        SDL_RenderFillRect(Renderer, &bars[i]);
    const SDL_Rect r = {Placed.x, Placed.y, Placed.w, Placed.h};
    SDL_RenderCopy(Renderer, Texture, nullptr, &r);
    SDL_RenderPresent(Renderer);
}

}  // namespace

SDL_Window* OpenPresentWindow(const char* title, int x, int y, int w, int h, Uint32 flags)
{
    // Left at its default, SDL puts a GL texture behind the window surface after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    bool forced = false;
    Path = WantedPath(&forced);
    // Made for GL from the start: a renderer on a window without it rebuilds the window.
    const Uint32 gl = Path == PresentPath::Gl ? SDL_WINDOW_OPENGL : 0;
    Window = SDL_CreateWindow(title, x, y, w, h, flags | gl);
    if (Window == nullptr && gl != 0) {
        Path = PresentPath::Surface;
        Window = SDL_CreateWindow(title, x, y, w, h, flags);
    }
    if (Window == nullptr)
        return nullptr;
    if (Path == PresentPath::Gl) {
        const bool ok = StartGl();
        if (!ok || (!forced && SoftwareRenderer(Renderer))) {
            DropGl();
            Path = PresentPath::Surface;
        }
    }
    TargetWidth = 0;
    if (Path == PresentPath::Surface && OpenShmPicture(Window)) {
        int w = 0, h = 0, pitch = 0;
        SDL_GetWindowSizeInPixels(Window, &w, &h);
        if (const std::uint32_t* rows = ShmPictureRows(w, h, &pitch))
            MapPicturePages(rows, 4 * std::size_t(pitch) * std::size_t(h));
        return Window;
    }
    SDL_Surface* surface = Path == PresentPath::Surface ? SDL_GetWindowSurface(Window) : nullptr;
    if (Path == PresentPath::Surface && surface == nullptr) {
        // A driver with no surface of its own (Wayland): whatever renderer SDL has.
        if (!StartGl())
            return nullptr;
        Path = PresentPath::Gl;
    }
    if (surface != nullptr)
        MapPicturePages(surface->pixels, std::size_t(surface->pitch) * std::size_t(surface->h));
    return Window;
}

void RepaintWholeWindow()
{
    TargetWidth = 0;
}

PresentPath CurrentPresentPath()
{
    return Path;
}

void PresentToWindow(const std::uint32_t* frame)
{
    AwaitSurfacePages();
    int w = 0, h = 0;
    TargetSize(&w, &h);
    if (w < 1 || h < 1)
        return;
    if (Path == PresentPath::Gl)
        PresentGl(frame, w, h);
    else
        PresentSurface(frame, w, h);
}

void WindowToFrame(int x, int y, int* fx, int* fy)
{
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(Window, &ww, &wh);
    TargetSize(&pw, &ph);
    // Window coordinates and pixels differ only on scaled desktops.
    if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
        x = int((long long)x * pw / ww);
        y = int((long long)y * ph / wh);
    }
    MapToFrame(FitFrame(pw, ph), x, y, fx, fy);
}
