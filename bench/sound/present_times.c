/* bench/sound/present_times.c -- LD_PRELOAD shim for the switch measurement: appends the CLOCK_MONOTONIC
   time at which each present (SDL_RenderPresent, SDL_UpdateWindowSurface,
   SDL_UpdateWindowSurfaceRects, or the flush after the magazine's own XShmPutImage) returned to
   $PRESENT_TIMES_FILE, one line each. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void Stamp(void)
{
    static int fd = -2;
    if (fd == -2) {
        const char* path = getenv("PRESENT_TIMES_FILE");
        fd = path != NULL ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (fd < 0)
        return;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    char line[40];
    const int n = snprintf(line, sizeof line, "%lld.%09ld\n", (long long)ts.tv_sec, ts.tv_nsec);
    if (write(fd, line, (size_t)n) != n)
        fd = -1;
}

void SDL_RenderPresent(void* renderer)
{
    static void (*real)(void*);
    if (real == NULL)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    Stamp();
}

int SDL_UpdateWindowSurface(void* window)
{
    static int (*real)(void*);
    if (real == NULL)
        real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const int r = real(window);
    Stamp();
    return r;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count)
{
    static int (*real)(void*, const void*, int);
    if (real == NULL)
        real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    const int r = real(window, rects, count);
    Stamp();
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
        Stamp();
    }
    return r;
}
