// platform/web/replay/page.h -- the replay tool inside the browser edition's page, telling the page what it
// makes
#pragma once
#include <string>
#include <vector>

// A shot the tool has written: handed to the page's Module.onShot(file, path, bytes).
void WebTellShot(const std::string& file, const std::string& path, const std::vector<unsigned char>& bytes);
