// tests/replay_script_test.cpp -- the replay tool's script lines, reports, shots and statuses
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "content/issue.h"
#include "tests/replay_run.h"

namespace {

TEST(ReplayScript, BadLinesNameTheirLine)
{
    const char* bad[] = {
        "frames 0",         "frames",     "frames x",    "key down ctrl", "key sideways escape",
        "mouse 10",         "mouse 10 y", "button left", "wheel",         "wheel 1.5",
        "time 24:00:00",    "time 12:00", "clock soon",  "clock 1e300",   "shot",
        "shot a.png b.png", "state",      "calls now",   "open fails",    "quit",
    };
    // Each bad line is the fourth of its script, after a comment, a line with a trailing comment
    // and an empty line, so the reported number is right only if all of those are counted.
    for (const char* line : bad) {
        const ReplayResult r =
            RunReplay(std::string("# a comment\nframes 2  # and one here\n\n") + line + "\nframes 1\n");
        EXPECT_EQ(r.status, 2) << line;
        // Only the start of the message is compared; rfind with position 0 tests for a prefix.
        EXPECT_EQ(r.err.rfind("test.script:4: ", 0), 0u) << line << ": " << r.err;
        EXPECT_EQ(r.out, "") << line;
    }
}

TEST(ReplayScript, UnknownStateStopsAtItsLine)
{
    const ReplayResult r = RunReplay("frames 1\nstate FrameCounter\nstate NoSuchThing\nframes 5\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "FrameCounter=0\n");
    EXPECT_EQ(r.err, "test.script:3: unknown state NoSuchThing\n");
}

TEST(ReplayScript, ReportsAndTheEndOfTheScript)
{
    // State can be read before any frame has run.
    const ReplayResult r = RunReplay("state IssueTitle QuitRequested\nframes 2\nstate FrameCounter\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "IssueTitle=\"" + std::string(IssueTitleLine) + "\"\nQuitRequested=0\nFrameCounter=0\n");
    EXPECT_EQ(r.err, "");
}

TEST(ReplayScript, OpenFailsEndsWithMinusOne)
{
    const ReplayResult r = RunReplay("open fails\nframes 1\nstate FrameCounter\n");
    // An exit status keeps only the low eight bits, so -1 arrives as 255.
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// Reads four bytes, highest first: 00 00 03 20 is 800. The caller must make sure that at + 4 is
// within the string. The cast keeps bytes from 128 up from being sign-extended.
std::uint32_t Big32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | (unsigned char)s[at + i];
    return v;
}

// The pixels of our own PNGs: one zlib stream, every row filtered by the row above.
std::string PngPixels(const std::string& png)
{
    std::string z;
    // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, n data bytes
    // and a 4-byte CRC, hence the step of 12 + n. The data of all IDAT chunks form one stream and
    // are joined before unpacking.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t n = Big32(png, at);
        if (png.compare(at + 4, 4, "IDAT") == 0)
            z += png.substr(at + 8, n);
        at += 12 + n;
    }
    // Each of the 600 rows is one filter byte and 800 x 3 = 2400 colour bytes, so 2401.
    std::string raw(600 * 2401, '\0');
    uLongf size = uLongf(raw.size());
    // A longer stream makes uncompress fail and a shorter one shows in size. Both give an empty
    // string, which no full frame equals.
    if (uncompress((Bytef*)raw.data(), &size, (const Bytef*)z.data(), uLong(z.size())) != Z_OK ||
        size != raw.size())
        return "";
    std::string pixels(600 * 2400, '\0');
    for (std::size_t row = 0; row < 600; ++row) {
        // Filter type 2 stores the difference from the byte above; another type would need other
        // arithmetic and is refused.
        if (raw[row * 2401] != 2)
            return "";
        for (std::size_t i = 0; i < 2400; ++i) {
            const unsigned char above = row > 0 ? (unsigned char)pixels[(row - 1) * 2400 + i] : 0;
            // The sum wraps at 256, as the filter requires: 200 + 100 gives 44. The row above must
            // already be decoded, so rows go from top to bottom.
            pixels[row * 2400 + i] = char((unsigned char)raw[row * 2401 + 1 + i] + above);
        }
    }
    return pixels;
}

TEST(ReplayScript, ShotsHoldTheLastPresentedFrame)
{
    std::string dir;
    // No frame runs between the two shots, so both files must hold the same picture. Asking for
    // the folder keeps it from being deleted, and the test removes it itself.
    const ReplayResult r = RunReplay("frames 30\nshot a.png\nshot a.ppm\n", &dir);
    EXPECT_EQ(r.status, 3) << r.err;
    const std::string png = ReadWholeFile(dir + "/a.png");
    const std::string ppm = ReadWholeFile(dir + "/a.ppm");
    std::system(("rm -rf " + dir).c_str());

    const std::string head = "P6\n800 600\n255\n";
    ASSERT_EQ(ppm.size(), head.size() + 1440000);
    EXPECT_EQ(ppm.substr(0, head.size()), head);
    // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25, so beyond 33 bytes the
    // header reads below stay in range.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(Big32(png, 16), 800u);
    EXPECT_EQ(Big32(png, 20), 600u);
    EXPECT_EQ(png.substr(24, 2), std::string("\x08\x02", 2));  // 8-bit RGB
    EXPECT_EQ(Big32(png, 29), 0x15141527u);                    // CRC of this IHDR
    EXPECT_TRUE(PngPixels(png) == ppm.substr(head.size())) << "PNG and PPM differ";
}

TEST(ReplayScript, RelativeShotsLandBesideTheScriptWhereverItRuns)
{
    char dir[] = "/tmp/quorvane-shots-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string folder = dir;
    std::system(("mkdir -p " + folder + "/scripts " + folder + "/elsewhere").c_str());
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the tool starts. One shot path is relative, the other absolute.
    std::ofstream(folder + "/scripts/s.replay") << "frames 1\nshot a.png\nshot " << folder << "/b.ppm\n";
    const ReplayResult r =
        RunCommand("cd " + folder + "/elsewhere && '" QUORVANE_REPLAY "' ../scripts/s.replay");
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_FALSE(ReadWholeFile(folder + "/scripts/a.png").empty());
    EXPECT_FALSE(ReadWholeFile(folder + "/b.ppm").empty());
    // A missing file reads as empty, so this shows that nothing was written to the folder the tool
    // was started in.
    EXPECT_TRUE(ReadWholeFile(folder + "/elsewhere/a.png").empty());
    std::system(("rm -rf " + folder).c_str());
}

TEST(ReplayScript, TimeAndClockLinesReachTheProgram)
{
    // The intro's bar follows the clock: two runs apart only in their clock line must differ there.
    const ReplayResult a = RunReplay("frames 1\nstate BarY\nclock 7.25\nframes 1\nstate BarY\n");
    const ReplayResult b = RunReplay("frames 1\nstate BarY\nclock 0\nframes 1\nstate BarY\n");
    EXPECT_EQ(a.status, 3);
    // The first report comes before the clock line and must match in both runs; the difference
    // found next can then only lie in the second one.
    EXPECT_EQ(a.out.substr(0, a.out.find('\n')), b.out.substr(0, b.out.find('\n')));
    EXPECT_NE(a.out, b.out);
}

}  // namespace

namespace {

TEST(ReplayScript, BuffersAndLogoByName)
{
    const std::string bmp = ReadWholeFile(QUORVANE_SOURCE_DIR "/content/background.bmp");
    ASSERT_EQ(bmp.size(), 1440054u) << "content/background.bmp";
    // The file stores blue, green and red in that order; the result is the decimal number that the
    // state report prints.
    auto pixel = [&](std::size_t at) {
        return std::to_string((unsigned char)bmp[at + 2] << 16 | (unsigned char)bmp[at + 1] << 8 |
                              (unsigned char)bmp[at]);
    };
    // Rows in the file run from the bottom up after a 54-byte header. Pixel 0, at the top left, is
    // at 54 + 599 x 2400 = 1437654, and pixel 479999, at the bottom right, at 54 + 799 x 3 = 2451.
    // Index 480000 is one past the end and must be refused.
    const ReplayResult r = RunReplay(
        "frames 1\nstate BackgroundBuffer[0] BackgroundBuffer[479999] WorkBuffer[0] LogoPalette[0] "
        "LogoIndices[103999]\nstate BackgroundBuffer[480000]\n");
    EXPECT_EQ(r.status, 2);
    // The comparison is by prefix, so the value of the last logo index is left open.
    EXPECT_EQ(r.out.rfind("BackgroundBuffer[0]=" + pixel(1437654) + "\nBackgroundBuffer[479999]=" +
                              pixel(2451) + "\nWorkBuffer[0]=0\nLogoPalette[0]=0\nLogoIndices[103999]=",
                          0),
              0u)
        << r.out;
    EXPECT_EQ(r.err, "test.script:3: unknown state BackgroundBuffer[480000]\n");
}

}  // namespace

namespace {

// As window messages, input from the lines before the first frame reaches the program inside the first
// present: the intro's first exit test has not seen the Escape yet.
TEST(ReplayScript, InputBeforeTheFirstFrameArrivesWithIt)
{
    const ReplayResult r = RunReplay(
        "key down escape\nmouse 5 6\nframes 1\nstate FrameCounter\nframes 1\n"
        "state FrameCounter\n");
    EXPECT_EQ(r.status, 3);
    // After the first frame the counter still reads 0; the Escape takes effect in the second,
    // after which it reads 14.
    EXPECT_EQ(r.out, "FrameCounter=0\nFrameCounter=14\n");
}

}  // namespace
