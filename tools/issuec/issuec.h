// tools/issuec/issuec.h -- the issue compiler: checks the content files and embeds them
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/language.h"

using Bytes = std::vector<unsigned char>;
using Lines = std::vector<std::string>;  // code page 437 bytes

// Errors stop the build; warnings are printed and let it go on. A file shows at most MessagesPerFile
// errors and as many warnings; Finish says how many more there were.
struct Report {
    static constexpr int MessagesPerFile = 20;
    int errors = 0;
    std::map<std::string, int> errorsByFile, warningsByFile;
    std::vector<std::string> shown;  // every message printed, as printed (for the studio's panel)
    void Error(const std::string& where, const std::string& what);
    void Warning(const std::string& where, const std::string& what);
    void Finish();

private:
    void Show(const std::string& line);
    bool Counted(std::map<std::string, int>& tally, const std::string& where);
};

bool ReadFile(const std::string& path, Bytes& bytes);
bool IsDirectory(const std::string& path);
// A file the issue needs: its absence is an error.
bool Present(const std::string& path, Report& report);
bool ReadContent(const std::string& path, Bytes& bytes, Report& report);
std::string Where(const std::string& file, int line, int column = 0);

// Values in messages: a character as itself and its code point ("'É' (U+00C9)"), a code page 437
// byte likewise, numbers of a binary header in hexadecimal with a fixed width ("0x0104").
std::string ShowCodePoint(std::uint32_t cp);
std::string ShowCharacter(unsigned char cp437);
std::string Hex(unsigned value, int digits);
// The line (from 1) of the first carriage return not followed by a line feed; 0 when there is none.
int LoneCarriageReturnLine(const Bytes& bytes);
extern const char* const LineEndingAdvice;
// A comment right below a line of text may be text that happens to start with "#".
void WarnCommentInText(const std::string& path, int lineNo, Report& report);

// Text: UTF-8 in, code page 437 bytes out; characters outside the repertoire are errors.
bool DecodeTextFile(const std::string& path, Report& report, std::vector<std::string>& lines,
                    bool allowTabs = false);

// The lines between "<<< NAME" and ">>>" in a page: which generated block they are, lines `first` up to
// but not including `last`, counted as the program holds the page (the marks left out) from 0; `line` is
// the file's line of the opening mark, for messages.
struct PageBlock {
    std::string name;
    std::size_t first, last;
    int line;
};

struct Issue {
    std::map<IssueBlock, Bytes> blobs;  // embedded byte blocks; an absent one is empty
    std::vector<Lines> sections = std::vector<Lines>(14);
    std::vector<std::vector<PageBlock>> blocks = std::vector<std::vector<PageBlock>>(14);
    std::vector<std::string> sectionFiles = std::vector<std::string>(14);
    Lines scrollPieces;
    Lines introLines, introScroll, tributeLines, tributeScroll;
    Lines tuneTitles, tuneComposers;
    std::string number, month, title;
    Lines captions;
    std::vector<int> pointerData;
};

// The issue file comes first: the texts fill in its number and month.
void CompileIssueFile(const std::string& content, Report& report, Issue& issue);
// The line with {number}, {month} and {MONTH} replaced; other words in braces are errors.
std::string FillIn(const std::string& line, const Issue& issue, const std::string& where, Report& report);
// The rules of the page (80 columns, boxes that keep their frame, chart points the scoring allows, one
// place per place in a competition) on lines 0..endLine-1, and the 43 columns of an intro band line.
void CheckPageRules(const std::string& path, const Lines& lines, int endLine, Report& report);
void CheckBandLine(const std::string& where, const std::string& line, Report& report);
void CompileImages(const std::string& content, Report& report, Issue& issue);
void CompilePages(const std::string& content, Report& report, Issue& issue);
void CompileScroll(const std::string& content, Report& report, Issue& issue);
void CompileIntroTexts(const std::string& content, Report& report, Issue& issue);
void CompilePointerData(const std::string& content, Report& report, Issue& issue);
void CompileTunes(const std::string& content, Report& report, Issue& issue);
// One tune image as CompileTunes judges it, with `seconds` of it rendered by its player.
constexpr double ProofSeconds = 10.0;
bool CompileXmTune(const std::string& path, const Bytes& b, double seconds, Report& report);
bool CompilePsidTune(const std::string& path, const Bytes& b, double seconds, Report& report);

// Tunes are proven by playing them in a child process, so that a player that crashes or hangs on a
// tune refuses it instead of ending the compiler. A tune once proven is kept in the cache folder (when
// one is set) and not played again; the text edition, which carries no tunes, skips the proofs.
enum class TuneProofs { Play, Skip };
void SetTuneProofs(TuneProofs mode, const std::string& cacheDir = "");
struct ProofOutcome {
    enum Kind { Proven, Played, Unloadable, Failed } kind;
    int swing;        // Played: the swing `measure` found
    std::string why;  // Failed: what happened to the player
};
// Runs `measure` (a swing, or -1 when the player cannot load the tune) apart, unless `b` under `key`
// is already proven; RememberProven records a success. Ten seconds of a tune take well under a second
// to render: a player still busy after stallSeconds has hung.
constexpr int ProofStallSeconds = 60;
ProofOutcome PlayApart(const std::string& key, const Bytes& b, const std::function<int()>& measure,
                       int stallSeconds = ProofStallSeconds);
void RememberProven(const std::string& key, const Bytes& b);

// Every Compile step above; false, with the count of errors on stderr, when the content has errors.
bool CompileIssue(const std::string& content, Report& report, Issue& issue);
bool WriteIssue(const Issue& issue, const std::string& outDir);
