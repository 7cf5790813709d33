// platform/players/fade.cpp -- the short gain ramps every start and stop of a stream passes through
#include <cstdint>

#include "platform/players/players.h"

bool StepFade(Fade& fade, bool up, std::int16_t* out, int frames, int channels)
{
    const int target = up ? FadeFrames : 0;
    for (int f = 0; f < frames; ++f) {
        if (fade.level != target)
            fade.level += up ? 1 : -1;
        if (fade.level == FadeFrames)
            continue;
        std::int16_t* frame = out + f * channels;
        for (int c = 0; c < channels; ++c)
            frame[c] = std::int16_t(frame[c] * fade.level / FadeFrames);
    }
    return fade.level == target;
}
