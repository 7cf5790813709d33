// tools/issuec/tunes.cpp -- the four XM modules and the intro's PSID tune
#include <algorithm>
#include <functional>

#include "music/music.h"
#include "platform/players/players.h"
#include "tools/issuec/issuec.h"

namespace {

// Checks five tunes from the content directory and puts those that pass into the issue as blobs. A
// module or PSID tune first has its header and layout checked byte by byte, with each fault added
// to the shared Report. Only then is it rendered by the player library and measured for sound. The
// size checks must come before the field reads, since the byte readers here do no bounds checking
// of their own. Whether a tune passes depends on the return value and, for modules, on the
// report's error count staying the same.
unsigned U16(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8;
}
unsigned U32(const Bytes& b, std::size_t at)
{
    // The top byte is made unsigned before the shift, because a byte of 0x80 or more shifted by 24
    // would not fit an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | unsigned(b[at + 3]) << 24;
}
// PSID header fields are stored high byte first, the reverse of XM fields, so bytes 0x00 0x7C read
// as 124.
unsigned B16(const Bytes& b, std::size_t at)
{
    return b[at] << 8 | b[at + 1];
}

// The swing between the lowest and the highest sample below which a tune is silence (about -60 dB of
// full scale). A swing, not a peak: the SID's output settles on a constant level in its first second,
// and is measured after it.
constexpr int SilentSwing = 64;

// Gives the highest sample minus the lowest after the first second, over all channels together. A
// sound that sits at a steady 5000 gives 0, as silence does.
int Swing(const std::vector<std::int16_t>& sound, int channels)
{
    // One second is PlayerRate samples for each interleaved channel, so stereo skips twice as many
    // values as mono.
    const std::size_t from = std::size_t(PlayerRate) * channels;
    int lo = 0, hi = 0;
    // Both ends start from the first measured sample and not from 0, or a constant offset would
    // count as a swing. A sound of one second or less leaves both at 0 and so counts as silence.
    if (sound.size() > from)
        lo = hi = sound[from];
    for (std::size_t i = from; i < sound.size(); ++i)
        lo = std::min(lo, int(sound[i])), hi = std::max(hi, int(sound[i]));
    return hi - lo;
}

std::string Bytes2(std::size_t at)
{
    return "(bytes " + std::to_string(at) + "-" + std::to_string(at + 1) + ")";
}

// Every cell of a pattern must be in its packed data, as the players unpack it.
void CheckPackedPattern(const std::string& path, const Bytes& b, std::size_t data, std::size_t size,
                        unsigned p, unsigned rows, unsigned channels, Report& report)
{
    std::size_t at = data;
    const std::size_t end = data + size;
    // Cells are stored row by row, channel by channel. With 4 channels, cell 9 is row 2, channel
    // 1, which is how the message finds its place.
    for (unsigned cell = 0; cell < rows * channels; ++cell) {
        if (at < end) {
            const unsigned char first = b[at++];
            // With the top bit set, bits 0 to 4 each announce one more byte: 0x83 is followed by
            // two. Without it, the byte is the note itself and the four other fields follow, five
            // bytes in all.
            if (first & 0x80) {
                for (int bit = 0; bit < 5; ++bit)
                    at += first >> bit & 1;
            } else {
                at += 4;
            }
        }
        // The position may step past the end inside a cell, or reach it exactly while cells are
        // still due; both are faults. Reaching it exactly after the last cell is right, and bytes
        // left over after that cell are accepted.
        if (at > end || (at == end && cell + 1 < rows * channels)) {
            report.Error(path, "the packed data of pattern " + std::to_string(p) + " (" +
                                   std::to_string(size) + " bytes from byte " + std::to_string(data) +
                                   ") ends at row " + std::to_string(cell / channels) + ", channel " +
                                   std::to_string(cell % channels) + " of its " + std::to_string(rows) +
                                   " rows of " + std::to_string(channels) + " channels");
            return;
        }
    }
}

// Walks the header, the patterns and the instruments, so a cut module gets a message that says where.
bool CheckXm(const std::string& path, const Bytes& b, Report& report)
{
    static const std::string Id = "Extended Module: ";
    if (b.size() < 17 || std::string(b.begin(), b.begin() + 17) != Id) {
        report.Error(path, "not an XM module: the signature \"Extended Module: \" is missing");
        return false;
    }
    if (b.size() < 336) {
        report.Error(path, "the file is " + std::to_string(b.size()) +
                               " bytes, too short for the 336 bytes of the XM header");
        return false;
    }
    if (b[37] != 0x1A)
        report.Error(path, "byte 37 must be 0x1A");
    if (U16(b, 58) != 0x0104) {
        report.Error(path, "the XM version is " + Hex(U16(b, 58), 4) + ", it must be 0x0104 " + Bytes2(58));
        return false;
    }
    const unsigned headerSize = U32(b, 60);
    // The size counts from byte 60: 20 bytes of fields and the 256-byte order table, which ends at
    // byte 336, the length already checked above.
    if (headerSize != 276) {
        report.Error(path, "the header size is " + std::to_string(headerSize) + ", it must be 276");
        return false;
    }
    const unsigned songLength = U16(b, 64), restart = U16(b, 66), channels = U16(b, 68);
    const unsigned patterns = U16(b, 70), instruments = U16(b, 72);
    if (songLength < 1 || songLength > 256)
        report.Error(path, "the song length must be 1..256");
    if (restart >= songLength)
        report.Error(path, "the restart position lies beyond the song");
    if (channels < 4 || channels > 16)
        report.Error(path, "the module has " + std::to_string(channels) + " channels; 4 to 16 are allowed");
    if (patterns > 256 || instruments > 128)
        report.Error(path, "too many patterns or instruments");
    const unsigned tempo = U16(b, 76), bpm = U16(b, 78);
    if (tempo < 1 || tempo > 31)
        report.Error(path, "the tempo is " + std::to_string(tempo) + " ticks a row " + Bytes2(76) +
                               "; it must be 1..31");
    if (bpm < 32 || bpm > 255)
        report.Error(path, "the BPM is " + std::to_string(bpm) + " " + Bytes2(78) + "; it must be 32..255");
    // The limit of 256 keeps a wrong song length, already reported, from reading beyond the order
    // table.
    for (unsigned i = 0; i < songLength && i < 256; ++i)
        if (b[80 + i] >= patterns)
            report.Error(path, "order " + std::to_string(i) + " names pattern " + std::to_string(b[80 + i]) +
                                   ", which does not exist");
    std::size_t at = 60 + headerSize;
    for (unsigned p = 0; p < patterns; ++p) {
        if (at + 9 > b.size()) {
            report.Error(path, "the file ends inside pattern " + std::to_string(p));
            return false;
        }
        // The header's length includes these four bytes themselves. The pattern's data is found by
        // this length and not by the 9 bytes read here, so a longer header is stepped over
        // correctly.
        const std::size_t length = U32(b, at);
        if (length < 9) {
            report.Error(path, "pattern " + std::to_string(p) + " has a header of " + std::to_string(length) +
                                   " bytes; it must have at least 9");
            return false;
        }
        const unsigned rows = U16(b, at + 5), packed = U16(b, at + 7);
        if (rows < 1 || rows > 256)
            report.Error(path, "pattern " + std::to_string(p) + " has " + std::to_string(rows) + " rows " +
                                   Bytes2(at + 5) + "; a pattern has 1..256");
        at += length;
        if (at + packed > b.size()) {
            report.Error(path, "the file ends inside pattern " + std::to_string(p));
            return false;
        }
        // A pattern with no packed data is empty and has nothing to unpack. The limit of 32
        // channels is wider than the 16 allowed above, so a module with 20 channels, already
        // reported, still has its patterns checked.
        if (packed > 0 && rows >= 1 && rows <= 256 && channels >= 1 && channels <= 32)
            CheckPackedPattern(path, b, at, packed, p, rows, channels, report);
        at += packed;
    }
    for (unsigned i = 1; i <= instruments; ++i) {
        if (at + 29 > b.size()) {
            report.Error(path, "the file ends inside instrument " + std::to_string(i));
            return false;
        }
        const std::size_t size = U32(b, at);
        const unsigned samples = U16(b, at + 27);
        // An instrument without samples may end after its sample count at byte 29. One with
        // samples also needs the four bytes that give the size of its sample headers, hence 33.
        if (size < (samples == 0 ? 29u : 33u)) {
            report.Error(path, "instrument " + std::to_string(i) + " has a header of " +
                                   std::to_string(size) + " bytes, too short for its fields");
            return false;
        }
        if (samples == 0) {
            at += size;
            continue;
        }
        if (at + 33 > b.size()) {
            report.Error(path, "the file ends inside instrument " + std::to_string(i));
            return false;
        }
        const std::size_t sampleHeader = U32(b, at + 29);
        if (sampleHeader < 40) {
            report.Error(path, "instrument " + std::to_string(i) + " has sample headers of " +
                                   std::to_string(sampleHeader) + " bytes; they must have at least 40");
            return false;
        }
        // An instrument's sample headers all come first and the sample data follows in one run, so
        // the lengths are added up here and skipped together. A 263-byte header with two 40-byte
        // sample headers and samples of 1000 and 500 bytes moves on by 263 + 80 + 1500 = 1843.
        std::size_t data = 0;
        for (unsigned s = 0; s < samples; ++s) {
            const std::size_t h = at + size + s * sampleHeader;
            if (h + 40 > b.size()) {
                report.Error(path,
                             "the file ends inside the sample headers of instrument " + std::to_string(i));
                return false;
            }
            data += U32(b, h);
        }
        at += size + samples * sampleHeader + data;
    }
    // Sample data cut short in an earlier instrument shows up when the next one is read; after the
    // last, only this comparison catches it. Bytes beyond the last sample are accepted.
    if (at > b.size())
        report.Error(path, "the sample data runs past the end of the file");
    return true;
}

// The players that will play the tunes have the last word: what they cannot load, what crashes or
// hangs them, or what stays silent, does not go in.
bool Prove(const std::string& path, const std::string& key, const Bytes& b, double seconds,
           const std::string& player, const std::string& what, const std::function<int()>& measure,
           Report& report)
{
    // The length in seconds is part of the key, so a proof made for one playing time does not
    // stand for another.
    const ProofOutcome proof = PlayApart(key + " " + std::to_string(seconds), b, measure);
    switch (proof.kind) {
    case ProofOutcome::Proven:
        // A tune already proven is accepted without looking at a swing.
        return true;
    case ProofOutcome::Unloadable:
        report.Error(path, player + " cannot load " + what + ", though the header looks right");
        return false;
    case ProofOutcome::Failed:
        report.Error(path, player + " " + proof.why + " while playing " + what + "; the tune cannot go in");
        return false;
    case ProofOutcome::Played:
        break;
    }
    if (proof.swing < SilentSwing) {
        report.Error(path, what + " plays silence: its first " + std::to_string(int(seconds)) +
                               " seconds swing by " + std::to_string(proof.swing) + " of 65535");
        return false;
    }
    // Only a tune that played and was loud enough is remembered, under the same key that was asked
    // for above. A failed or silent one is not recorded here.
    RememberProven(key + " " + std::to_string(seconds), b);
    return true;
}

bool ProveXmPlays(const std::string& path, const Bytes& b, double seconds, Report& report)
{
    return Prove(
        path, "xm", b, seconds, "libxmp", "the module",
        [&] {
            const auto sound = RenderXmOffline(b.data(), int(b.size()), seconds);
            // -1 marks an empty render. It cannot be mistaken for a measurement, as a swing is
            // never below 0.
            return sound.empty() ? -1 : Swing(sound, 2);
        },
        report);
}

bool ProveSidPlays(const std::string& path, const Bytes& b, double seconds, Report& report)
{
    // The subtune is part of the key, so choosing another song needs a new proof. IntroSubtune
    // counts from 0, while the messages count songs from 1.
    return Prove(
        path, "sid " + std::to_string(IntroSubtune), b, seconds, "libsidplayfp",
        "song " + std::to_string(IntroSubtune + 1),
        [&] {
            const auto sound = RenderSidOffline(b.data(), int(b.size()), IntroSubtune, seconds);
            return sound.empty() ? -1 : Swing(sound, 1);
        },
        report);
}

// The free pages a player may move a driver to: none (0, 0), or pages clear of the tune, of page
// zero to 3 and of the ROMs and I/O.
void CheckRelocation(const std::string& path, unsigned start, unsigned pages, unsigned load, unsigned end,
                     Report& report)
{
    if (start == 0 && pages == 0)
        return;
    // The last page is included in the range: start 0x10 with 4 pages ends at 0x13. When the page
    // count is 0 this value means nothing, and the first test below catches that case before it is
    // used.
    const unsigned last = start + pages - 1;
    const auto inside = [](unsigned page, unsigned lo, unsigned hi) { return page >= lo && page <= hi; };
    std::string wrong;
    if (pages == 0 || start == 0)
        wrong = "a range needs both a start page and a page count";
    else if (last > 0xFF)
        wrong = "the range runs past the end of memory";
    else if (start < 0x04 || inside(start, 0xA0, 0xBF) || inside(last, 0xA0, 0xBF) || last >= 0xD0 ||
             (start < 0xA0 && last > 0xBF))
        wrong = "the range reaches pages 0x00-0x03, 0xA0-0xBF or 0xD0-0xFF";
    else if (start <= (end - 1) >> 8 && last >= load >> 8)
        wrong = "the range overlaps the tune's own pages";
    if (!wrong.empty())
        report.Error(path, "the relocation range " + Bytes2(120) + " starts at page " + Hex(start, 2) +
                               " and has " + std::to_string(pages) + " pages: " + wrong);
}

// Reports all the header faults it can find in one go once the file is long enough, and returns
// false if it added any. Unlike the module check, its result alone is enough for the caller.
bool CheckPsid(const std::string& path, const Bytes& b, Report& report)
{
    if (b.size() < 4 || std::string(b.begin(), b.begin() + 4) != "PSID") {
        report.Error(path, "not a PSID tune: the signature \"PSID\" is missing");
        return false;
    }
    if (b.size() < 126) {
        report.Error(path, "the file is " + std::to_string(b.size()) +
                               " bytes, too short for the 124-byte PSID header and a load address");
        return false;
    }
    const int before = report.errors;
    if (B16(b, 4) != 2)
        report.Error(path, "the PSID version is " + std::to_string(B16(b, 4)) + ", it must be 2");
    if (B16(b, 6) != 124)
        report.Error(path, "the data offset must be 124");
    if (B16(b, 8) != 0)
        report.Error(path, "the header's load address must be 0, with the real one in the data");
    if (B16(b, 14) < IntroSubtune + 1)
        report.Error(path, "the tune has " + std::to_string(B16(b, 14)) + " songs; song " +
                               std::to_string(IntroSubtune + 1) + " is the one the intro plays");
    // The load address is in the data, low byte first, unlike the header's fields. The end is one
    // past the last byte: a 4222-byte file loading at 0x1000 carries 4096 bytes and ends at
    // 0x2000.
    const unsigned load = b[124] | b[125] << 8, end = load + unsigned(b.size()) - 126;
    const unsigned init = B16(b, 10), play = B16(b, 12);
    if (end > 0x10000)
        report.Error(path, "the tune does not fit the 64 KB memory");
    // A play address of 0 is allowed: in PSID it means that the init routine installs its own
    // interrupt handler.
    if (init < load || init >= end || (play != 0 && (play < load || play >= end)))
        report.Error(path, "the init or play address lies outside the loaded data");
    const unsigned flags = B16(b, 118);
    if (flags & 1)
        report.Error(path, "the flags " + Hex(flags, 4) + " " + Bytes2(118) +
                               " mark the data as Sidplayer (MUS) music; the intro plays 6502 code");
    // Bits 2 and 3 hold the clock, and only the value 2 is refused. Flags of 0x0018 give 2 here,
    // while 0x0014 gives 1, which is PAL.
    if ((flags >> 2 & 3) == 2)
        report.Error(path, "the flags " + Hex(flags, 4) + " " + Bytes2(118) +
                               " ask for the NTSC clock; the intro's tune is paced at 50 Hz (PAL)");
    CheckRelocation(path, b[120], b[121], load, end, report);
    return report.errors == before;
}

}  // namespace

bool CompileXmTune(const std::string& path, const Bytes& b, double seconds, Report& report)
{
    const int before = report.errors;
    // The order matters: the player gets the module only after a complete walk that added no
    // errors.
    return CheckXm(path, b, report) && report.errors == before && ProveXmPlays(path, b, seconds, report);
}

bool CompilePsidTune(const std::string& path, const Bytes& b, double seconds, Report& report)
{
    return CheckPsid(path, b, report) && ProveSidPlays(path, b, seconds, report);
}

void CompileTunes(const std::string& content, Report& report, Issue& issue)
{
    // A tune that fails leaves its block unset, but the remaining ones are still checked, so one
    // run reports the faults of all.
    for (int n = 1; n <= 4; ++n) {
        const std::string path = content + "/tunes/tune-" + std::to_string(n) + ".xm";
        Bytes b;
        if (ReadContent(path, b, report) && CompileXmTune(path, b, ProofSeconds, report))
            issue.blobs[TuneBlock(n)] = b;
    }
    const std::string path = content + "/tunes/intro.sid";
    Bytes b;
    if (ReadContent(path, b, report) && CompilePsidTune(path, b, ProofSeconds, report))
        issue.blobs[IntroTuneBlock] = b;
}
