// tools/replay/state_registry.h -- how the replay tool finds program state by name
#pragma once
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
std::string FormatValue(int v);
std::string FormatValue(double v);
std::string FormatValue(std::string_view text);  // quoted, bytes above 126 and below 32 as \xNN
