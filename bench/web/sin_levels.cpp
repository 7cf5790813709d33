// bench/web/sin_levels.cpp -- the levels the program rounds from sin (the intro's bar and scroller
// shading, the page's rainbow), written out for many clocks and frame counters, so that the desktop's
// and the browser's libm can be compared where it matters: after rounding. Also the raw sin bits.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace {

std::FILE* Out;

void Put(int v)
{
    const unsigned char b = (unsigned char)v;
    std::fwrite(&b, 1, 1, Out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return std::fprintf(stderr, "usage: sin_levels LEVELS.bin SINS.bin\n"), 2;
    Out = std::fopen(argv[1], "wb");
    // As a replay script's clock runs: a start set with 'clock', then 1/60 s per frame, an hour long.
    const double starts[] = {0.0, 0.2, 0.72, 1.4, 12.5, 1000.0};
    for (double start : starts) {
        double previous = 0.0;
        for (long long ticks = 0; ticks < 60LL * 60 * 60 * 1000; ticks += 1000) {
            const double t = start + double(ticks) / 60000.0;
            const double barY = std::sin(t * 4.0) * 85.0 + 130.0;  // intro/intro.cpp
            Put(int(std::nearbyint(barY)));
            Put(barY > previous ? 1 : 0);
            previous = barY;
            for (int k = 0; k < 51; ++k) {  // intro/scroller.cpp
                const double a = std::sin((t * 85.0 + k) / 9.0) * 60.0;
                Put(int(std::nearbyint(std::sin((t * 95.0 + k) / 5.0) * 60.0 + a + 120.0)));
            }
        }
    }
    // reader/page.cpp: the rainbow over ten million reader frames of FrameCounter.
    for (long long n = 0; n < 10000000; ++n) {
        const int t = int(unsigned(n) * 14u);
        for (double rate : {0.002, 0.003, 0.001})
            Put(int(std::nearbyint(std::sin(t * rate) * 124 + 125)));
    }
    std::fclose(Out);

    std::FILE* sins = std::fopen(argv[2], "wb");
    for (long i = 0; i < 2000000; ++i) {
        const double s = std::sin(double(i) * 0.0137 - 3000.0);
        std::fwrite(&s, sizeof s, 1, sins);
    }
    std::fclose(sins);
    return 0;
}
