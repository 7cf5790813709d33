/* bench/process/first_present.c -- LD_PRELOAD shim for the process measurements: writes the
   CLOCK_REALTIME time at which the first SDL_RenderPresent (or SDL_UpdateWindowSurface, or
   SDL_UpdateWindowSurfaceRects, or the flush after the magazine's own XShmPutImage) returned to
   $FIRST_PRESENT_FILE, keeps the number of presents so far in $PRESENT_COUNT_FILE (every 30th), and writes
   the time at which an audio device was first set playing to $SOUND_START_FILE. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int Done;
static long Presents;

static void Count(void)
{
    if (++Presents % 30 != 0)
        return;
    const char* path = getenv("PRESENT_COUNT_FILE");
    if (path == NULL)
        return;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    FILE* f = fopen(path, "w");
    if (f == NULL)
        return;
    fprintf(f, "%ld %lld.%09ld\n", Presents, (long long)ts.tv_sec, ts.tv_nsec);
    fclose(f);
}

static void Stamp(const char* what)
{
    Count();
    if (Done)
        return;
    Done = 1;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    const char* path = getenv("FIRST_PRESENT_FILE");
    if (path == NULL)
        return;
    FILE* f = fopen(path, "w");
    if (f == NULL)
        return;
    fprintf(f, "%lld.%09ld %s\n", (long long)ts.tv_sec, ts.tv_nsec, what);
    fclose(f);
}

void SDL_RenderPresent(void* renderer)
{
    static void (*real)(void*);
    if (real == NULL)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    Stamp("SDL_RenderPresent");
}

int SDL_UpdateWindowSurface(void* window)
{
    static int (*real)(void*);
    if (real == NULL)
        real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const int r = real(window);
    Stamp("SDL_UpdateWindowSurface");
    return r;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count)
{
    static int (*real)(void*, const void*, int);
    if (real == NULL)
        real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    const int r = real(window, rects, count);
    Stamp("SDL_UpdateWindowSurfaceRects");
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
        Stamp("XShmPutImage");
    }
    return r;
}

void SDL_PauseAudioDevice(unsigned dev, int pause)
{
    static void (*real)(unsigned, int);
    static int sounded;
    if (real == NULL)
        real = (void (*)(unsigned, int))dlsym(RTLD_NEXT, "SDL_PauseAudioDevice");
    real(dev, pause);
    if (pause != 0 || sounded)
        return;
    sounded = 1;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    const char* path = getenv("SOUND_START_FILE");
    FILE* f = path != NULL ? fopen(path, "w") : NULL;
    if (f == NULL)
        return;
    fprintf(f, "%lld.%09ld\n", (long long)ts.tv_sec, ts.tv_nsec);
    fclose(f);
}
