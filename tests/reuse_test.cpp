// tests/reuse_test.cpp -- a reader frame that starts from the kept composition is the frame composed anew
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/replay_run.h"

namespace {

// A long, varied reading session: standing still, keys, the wheel, dragging the text and the thumb,
// the arrow buttons, section changes (sections 4 and 5 carry rainbow headings) and the scroller keys.
std::string ReadingSession(unsigned seed, int frames)
{
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Section buttons 1..10 and the Help and Rules tabs, at their centres.
    const int sections[][2] = {{156, 66}, {156, 85},  {156, 105}, {156, 124}, {156, 144}, {623, 66},
                               {623, 85}, {623, 104}, {623, 123}, {623, 143}, {709, 50},  {74, 50}};
    std::string s = "frames 2\nkey down escape\nframes 1\nkey up escape\n";
    int left = frames;
    auto run = [&](int n) {
        for (int i = 0; i < n && left > 0; ++i, --left)
            s += "frames 1\nstate FrameHash\n";
    };
    while (left > 0) {
        switch (pick(0, 8)) {
        case 0:
            run(pick(1, 8));
            break;
        case 1:
        case 2: {
            const char* key = pick(0, 1) ? "down" : "up";
            s += std::string("key down ") + key + "\n";
            run(pick(1, 20));
            s += std::string("key up ") + key + "\n";
            run(pick(0, 4));
            break;
        }
        case 3:
            s += "wheel " + std::to_string(pick(-6, 6)) + "\n";
            run(pick(1, 6));
            break;
        case 4: {
            const auto& b = sections[pick(0, 11)];
            s += "mouse " + std::to_string(b[0]) + " " + std::to_string(b[1]) + "\nbutton down\n";
            run(1);
            s += "button up\nmouse 400 300\n";
            run(pick(40, 110));  // the blinds take 98 frames
            break;
        }
        case 5: {
            int y = pick(200, 500);
            s += "mouse 400 " + std::to_string(y) + "\nbutton down\n";
            for (int i = pick(2, 12); i > 0; --i) {
                y += pick(-30, 30);
                s += "mouse 400 " + std::to_string(y) + "\n";
                run(1);
            }
            s += "button up\n";
            break;
        }
        case 6: {
            s += "mouse 771 " + std::to_string(pick(130, 540)) + "\nbutton down\n";
            run(1);
            s += "mouse 771 " + std::to_string(pick(130, 540)) + "\n";
            run(pick(1, 5));
            s += "button up\n";
            break;
        }
        case 7: {
            s += pick(0, 1) ? "mouse 771 114\nbutton down\n" : "mouse 771 561\nbutton down\n";
            run(pick(1, 15));
            s += "button up\nmouse 400 300\n";
            break;
        }
        default: {
            const char* key = pick(0, 1) ? "left" : "right";
            s += std::string("key down ") + key + "\n";
            run(1);
            s += std::string("key up ") + key + "\n";
            break;
        }
        }
    }
    return s + "state ReusedFrames\n";
}

TEST(FrameReuse, EveryFrameEqualsTheFrameComposedAnew)
{
    for (unsigned seed : {1u, 2u}) {
        const std::string script = ReadingSession(seed, 1500);
        const ReplayResult kept = RunReplay(script);
        const ReplayResult anew = RunReplay(script, nullptr, "--no-reuse");
        ASSERT_EQ(kept.status, 3) << kept.err;
        ASSERT_EQ(anew.status, 3) << anew.err;
        // Compared line by line so a failure names the first frame that differs.
        std::istringstream a(kept.out), b(anew.out);
        std::string la, lb;
        int frame = 0, reused = 0;
        while (std::getline(a, la) && std::getline(b, lb)) {
            if (la.rfind("ReusedFrames=", 0) == 0) {
                reused = std::stoi(la.substr(13));
                EXPECT_EQ(lb, "ReusedFrames=0") << "--no-reuse composes every frame";
                break;
            }
            ASSERT_EQ(la, lb) << "seed " << seed << ": reader frame " << frame << " differs";
            ++frame;
        }
        EXPECT_EQ(frame, 1500);
        // Standing still is common in the session: most of those frames must come from the kept one.
        EXPECT_GT(reused, 200) << "seed " << seed;
    }
}

}  // namespace
