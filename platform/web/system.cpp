// platform/web/system.cpp -- clock, time of day, sleep and the end, from the browser
#include <emscripten.h>

#include <ctime>

#include "platform/platform.h"
#include "platform/web/web.h"

double ClockSeconds()
{
    return emscripten_get_now() / 1000.0;  // performance.now()
}

TimeOfDay LocalTimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);  // the browser's time zone
    return {t.tm_hour, t.tm_min, t.tm_sec};
}

// Only start-up's two short waits come here: the loops' waits are kept by the turns on the clock. A
// page cannot sleep without giving its thread back, so this spins.
void SleepMilliseconds(int ms)
{
    const double end = emscripten_get_now() + ms;
    while (emscripten_get_now() < end) {
    }
}

void EndProcess(int status)
{
    WebEnd(status & 255);
}
