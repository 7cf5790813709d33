// tools/replay/state_registry.h -- how the replay tool finds program state by name
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A resolver answers for the names it knows: it sets value and returns true.
using StateResolver = bool (*)(std::string_view name, std::string& value);

struct StateRegistration {
    explicit StateRegistration(StateResolver resolver);
};

bool LookUpState(std::string_view name, std::string& value);

// Helpers for resolvers. Name forms: "Name", "Name[i]", "Name[i].Field", "Name[i][j]", "Name.x".
bool ParseIndexed(std::string_view name, std::string_view base, int& index, std::string_view& rest);
bool ParseIndex(std::string_view name, std::string_view base, int last, int& i);  // "Name[i]", i in 0..last
bool ParseTwo(std::string_view name, std::string_view base, int lastI, int lastJ, int& i,
              int& j);  // "Name[i][j]"

std::string FormatValue(int v);
std::string FormatValue(double v);
std::string FormatValue(std::string_view text);  // quoted, bytes above 126 and below 32 as \xNN

// Plain integer state, looked up in a table of names.
struct IntState {
    std::string_view name;
    const int* value;
};
template <std::size_t N>
bool FindInt(std::string_view name, const IntState (&table)[N], std::string& value)
{
    for (const IntState& s : table)
        if (name == s.name) {
            value = FormatValue(*s.value);
            return true;
        }
    return false;
}
