// platform/printable.h -- text as a tool may print it: control bytes (a NUL among them) as \xNN, so that
// a name or a line taken from outside cannot drive the terminal
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

inline std::string Printable(std::string_view text)
{
    std::string out;
    char buf[8];
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    return out;
}
