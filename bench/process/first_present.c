/* bench/process/first_present.c -- LD_PRELOAD shim for the process measurements: writes the
   CLOCK_REALTIME time at which the first present (present_hooks.h) returned to $FIRST_PRESENT_FILE, keeps the
   number of presents so far in $PRESENT_COUNT_FILE (every 30th), and writes the time at which an audio device
   was first set playing to $SOUND_START_FILE. */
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

static void Presented(const char* what)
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

#include "present_hooks.h"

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
