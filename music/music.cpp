// music/music.cpp -- tune state, credits and the music operations over the two players
#include "music/music.h"

#include "content/issue.h"
#include "platform/platform.h"

namespace Owned {
// Keeps the chosen tune, the mute flag and a click cooldown, and turns the music operations into
// calls on the SID player for the intro and the XM player for the tunes. TakeTuneImageSizes must
// run before PlayTune, which reads the image table it fills. ToggleSound and SelectTune share one
// cooldown, which runs out only through calls of TickClickCooldown.
int TuneIndex = 1;
int SoundMuted = 0;
int ClickCooldown = 0;
std::string_view TuneTitles[TuneCount + 1];
std::string_view TuneComposers[TuneCount + 1];
const unsigned char* TuneImages[TuneCount + 1];
int TuneImageSizes[TuneCount + 1];
}  // namespace Owned
const int& TuneIndex = Owned::TuneIndex;
const int& SoundMuted = Owned::SoundMuted;
const int& ClickCooldown = Owned::ClickCooldown;
const std::string_view (&TuneTitles)[TuneCount + 1] = Owned::TuneTitles;
const std::string_view (&TuneComposers)[TuneCount + 1] = Owned::TuneComposers;
const unsigned char* const (&TuneImages)[TuneCount + 1] = Owned::TuneImages;
const int (&TuneImageSizes)[TuneCount + 1] = Owned::TuneImageSizes;

// The tables hold views, not copies, so the issue's texts must outlive them. A missing entry
// becomes empty.
void SetTuneCredits()
{
    for (int n = 1; n <= TuneCount; ++n) {
        Owned::TuneTitles[n] = n <= IssueTuneTitles.count ? IssueTuneTitles.lines[n - 1] : std::string_view();
        Owned::TuneComposers[n] =
            n <= IssueTuneComposers.count ? IssueTuneComposers.lines[n - 1] : std::string_view();
    }
}

void TakeTuneImageSizes()
{
    for (int n = 1; n <= TuneCount; ++n) {
        Owned::TuneImages[n] = IssueTunes[n].bytes;
        Owned::TuneImageSizes[n] = IssueTunes[n].size;
    }
}

void StartIntroTune()
{
    SidStart(IssueIntroTune.bytes, IssueIntroTune.size, IntroSubtune);
    SidResume();
}

void StopIntroTune()
{
    SidStop();
}

// The null call stops what is playing, so a number out of range leaves silence. Neither TuneIndex
// nor SoundMuted is touched; callers keep them in step.
void PlayTune(int n)
{
    XmPlay(nullptr, 0, XmSourceMemory);
    if (n >= 1 && n <= TuneCount)
        XmPlay(TuneImages[n], TuneImageSizes[n], XmSourceMemory);
}

void StopTune()
{
    XmPlay(nullptr, 0, XmSourceMemory);
}

void ToggleSound()
{
    if (ClickCooldown > 0)
        return;
    if (SoundMuted == 0) {
        // Muting stops the tune outright, and unmuting hands its image to the player again.
        StopTune();
        Owned::SoundMuted = 1;
    } else {
        PlayTune(TuneIndex);
        Owned::SoundMuted = 0;
    }
    Owned::ClickCooldown = ClickCooldownFrames;
}

void SelectTune(int n)
{
    // Choosing the current tune does nothing even when muted; choosing another also unmutes.
    if (ClickCooldown > 0 || n == TuneIndex)
        return;
    Owned::TuneIndex = n;
    Owned::ClickCooldown = ClickCooldownFrames;
    Owned::SoundMuted = 0;
    PlayTune(n);
}

void TickClickCooldown()
{
    if (ClickCooldown > 0)
        --Owned::ClickCooldown;
}

// Compares addresses, not contents. The null test keeps a null image from matching table entries
// not yet filled.
int TuneOfImage(const unsigned char* image)
{
    for (int n = 1; n <= TuneCount; ++n)
        if (image != nullptr && TuneImages[n] == image)
            return n;
    return 0;
}
