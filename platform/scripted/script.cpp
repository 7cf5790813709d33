// platform/scripted/script.cpp -- replay scripts: input, clock and reports between runs of presented frames
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/printable.h"
#include "platform/scripted/scripted.h"
#include "platform/scripted/scripted_internal.h"

namespace {

// A new kind needs a verb in ParseLine and a case in Execute; if it is input it also belongs in
// IsInput, or it would run while the screen is still opening.
enum class Op {
    OpenFails,
    Frames,
    KeyDown,
    KeyUp,
    Mouse,
    ButtonDown,
    ButtonUp,
    Wheel,
    Time,
    Clock,
    Shot,
    State,
    Calls
};

// One parsed line. The meaning of a, b and c depends on op: a frame count, a key, a pointer
// position, wheel steps, or hour, minute and second. The line number is kept for the messages of
// Stop.
struct Command {
    int line = 0;
    Op op = Op::Frames;
    int a = 0, b = 0, c = 0;
    double seconds = 0.0;
    std::vector<std::string> words;  // shot: the file; state: the names
};

struct KeyName {
    const char* name;
    Key key;
};

// Names are matched exactly, in lower case. The message for an unknown key in ParseLine repeats
// this list, so the two change together.
constexpr KeyName KeyNames[] = {
    {"escape", Key::Escape}, {"up", Key::Up},
    {"down", Key::Down},     {"left", Key::Left},
    {"right", Key::Right},   {"j", Key::J},
    {"q", Key::Q},           {"v", Key::V},
    {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
    {"home", Key::Home},     {"end", Key::End},
    {"space", Key::Space},   {"shift", Key::Shift},
};

bool Loaded = false;
std::vector<Command> Commands;
// Index of the next command to run.
std::size_t Next = 0;
// Presents still to come before the script goes on, counted down in ScriptAfterPresent.
int Budget = 0;
std::string ScriptName = "script";
std::string ShotFolder;  // where relative shot files go: the script's own folder
ScriptedStateReader StateReader = nullptr;
ScriptedShotTeller ShotTeller = nullptr;
// Input read while the screen opens waits for the first present, where window messages are handled.
bool Opening = false;
// These point into Commands, which must therefore stay unchanged while any are waiting.
std::vector<const Command*> Held;

// The whole word must be one decimal number that fits an int. A leading plus is skipped here
// because std::from_chars does not accept one.
bool ParseInt(const std::string& s, int& v)
{
    const char* end = s.data() + s.size();
    const char* from = s.data() + (!s.empty() && s[0] == '+' ? 1 : 0);
    auto [p, ec] = std::from_chars(from, end, v);
    return ec == std::errc() && p == end && from != end;
}

// The number must reach the end of the word, so "1.5s" fails. The empty word is ruled out
// separately, since strtod would stop at its end as well.
bool ParseSeconds(const std::string& s, double& v)
{
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    // Within about thirty years: the intro's phases and the milliseconds of the calls stay finite.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v) && std::fabs(v) <= 1e9;
}

// Takes exactly HH:MM:SS with leading zeros: 07:05:09 gives 7, 5 and 9, while 7:05:09 is refused
// for its length.
bool ParseTime(const std::string& s, int& h, int& m, int& sec)
{
    if (s.size() != 8 || s[2] != ':' || s[5] != ':')
        return false;
    // ParseInt accepts a sign, so without this test "+7:05:09" would pass as seven o'clock.
    for (int at : {0, 1, 3, 4, 6, 7})
        if (s[at] < '0' || s[at] > '9')
            return false;
    if (!ParseInt(s.substr(0, 2), h) || !ParseInt(s.substr(3, 2), m) || !ParseInt(s.substr(6, 2), sec))
        return false;
    return h >= 0 && h <= 23 && m >= 0 && m <= 59 && sec >= 0 && sec <= 59;
}

// One line into a command; an empty error and no command for blank lines and comments.
bool ParseLine(const std::string& text, int line, bool first, std::vector<Command>& out, std::string& error)
{
    std::vector<std::string> w;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        // A comment starts only where a word does, so a # inside a file name is kept.
        if (word[0] == '#')
            break;
        w.push_back(word);
    }
    if (w.empty())
        return true;
    Command c;
    c.line = line;
    const std::string& verb = w[0];
    const std::size_t n = w.size();
    auto fail = [&](const std::string& what) { return error = what, false; };

    if (verb == "open") {
        if (n != 2 || w[1] != "fails")
            return fail("expected 'open fails'");
        // Blank lines and comments may come before it, because first only means that no command
        // has been stored yet. ScriptOpensScreen looks at the first command alone.
        if (!first)
            return fail("'open fails' must be the first line");
        c.op = Op::OpenFails;
    } else if (verb == "frames") {
        // A count of 0 would act like 1, as the budget is tested only after a present has been
        // taken off it.
        if (n != 2 || !ParseInt(w[1], c.a) || c.a < 1)
            return fail("expected 'frames N' with N at least 1");
    } else if (verb == "key") {
        if (n != 3 || (w[1] != "down" && w[1] != "up"))
            return fail("expected 'key down NAME' or 'key up NAME'");
        c.op = w[1] == "down" ? Op::KeyDown : Op::KeyUp;
        bool known = false;
        for (const KeyName& k : KeyNames)
            if (w[2] == k.name)
                c.a = int(k.key), known = true;
        if (!known)
            return fail(
                "unknown key '" + w[2] +
                "' (escape, up, down, left, right, j, q, v, pageup, pagedown, home, end, space, shift)");
    } else if (verb == "mouse") {
        c.op = Op::Mouse;
        if (n != 3 || !ParseInt(w[1], c.a) || !ParseInt(w[2], c.b))
            return fail("expected 'mouse X Y'");
    } else if (verb == "button") {
        if (n != 2 || (w[1] != "down" && w[1] != "up"))
            return fail("expected 'button down' or 'button up'");
        c.op = w[1] == "down" ? Op::ButtonDown : Op::ButtonUp;
    } else if (verb == "wheel") {
        c.op = Op::Wheel;
        if (n != 2 || !ParseInt(w[1], c.a))
            return fail("expected 'wheel N'");
    } else if (verb == "time") {
        c.op = Op::Time;
        if (n != 2 || !ParseTime(w[1], c.a, c.b, c.c))
            return fail("expected 'time HH:MM:SS'");
    } else if (verb == "clock") {
        c.op = Op::Clock;
        if (n != 2 || !ParseSeconds(w[1], c.seconds))
            return fail("expected 'clock SECONDS' with SECONDS within +-1e9");
    } else if (verb == "shot") {
        c.op = Op::Shot;
        if (n != 2)
            return fail("expected 'shot FILE'");
        c.words = {w[1]};
    } else if (verb == "state") {
        c.op = Op::State;
        if (n < 2)
            return fail("expected 'state NAME ...'");
        c.words.assign(w.begin() + 1, w.end());
    } else if (verb == "calls") {
        c.op = Op::Calls;
        if (n != 1)
            return fail("'calls' takes nothing");
    } else {
        return fail("unknown command '" + verb + "'");
    }
    out.push_back(c);
    return true;
}

// Ends the process with status 2 after a script error met while running. Because _exit does not
// flush stdio, stdout is flushed by hand, or lines already printed could be lost.
[[noreturn]] void Stop(int line, const std::string& what)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%d: %s\n", Printable(ScriptName).c_str(), line, Printable(what).c_str());
    std::fflush(stderr);
    _exit(2);
}

bool IsInput(Op op)
{
    return op == Op::KeyDown || op == Op::KeyUp || op == Op::Mouse || op == Op::ButtonDown ||
           op == Op::ButtonUp || op == Op::Wheel;
}

void Execute(const Command& c)
{
    // Only input waits; other commands run at once. A 'clock' line written after a 'key down' in
    // the opening lines therefore takes effect before the key does.
    if (Opening && IsInput(c.op)) {
        Held.push_back(&c);
        return;
    }
    switch (c.op) {
    // These never act here: ScriptOpensScreen looks for the first and RunToNextFrames handles the
    // second.
    case Op::OpenFails:
    case Op::Frames:
        break;
    case Op::KeyDown:
    case Op::KeyUp:
        ScriptedSetKey(Key(c.a), c.op == Op::KeyDown);
        break;
    case Op::Mouse:
        ScriptedSetPointer(c.a, c.b);
        break;
    case Op::ButtonDown:
    case Op::ButtonUp:
        ScriptedSetLeftButton(c.op == Op::ButtonDown ? 1 : 0);
        break;
    case Op::Wheel:
        ScriptedMoveWheel(c.a);
        break;
    case Op::Time:
        ScriptedSetTimeOfDay(c.a, c.b, c.c);
        break;
    case Op::Clock:
        ScriptedSetClock(c.seconds);
        break;
    case Op::Shot: {
        // A parsed word is never empty, so its first character can be read. An absolute path is
        // used as written.
        const std::string path = c.words[0][0] == '/' ? c.words[0] : ShotFolder + c.words[0];
        std::vector<unsigned char> bytes;
        if (!WriteFrameImage(path, ScriptedLastFrame(), bytes))
            Stop(c.line, "cannot write " + c.words[0]);
        // The teller gets the name as the script wrote it, the path used and the very bytes
        // written to the file.
        if (ShotTeller != nullptr)
            ShotTeller(c.words[0], path, bytes);
        break;
    }
    case Op::State:
        for (const std::string& name : c.words) {
            std::string value;
            // With no reader set, every name counts as unknown and ends the run.
            if (StateReader == nullptr || !StateReader(name, value))
                Stop(c.line, "unknown state " + name);
            std::printf("%s=%s\n", name.c_str(), value.c_str());
        }
        std::fflush(stdout);
        break;
    case Op::Calls:
        // Taking the calls empties the log, so each 'calls' prints only what was recorded since
        // the one before.
        for (const std::string& call : ScriptedTakeCalls())
            std::printf("%s\n", call.c_str());
        std::fflush(stdout);
        break;
    }
}

// Runs the lines up to the next 'frames', which sets the new budget; the end of the script ends the run.
void RunToNextFrames()
{
    while (Next < Commands.size()) {
        const Command& c = Commands[Next++];
        if (c.op == Op::Frames) {
            Budget = c.a;
            return;
        }
        Execute(c);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // Status 3 marks a script that ran to its end, apart from the 2 of Stop.
    _exit(3);
}

// The script's next lines, after every present.
void ScriptAfterPresent()
{
    if (!Loaded)
        return;
    // Held input goes in at the first present whatever the budget, ahead of any further script
    // lines. Opening is false again by now, so Execute carries it out instead of holding it once
    // more.
    for (const Command* c : Held)
        Execute(*c);
    Held.clear();
    // After 'frames 3' the budget goes 2, 1, 0, and the lines that follow run within the third
    // present.
    if (--Budget > 0)
        return;
    RunToNextFrames();
}

}  // namespace

// Parses into a list of its own first, so a faulty script leaves the one loaded before untouched.
// The error gives the line number, the reason and the line's text.
bool ScriptedLoadScript(const std::string& text, std::string& error)
{
    std::vector<Command> parsed;
    std::istringstream in(text);
    int line = 0;
    for (std::string s; std::getline(in, s);) {
        ++line;
        std::string what;
        if (!ParseLine(s, line, parsed.empty(), parsed, what)) {
            // std::getline leaves the carriage return of a CRLF line in place. The parser skips it
            // as white space, but it must not show in the quoted text.
            if (!s.empty() && s.back() == '\r')
                s.pop_back();
            error = std::to_string(line) + ": " + Printable(what) + " in \"" + Printable(s) + "\"";
            return false;
        }
    }
    Commands = std::move(parsed);
    Held.clear();
    Next = 0;
    Budget = 0;
    Loaded = true;
    ScriptedSetPresentHook(ScriptAfterPresent);
    return true;
}

// The folder keeps its slash: "replays/a.txt" gives "replays/". A name without a slash gives an
// empty folder, and shots then go to the working directory.
void ScriptedSetScriptName(const std::string& name)
{
    ScriptName = name;
    const std::size_t slash = name.rfind('/');
    ShotFolder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

void ScriptedSetStateReader(ScriptedStateReader reader)
{
    StateReader = reader;
}

void ScriptedSetShotTeller(ScriptedShotTeller teller)
{
    ShotTeller = teller;
}

// Runs the lines before the first 'frames' while OpenScreen is still busy, so a time or clock set
// there holds before the program draws. A script with no 'frames' at all ends the process in here.
bool ScriptOpensScreen()
{
    if (!Loaded)
        return true;
    if (!Commands.empty() && Commands[0].op == Op::OpenFails)
        return false;
    Opening = true;
    RunToNextFrames();
    Opening = false;
    return true;
}
