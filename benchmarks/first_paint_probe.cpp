// Loaded into a Qt program on X (LD_PRELOAD), it notes when the program first
// puts pixels into a window, that is when its first window is painted, and
// how much memory the program holds. The X calls that carry a window's pixels
// are taken over here and passed on unchanged.
//
//   VORANDE_PROBE_START  the launch time, CLOCK_REALTIME in microseconds
//                        (bash's $EPOCHREALTIME without its point)
//   VORANDE_PROBE_LINGER how long the program runs on after its first paint,
//                        in milliseconds (default 1500), before it is ended
//   VORANDE_PROBE_OUT    the file the one result line is appended to
//
// The line: first_paint_ms=... rss_at_first_paint_kb=... peak_rss_kb=...
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::atomic<bool> painted{false};

long long NowMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// A field of /proc/self/status in kB.
long StatusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, length, key) == 0) return std::strtol(line.c_str() + length + 1, nullptr, 10);
    return -1;
}

void FirstPaint()
{
    if (painted.exchange(true)) return;
    const long long at = NowMicroseconds();
    const char* start = std::getenv("VORANDE_PROBE_START");
    const double firstPaintMs = start != nullptr ? double(at - std::atoll(start)) / 1000.0 : -1.0;
    const long rssAtPaint = StatusKilobytes("VmRSS:");
    const char* linger = std::getenv("VORANDE_PROBE_LINGER");
    const int lingerMs = linger != nullptr ? std::atoi(linger) : 1500;
    std::thread([firstPaintMs, rssAtPaint, lingerMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(lingerMs));
        char line[160];
        std::snprintf(line, sizeof line, "first_paint_ms=%.1f rss_at_first_paint_kb=%ld peak_rss_kb=%ld\n",
                      firstPaintMs, rssAtPaint, StatusKilobytes("VmHWM:"));
        const char* out = std::getenv("VORANDE_PROBE_OUT");
        if (FILE* file = out != nullptr ? std::fopen(out, "a") : nullptr) {
            std::fputs(line, file);
            std::fclose(file);
        } else {
            std::fputs(line, stderr);
        }
        _exit(0);
    }).detach();
}

// The X library itself: Qt's X plugin is loaded privately, so its libraries
// are looked up by name rather than found next in the global scope.
template <typename Function>
Function Next(const char* library, const char* name)
{
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) handle = dlopen(library, RTLD_NOW);
    return reinterpret_cast<Function>(handle != nullptr ? dlsym(handle, name) : dlsym(RTLD_NEXT, name));
}

// xcb_void_cookie_t and the ids, spelled out so that no X headers are needed.
struct VoidCookie {
    unsigned int sequence;
};
using Connection = void;

}  // namespace

extern "C" {

VoidCookie xcb_shm_put_image(Connection* c, std::uint32_t drawable, std::uint32_t gc, std::uint16_t totalWidth,
                             std::uint16_t totalHeight, std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
                             std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY, std::uint8_t depth,
                             std::uint8_t format, std::uint8_t sendEvent, std::uint32_t shmseg, std::uint32_t offset)
{
    using Function =
        VoidCookie (*)(Connection*, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t, std::uint16_t,
                       std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t, std::int16_t, std::uint8_t,
                       std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t);
    static const Function next = Next<Function>("libxcb-shm.so.0", "xcb_shm_put_image");
    const VoidCookie cookie = next(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX,
                                   dstY, depth, format, sendEvent, shmseg, offset);
    FirstPaint();
    return cookie;
}

VoidCookie xcb_put_image(Connection* c, std::uint8_t format, std::uint32_t drawable, std::uint32_t gc,
                         std::uint16_t width, std::uint16_t height, std::int16_t dstX, std::int16_t dstY,
                         std::uint8_t leftPad, std::uint8_t depth, std::uint32_t dataLength, const std::uint8_t* data)
{
    using Function =
        VoidCookie (*)(Connection*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
                       std::int16_t, std::int16_t, std::uint8_t, std::uint8_t, std::uint32_t, const std::uint8_t*);
    static const Function next = Next<Function>("libxcb.so.1", "xcb_put_image");
    const VoidCookie cookie =
        next(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLength, data);
    FirstPaint();
    return cookie;
}

}  // extern "C"
