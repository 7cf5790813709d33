// tools/issuec/tunes.cpp -- the four XM modules and the intro's PSID tune
#include "tools/issuec/issuec.h"

namespace {

unsigned U16(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
unsigned U32(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | unsigned(b[at + 3]) << 24;
}
unsigned B16(const Bytes& b, std::size_t at) { return b[at] << 8 | b[at + 1]; }

// Walks the header, the patterns and the instruments, so a cut or garbled module is caught here.
bool CheckXm(const std::string& path, const Bytes& b, Report& report)
{
    static const std::string Id = "Extended Module: ";
    if (b.size() < 336 || std::string(b.begin(), b.begin() + 17) != Id) {
        report.Error(path, "not an XM module: the signature \"Extended Module: \" is missing");
        return false;
    }
    if (b[37] != 0x1A)
        report.Error(path, "byte 37 must be 0x1A");
    if (U16(b, 58) != 0x0104) {
        report.Error(path, "the XM version is " + std::to_string(U16(b, 58)) + ", it must be 0x0104");
        return false;
    }
    const unsigned headerSize = U32(b, 60);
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
    for (unsigned i = 0; i < songLength && i < 256; ++i)
        if (b[80 + i] >= patterns)
            report.Error(path, "order " + std::to_string(i) + " names pattern " +
                                   std::to_string(b[80 + i]) + ", which does not exist");
    std::size_t at = 60 + headerSize;
    for (unsigned p = 0; p < patterns; ++p) {
        if (at + 9 > b.size()) {
            report.Error(path, "the file ends inside pattern " + std::to_string(p));
            return false;
        }
        const std::size_t length = U32(b, at);
        if (length < 9) {
            report.Error(path, "pattern " + std::to_string(p) + " has a header of " + std::to_string(length) +
                                   " bytes; it must have at least 9");
            return false;
        }
        at += length + U16(b, at + 7);
        if (at > b.size()) {
            report.Error(path, "the file ends inside pattern " + std::to_string(p));
            return false;
        }
    }
    for (unsigned i = 1; i <= instruments; ++i) {
        if (at + 29 > b.size()) {
            report.Error(path, "the file ends inside instrument " + std::to_string(i));
            return false;
        }
        const std::size_t size = U32(b, at);
        const unsigned samples = U16(b, at + 27);
        if (size < (samples == 0 ? 29u : 33u)) {
            report.Error(path, "instrument " + std::to_string(i) + " has a header of " + std::to_string(size) +
                                   " bytes, too short for its fields");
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
        std::size_t data = 0;
        for (unsigned s = 0; s < samples; ++s) {
            const std::size_t h = at + size + s * sampleHeader;
            if (h + 40 > b.size()) {
                report.Error(path, "the file ends inside the sample headers of instrument " +
                                       std::to_string(i));
                return false;
            }
            data += U32(b, h);
        }
        at += size + samples * sampleHeader + data;
    }
    if (at > b.size())
        report.Error(path, "the sample data runs past the end of the file");
    return true;
}

bool CheckPsid(const std::string& path, const Bytes& b, Report& report)
{
    if (b.size() < 126 || std::string(b.begin(), b.begin() + 4) != "PSID") {
        report.Error(path, "not a PSID tune: the signature \"PSID\" is missing");
        return false;
    }
    const int before = report.errors;
    if (B16(b, 4) != 2)
        report.Error(path, "the PSID version is " + std::to_string(B16(b, 4)) + ", it must be 2");
    if (B16(b, 6) != 124)
        report.Error(path, "the data offset must be 124");
    if (B16(b, 8) != 0)
        report.Error(path, "the header's load address must be 0, with the real one in the data");
    if (B16(b, 14) < 3)
        report.Error(path, "the tune has " + std::to_string(B16(b, 14)) +
                               " songs; song 3 is the one the intro plays");
    const unsigned load = b[124] | b[125] << 8, end = load + unsigned(b.size()) - 126;
    const unsigned init = B16(b, 10), play = B16(b, 12);
    if (end > 0x10000)
        report.Error(path, "the tune does not fit the 64 KB memory");
    if (init < load || init >= end || (play != 0 && (play < load || play >= end)))
        report.Error(path, "the init or play address lies outside the loaded data");
    return report.errors == before;
}

}  // namespace

void CompileTunes(const std::string& content, Report& report, Issue& issue)
{
    for (int n = 1; n <= 4; ++n) {
        const std::string path = content + "/tunes/tune-" + std::to_string(n) + ".xm";
        Bytes b;
        if (ReadContent(path, b, report) && CheckXm(path, b, report))
            issue.blobs["tune-" + std::to_string(n)] = b;
    }
    const std::string path = content + "/tunes/intro.sid";
    Bytes b;
    if (ReadContent(path, b, report) && CheckPsid(path, b, report))
        issue.blobs["intro-sid"] = b;
}
