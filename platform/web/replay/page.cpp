// platform/web/replay/page.cpp -- the replay tool inside the browser edition's page, telling the page what it
// makes
#include "platform/web/replay/page.h"

#include <emscripten.h>

// The bytes are copied out: the page keeps them after the tool's memory is gone.
EM_JS(void, WebOnShot, (const char* file, const char* path, const unsigned char* bytes, int size), {
    if (Module['onShot'])
        Module['onShot'](UTF8ToString(file), UTF8ToString(path), HEAPU8.slice(bytes, bytes + size));
});

void WebTellShot(const std::string& file, const std::string& path, const std::vector<unsigned char>& bytes)
{
    WebOnShot(file.c_str(), path.c_str(), bytes.data(), int(bytes.size()));
}
