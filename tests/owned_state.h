// tests/owned_state.h -- the one way tests write program-wide state: the owners' own variables
#pragma once
#include <type_traits>

#include "assets/images.h"
#include "assets/reader_font.h"
#include "intro/intro.h"
#include "intro/intro_font.h"
#include "intro/scroller.h"
#include "music/music.h"
#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/pointer.h"
#include "reader/scroller.h"
#include "shell/state.h"

// The program sees each variable through a read-only view (extern const T& Name) and only its owner
// writes it, as Owned::Name; a test that sets up state does the same. The types come from the views, so
// they cannot drift apart.
#define OWNED_STATE(name)                              \
    namespace Owned {                                  \
    extern std::remove_cvref_t<decltype(::name)> name; \
    }
OWNED_STATE(FrameCounter)
OWNED_STATE(QuitRequested)
OWNED_STATE(IssueTitle)
OWNED_STATE(BackgroundBuffer)
OWNED_STATE(LogoIndices)
OWNED_STATE(LogoPalette)
OWNED_STATE(ReaderFont)
OWNED_STATE(TintTable)
OWNED_STATE(SectionText)
OWNED_STATE(LineColour)
OWNED_STATE(PageLines)
OWNED_STATE(LineCount)
OWNED_STATE(SectionCaptions)
OWNED_STATE(ScrollText)
OWNED_STATE(TopLine)
OWNED_STATE(SubLineOffset)
OWNED_STATE(CurrentSection)
OWNED_STATE(ShownSection)
OWNED_STATE(PageTransition)
OWNED_STATE(PageCover)
OWNED_STATE(ScrollerSpeed)
OWNED_STATE(ScrollerKeyLatch)
OWNED_STATE(PageKeyFrames)
OWNED_STATE(ButtonTable)
OWNED_STATE(PointerIcons)
OWNED_STATE(PointerMode)
OWNED_STATE(PointerAnchor)
OWNED_STATE(ScrollbarDrag)
OWNED_STATE(ScrollbarGlow)
OWNED_STATE(WheelPrevious)
OWNED_STATE(ScrollerPos)
OWNED_STATE(ScrollerOffset)
OWNED_STATE(ScrollerColour)
OWNED_STATE(ScrollerNextColour)
OWNED_STATE(IntroLines)
OWNED_STATE(BarY)
OWNED_STATE(BarDown)
OWNED_STATE(TributeMode)
OWNED_STATE(IntroFont)
OWNED_STATE(IntroFontPalette)
OWNED_STATE(IntroScrollText)
OWNED_STATE(IntroScrollPos)
OWNED_STATE(IntroScrollOffset)
OWNED_STATE(TuneIndex)
OWNED_STATE(SoundMuted)
OWNED_STATE(ClickCooldown)
OWNED_STATE(TuneTitles)
OWNED_STATE(TuneComposers)
OWNED_STATE(TuneImages)
OWNED_STATE(TuneImageSizes)
#undef OWNED_STATE
