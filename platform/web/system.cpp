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

void SleepMilliseconds(int ms)
{
    if (ms > 0)
        WebSleep(ms);
}

void EndProcess(int status)
{
    WebEnd(status & 255);
}
