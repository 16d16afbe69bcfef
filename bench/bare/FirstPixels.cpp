// The start's stopwatch of bench/compare.sh: waits for a window of the given name on the X
// display, reads its pixels back over and over, and prints CLOCK_REALTIME in nanoseconds
// the first time they are a given picture's: at most --differ (default 0.05) of its pixels
// off by more than --tolerance (default 32) in a channel. A blank first present, or one
// without the title's pictures, does not stop it. With --record FILE it instead waits
// --after milliseconds once the window shows and writes what it shows as raw RGB.
// Usage: onematch_first_pixels NAME WIDTH HEIGHT REFERENCE.rgb [--differ F] [--tolerance T]
//            [--timeout S]
//        onematch_first_pixels NAME WIDTH HEIGHT --record FILE.rgb [--after MS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long RealTimeNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void SleepMicros(long micros) {
    timespec ts{micros / 1000000, (micros % 1000000) * 1000};
    nanosleep(&ts, nullptr);
}

// A window that is not mapped yet, or gone, makes XGetImage fail: that is an answer, not
// an end.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

Window FindNamed(Display* display, Window under, const char* name) {
    char* own = nullptr;
    if (XFetchName(display, under, &own) && own) {
        const bool bSame = std::strcmp(own, name) == 0;
        XFree(own);
        if (bSame)
            return under;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindNamed(display, children[i], name);
    if (children)
        XFree(children);
    return found;
}

// The window's pixels as RGB, when it is width x height and viewable. A window that is gone
// becomes 0, to be looked for again.
bool Grab(Display* display, Window& window, int width, int height,
          std::vector<unsigned char>& rgb) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        window = 0;
        return false;
    }
    if (attributes.map_state != IsViewable || attributes.width != width ||
        attributes.height != height)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    // Xvfb's 24-bit screens keep a pixel in 32 bits, blue first; anything else the slow way.
    const bool bDirect = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                         image->red_mask == 0xFF0000 && image->blue_mask == 0xFF;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(image->data) +
                          static_cast<size_t>(y) * image->bytes_per_line;
        unsigned char* out = &rgb[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x, out += 3) {
            if (bDirect) {
                out[0] = row[x * 4 + 2];
                out[1] = row[x * 4 + 1];
                out[2] = row[x * 4];
            } else {
                const unsigned long p = XGetPixel(image, x, y);
                out[0] = (p >> 16) & 0xFF;
                out[1] = (p >> 8) & 0xFF;
                out[2] = p & 0xFF;
            }
        }
    }
    XDestroyImage(image);
    return true;
}

size_t Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                 int tolerance) {
    size_t count = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(a[i + c] - b[i + c]) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s NAME WIDTH HEIGHT REFERENCE.rgb [--differ F] [--tolerance T] "
                     "[--timeout S]\n       %s NAME WIDTH HEIGHT --record FILE.rgb [--after MS]\n",
                     argv[0], argv[0]);
        return 2;
    }
    const char* name = argv[1];
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    std::string reference, record;
    double differ = 0.05, timeout = 30;
    int tolerance = 32, after = 0;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        const bool bValue = i + 1 < argc;
        if (a == "--record" && bValue)
            record = argv[++i];
        else if (a == "--after" && bValue)
            after = std::atoi(argv[++i]);
        else if (a == "--differ" && bValue)
            differ = std::atof(argv[++i]);
        else if (a == "--tolerance" && bValue)
            tolerance = std::atoi(argv[++i]);
        else if (a == "--timeout" && bValue)
            timeout = std::atof(argv[++i]);
        else if (reference.empty() && a[0] != '-')
            reference = a;
        else {
            std::fprintf(stderr, "first pixels: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    std::vector<unsigned char> want;
    if (record.empty()) {
        FILE* f = std::fopen(reference.c_str(), "rb");
        want.resize(static_cast<size_t>(width) * height * 3);
        const bool bRead = f && std::fread(want.data(), 1, want.size(), f) == want.size();
        if (f)
            std::fclose(f);
        if (!bRead) {
            std::fprintf(stderr, "first pixels: cannot read %dx%d RGB from %s\n", width, height,
                         reference.c_str());
            return 1;
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first pixels: no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const long long deadline = RealTimeNs() + static_cast<long long>(timeout * 1e9);
    Window window = 0;
    std::vector<unsigned char> seen;
    size_t best = SIZE_MAX;
    while (RealTimeNs() < deadline) {
        if (!window) {
            window = FindNamed(display, DefaultRootWindow(display), name);
            if (!window) {
                SleepMicros(500);
                continue;
            }
        }
        if (!Grab(display, window, width, height, seen)) {
            XSync(display, False);
            SleepMicros(500);
            continue;
        }
        if (!record.empty()) {
            SleepMicros(after * 1000L);
            if (!Grab(display, window, width, height, seen))
                continue;
            FILE* f = std::fopen(record.c_str(), "wb");
            const bool bWritten = f && std::fwrite(seen.data(), 1, seen.size(), f) == seen.size();
            if (f)
                std::fclose(f);
            XCloseDisplay(display);
            return bWritten ? 0 : 1;
        }
        const size_t off = Differing(seen, want, tolerance);
        best = std::min(best, off);
        if (off <= differ * width * height) {
            std::printf("%lld\n", RealTimeNs());
            XCloseDisplay(display);
            return 0;
        }
    }
    std::fprintf(stderr,
                 "first pixels: no frame of %s was the picture within %.0f s (closest: %zu "
                 "pixels differ)\n",
                 name, timeout, best);
    XCloseDisplay(display);
    return 1;
}
