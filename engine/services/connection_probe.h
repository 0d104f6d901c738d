#pragma once
// The connection check the engine makes: libcurl on a worker on desktop, the browser's fetch
// in the web page.

#ifdef __EMSCRIPTEN__
#include "engine/services/fetch_probe.h"
namespace lr {
using ConnectionProbe = FetchProbe;
}
#else
#include "engine/services/curl_probe.h"
namespace lr {
using ConnectionProbe = CurlProbe;
}
#endif
