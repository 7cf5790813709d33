// tools/issuec/cp437.h -- the code page 437 arrangement the texts are stored in
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Byte 0 is U+0000; bytes 10 and 13 never occur in a text line, since they end lines in the files.
extern const std::uint32_t Cp437CodePoints[256];

void AppendUtf8(std::string& out, std::uint32_t cp);
std::string Utf8FromCp437(std::string_view bytes);
