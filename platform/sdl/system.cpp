// platform/sdl/system.cpp -- clock, time of day, sleep and the process end
#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/platform.h"

double ClockSeconds()
{
    static const Uint64 start = SDL_GetPerformanceCounter();
    static const double freq = double(SDL_GetPerformanceFrequency());
    return double(SDL_GetPerformanceCounter() - start) / freq;
}

TimeOfDay LocalTimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_hour, t.tm_min, t.tm_sec};
}

void SleepMilliseconds(int ms)
{
    if (ms <= 0)
        return;
    timespec t = {ms / 1000, long(ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

void HandTurnsToHost(void (*)()) {}  // the program's own loops run on the desktop

// No static destructors: the player threads may still be running.
void EndProcess(int status)
{
    std::fflush(nullptr);
    _exit(status & 255);
}
