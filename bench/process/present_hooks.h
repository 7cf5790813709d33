/* bench/process/present_hooks.h -- the presents the LD_PRELOAD shims see: SDL_RenderPresent,
   SDL_UpdateWindowSurface, SDL_UpdateWindowSurfaceRects, and the flush after the magazine's own
   XShmPutImage. Each calls Presented(what) once it has returned; the shim defines Presented before it
   includes this. */
#include <dlfcn.h>
#include <stddef.h>

void SDL_RenderPresent(void* renderer)
{
    static void (*real)(void*);
    if (real == NULL)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    Presented("SDL_RenderPresent");
}

int SDL_UpdateWindowSurface(void* window)
{
    static int (*real)(void*);
    if (real == NULL)
        real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const int r = real(window);
    Presented("SDL_UpdateWindowSurface");
    return r;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count)
{
    static int (*real)(void*, const void*, int);
    if (real == NULL)
        real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    const int r = real(window, rects, count);
    Presented("SDL_UpdateWindowSurfaceRects");
    return r;
}

/* The magazine's own picture in X shared memory: puts that ask for a note when read, then one flush
   for the frame. */
static void* Noted; /* the connection that put such a picture since its last flush */

int XShmPutImage(void* display, unsigned long drawable, void* gc, void* image, int sx, int sy, int dx, int dy,
                 unsigned w, unsigned h, int sendEvent)
{
    typedef int (*Put)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned, int);
    static Put real;
    if (real == NULL)
        real = (Put)dlsym(RTLD_NEXT, "XShmPutImage");
    const int r = real(display, drawable, gc, image, sx, sy, dx, dy, w, h, sendEvent);
    if (sendEvent)
        Noted = display;
    return r;
}

int XFlush(void* display)
{
    static int (*real)(void*);
    if (real == NULL)
        real = (int (*)(void*))dlsym(RTLD_NEXT, "XFlush");
    const int r = real(display);
    if (display != NULL && display == Noted) {
        Noted = NULL;
        Presented("XShmPutImage");
    }
    return r;
}
