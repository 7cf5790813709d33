// tools/replay/state_registry.cpp -- the list of state resolvers and the name helpers
#include "tools/replay/state_registry.h"

#include <cstdio>
#include <vector>

namespace {

// Keeps the resolvers in one list and takes apart the names they are asked about. Each
// StateRegistration adds its resolver while static objects are being set up, and LookUpState later
// tries them in that order. The list is a local static, built on first use, because registrations
// in other source files may run before this file's own statics exist.
std::vector<StateResolver>& Resolvers()
{
    static std::vector<StateResolver> list;
    return list;
}

}  // namespace

StateRegistration::StateRegistration(StateResolver resolver)
{
    Resolvers().push_back(resolver);
}

bool LookUpState(std::string_view name, std::string& value)
{
    // If two resolvers know the same name, the one registered earlier answers.
    for (StateResolver r : Resolvers())
        if (r(name, value))
            return true;
    return false;
}

bool ParseIndexed(std::string_view name, std::string_view base, int& index, std::string_view& rest)
{
    if (name.size() < base.size() + 3 || name.substr(0, base.size()) != base || name[base.size()] != '[')
        return false;
    std::size_t i = base.size() + 1;
    int v = 0;
    bool digits = false, negative = false;
    if (i < name.size() && name[i] == '-')
        negative = true, ++i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') {
        // The test comes before the multiplication, so v can reach at most 1000000009, which fits
        // a 32-bit int.
        if (v > 100000000)
            return false;
        v = v * 10 + (name[i] - '0'), ++i, digits = true;
    }
    if (!digits || i >= name.size() || name[i] != ']')
        return false;
    index = negative ? -v : v;
    rest = name.substr(i + 1);
    return true;
}

bool ParseIndex(std::string_view name, std::string_view base, int last, int& i)
{
    std::string_view rest;
    return ParseIndexed(name, base, i, rest) && rest.empty() && i >= 0 && i <= last;
}

bool ParseTwo(std::string_view name, std::string_view base, int lastI, int lastJ, int& i, int& j)
{
    std::string_view rest, tail;
    if (!ParseIndexed(name, base, i, rest) || i < 0 || i > lastI)
        return false;
    // The x stands in as a base for the second index: a rest of "[5]" becomes "x[5]" and gives j =
    // 5. tail points into inner, so it is valid only while inner lives.
    const std::string inner = "x" + std::string(rest);
    return ParseIndexed(inner, "x", j, tail) && tail.empty() && j >= 0 && j <= lastJ;
}

std::string FormatValue(int v)
{
    return std::to_string(v);
}

std::string FormatValue(double v)
{
    // Seventeen significant digits let a double be read back exactly; 0.1 prints as
    // 0.10000000000000001.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string FormatValue(std::string_view text)
{
    std::string s = "\"";
    char buf[8];
    // Unsigned bytes keep values above 127 from turning negative. The quote and backslash are
    // escaped as well, as \x22 and \x5C, so the closing quote cannot be mistaken.
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            s += char(c);
        } else {
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            s += buf;
        }
    }
    return s + "\"";
}
