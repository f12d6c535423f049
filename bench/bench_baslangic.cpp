// Start of the program against a bare window of the same toolkit: the time from starting the process
// to its first top-level window being mapped on the X server (MapNotify on the root window, the window
// carrying the child's _NET_WM_PID), and to its first drawing (the middle of the window no longer shows
// what the screen showed there before the start). Both programs are started in turns in one run; the
// figures are the medians of the runs. Needs an X server (DISPLAY), e.g. under xvfb-run; skipped
// without one.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

long pencere_pid(Display* d, Window w)
{
    static const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &tur, &bicim, &adet, &kalan, &veri) == Success &&
        veri && adet == 1 && bicim == 32)
        pid = long(*reinterpret_cast<unsigned long*>(veri));
    if (veri)
        XFree(veri);
    return pid;
}

// 16 x 16 pixels around (x, y) of `w`, as the X server has them.
std::vector<unsigned long> parca(Display* d, Drawable w, int x, int y)
{
    std::vector<unsigned long> v;
    if (XImage* im = XGetImage(d, w, x - 8, y - 8, 16, 16, AllPlanes, ZPixmap)) {
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                v.push_back(XGetPixel(im, i, j));
        XDestroyImage(im);
    }
    return v;
}

struct Olcum
{
    double gorunme = -1; // map of the first window, ms
    double cizim = -1;   // its first drawing, ms
};

// The start of `program` to the map and the first drawing of its first top-level window; -1 where
// it did not happen within 20 s. The process is killed afterwards.
Olcum ilk_pencere_ms(Display* d, const std::string& program, const std::string& klasor)
{
    const Window kok = DefaultRootWindow(d);
    XSelectInput(d, kok, SubstructureNotifyMask);
    XSync(d, True); // drop what earlier runs left
    XWindowAttributes ka;
    XGetWindowAttributes(d, kok, &ka);
    XImage* once = XGetImage(d, kok, 0, 0, unsigned(ka.width), unsigned(ka.height), AllPlanes, ZPixmap);

    std::vector<std::string> ortam;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        if (s.rfind("LOCALAPPDATA=", 0) != 0 && s.rfind("QT_QPA_PLATFORM=", 0) != 0)
            ortam.push_back(s);
    }
    ortam.push_back("LOCALAPPDATA=" + klasor);
    ortam.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (std::string& s : ortam)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&fa, klasor.c_str());
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int r = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    Olcum o;
    if (r != 0 || !once) {
        if (once)
            XDestroyImage(once);
        return o;
    }
    auto gecen = [&t0] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    const auto son = t0 + std::chrono::seconds(20);
    Window pencere = 0;
    while (!pencere && std::chrono::steady_clock::now() < son) {
        while (!pencere && XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == MapNotify && ev.xmap.event == kok && pencere_pid(d, ev.xmap.window) == pid) {
                o.gorunme = gecen();
                pencere = ev.xmap.window;
            }
        }
        if (!pencere) {
            pollfd p{ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 50);
        }
    }
    if (pencere) {
        XWindowAttributes pa;
        Window cocuk = 0;
        int x = 0, y = 0;
        if (XGetWindowAttributes(d, pencere, &pa) &&
            XTranslateCoordinates(d, pencere, kok, pa.width / 2, pa.height / 2, &x, &y, &cocuk)) {
            std::vector<unsigned long> eski;
            for (int j = -8; j < 8; ++j)
                for (int i = -8; i < 8; ++i) {
                    const int px = std::clamp(x + i, 0, ka.width - 1), py = std::clamp(y + j, 0, ka.height - 1);
                    eski.push_back(XGetPixel(once, px, py));
                }
            while (o.cizim < 0 && std::chrono::steady_clock::now() < son) {
                const std::vector<unsigned long> simdi = parca(d, kok, x, y);
                if (simdi.size() == eski.size() && simdi != eski)
                    o.cizim = gecen();
                else
                    usleep(200);
            }
        }
    }
    XDestroyImage(once);
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return o;
}

double ortanca(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each iteration starts the bare window, then Mizanor (and, when MIZANOR_ONCEKI_EXE names one, an
// earlier build of it, for a before/after figure in the same run); the iteration's time is Mizanor's
// first drawing. The counters are the medians of each and the ratios to the bare window.
void BM_ilk_pencere(benchmark::State& st)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        st.SkipWithError("X sunucusu yok (DISPLAY); xvfb-run altinda calistirin");
        return;
    }
    QTemporaryDir veri;
    const std::string klasor = QDir(veri.path()).absolutePath().toStdString();
    // The first start seeds the data folder; it is not measured.
    ilk_pencere_ms(d, MIZANOR_EXE, klasor);
    ilk_pencere_ms(d, MIZANOR_BOS_PENCERE, klasor);
    const std::string onceki = qEnvironmentVariable("MIZANOR_ONCEKI_EXE").toStdString();
    if (!onceki.empty())
        ilk_pencere_ms(d, onceki, klasor);
    std::vector<double> bos_g, bos_c, miz_g, miz_c, onc_g, onc_c;
    for (auto _ : st) {
        const Olcum b = ilk_pencere_ms(d, MIZANOR_BOS_PENCERE, klasor);
        const Olcum m = ilk_pencere_ms(d, MIZANOR_EXE, klasor);
        const Olcum o = onceki.empty() ? Olcum{0, 0} : ilk_pencere_ms(d, onceki, klasor);
        if (b.cizim < 0 || m.cizim < 0 || o.cizim < 0) {
            st.SkipWithError("pencere 20 s icinde gorunmedi");
            break;
        }
        bos_g.push_back(b.gorunme);
        bos_c.push_back(b.cizim);
        miz_g.push_back(m.gorunme);
        miz_c.push_back(m.cizim);
        onc_g.push_back(o.gorunme);
        onc_c.push_back(o.cizim);
        st.SetIterationTime(m.cizim / 1000.0);
    }
    XCloseDisplay(d);
    const double bc = ortanca(bos_c);
    st.counters["bos_gorunme_ms"] = ortanca(bos_g);
    st.counters["bos_cizim_ms"] = bc;
    st.counters["gorunme_ms"] = ortanca(miz_g);
    st.counters["cizim_ms"] = ortanca(miz_c);
    st.counters["oran"] = bc > 0 ? ortanca(miz_c) / bc : 0;
    if (!onceki.empty()) {
        st.counters["onceki_gorunme_ms"] = ortanca(onc_g);
        st.counters["onceki_cizim_ms"] = ortanca(onc_c);
        st.counters["onceki_oran"] = bc > 0 ? ortanca(onc_c) / bc : 0;
    }
}
BENCHMARK(BM_ilk_pencere)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
