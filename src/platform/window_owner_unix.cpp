// Window ownership on X11. Each call opens its own display connection, so it works beside any
// toolkit and fails cleanly (empty result, false, 0) when there is no X server.
// Top-level windows are the clients of the window manager (_NET_CLIENT_LIST) or, without one, the
// children of the root window. A process's windows are found by _NET_WM_PID; the owner is the
// transient-for window. A transient-for pointing at the root (toolkits do that for parentless
// dialogs) counts as no owner.
#include "platform/window_owner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstring>

namespace platform {
namespace {

int g_hata_sayisi = 0;

int hata_yakala(Display*, XErrorEvent*)
{
    ++g_hata_sayisi;
    return 0;
}

// An open display with an error handler that counts instead of ending the process.
class Baglanti
{
  public:
    Baglanti() : m_dpy(XOpenDisplay(nullptr))
    {
        if (m_dpy) {
            m_eski = XSetErrorHandler(hata_yakala);
            m_kok = DefaultRootWindow(m_dpy);
        }
    }
    ~Baglanti()
    {
        if (m_dpy) {
            XSync(m_dpy, False);
            XCloseDisplay(m_dpy);
            XSetErrorHandler(m_eski);
        }
    }
    Baglanti(const Baglanti&) = delete;
    Baglanti& operator=(const Baglanti&) = delete;

    explicit operator bool() const { return m_dpy != nullptr; }
    Display* dpy() const { return m_dpy; }
    Window kok() const { return m_kok; }
    Atom atom(const char* ad, bool yoksa_yok = true) const { return XInternAtom(m_dpy, ad, yoksa_yok ? True : False); }

    // Runs the requests so far and tells whether any of them failed since `baslangic`.
    bool hatasiz(int baslangic) const
    {
        XSync(m_dpy, False);
        return g_hata_sayisi == baslangic;
    }

  private:
    Display* m_dpy;
    XErrorHandler m_eski = nullptr;
    Window m_kok = 0;
};

// One property of a window as raw bytes; false when missing or of another type/format.
bool ozellik_oku(const Baglanti& b, Window w, Atom ad, Atom tur, int bicim, std::string* veri, unsigned long* adet)
{
    if (ad == None)
        return false;
    Atom gercek_tur = None;
    int gercek_bicim = 0;
    unsigned long n = 0, kalan = 0;
    unsigned char* p = nullptr;
    const int r =
        XGetWindowProperty(b.dpy(), w, ad, 0, 1L << 20, False, tur, &gercek_tur, &gercek_bicim, &n, &kalan, &p);
    bool ok = r == Success && gercek_tur == tur && gercek_bicim == bicim && p;
    if (ok) {
        // Format 32 data is handed out as an array of long, whatever the size of long.
        const std::size_t oge = bicim == 32 ? sizeof(long) : static_cast<std::size_t>(bicim / 8);
        veri->assign(reinterpret_cast<const char*>(p), n * oge);
        if (adet)
            *adet = n;
    }
    if (p)
        XFree(p);
    return ok;
}

std::vector<Window> pencere_listesi(const Baglanti& b, Atom ozellik)
{
    std::vector<Window> v;
    std::string veri;
    unsigned long n = 0;
    if (ozellik_oku(b, b.kok(), ozellik, XA_WINDOW, 32, &veri, &n)) {
        const long* p = reinterpret_cast<const long*>(veri.data());
        for (unsigned long i = 0; i < n; ++i)
            v.push_back(static_cast<Window>(p[i]));
    }
    return v;
}

// Top-level windows, bottom of the stack first.
std::vector<Window> ust_pencereler(const Baglanti& b)
{
    std::vector<Window> v = pencere_listesi(b, b.atom("_NET_CLIENT_LIST_STACKING"));
    if (v.empty())
        v = pencere_listesi(b, b.atom("_NET_CLIENT_LIST"));
    if (!v.empty())
        return v;
    Window kok_d = 0, ebeveyn = 0;
    Window* cocuklar = nullptr;
    unsigned int n = 0;
    if (XQueryTree(b.dpy(), b.kok(), &kok_d, &ebeveyn, &cocuklar, &n)) {
        v.assign(cocuklar, cocuklar + n);
        if (cocuklar)
            XFree(cocuklar);
    }
    return v;
}

bool pid_oku(const Baglanti& b, Window w, long* pid)
{
    std::string veri;
    unsigned long n = 0;
    if (!ozellik_oku(b, w, b.atom("_NET_WM_PID"), XA_CARDINAL, 32, &veri, &n) || n < 1)
        return false;
    *pid = *reinterpret_cast<const long*>(veri.data());
    return true;
}

Window sahip_oku(const Baglanti& b, Window w)
{
    Window sahip = None;
    if (!XGetTransientForHint(b.dpy(), w, &sahip))
        return 0;
    if (sahip == b.kok())
        return 0;
    return sahip;
}

std::string baslik_oku(const Baglanti& b, Window w)
{
    std::string veri;
    const Atom utf8 = b.atom("UTF8_STRING");
    if (utf8 != None && ozellik_oku(b, w, b.atom("_NET_WM_NAME"), utf8, 8, &veri, nullptr))
        return veri;
    XTextProperty tp{};
    if (!XGetWMName(b.dpy(), w, &tp) || !tp.value)
        return {};
    std::string sonuc;
    if (tp.encoding == XA_STRING && tp.format == 8) {
        // ISO 8859-1 to UTF-8.
        for (unsigned long i = 0; i < tp.nitems; ++i) {
            const unsigned char c = tp.value[i];
            if (c < 0x80) {
                sonuc += static_cast<char>(c);
            } else {
                sonuc += static_cast<char>(0xC0 | (c >> 6));
                sonuc += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
    } else if (utf8 != None && tp.encoding == utf8 && tp.format == 8) {
        sonuc.assign(reinterpret_cast<const char*>(tp.value), tp.nitems);
    } else {
        char** liste = nullptr;
        int adet = 0;
        if (Xutf8TextPropertyToTextList(b.dpy(), &tp, &liste, &adet) >= Success && liste) {
            for (int i = 0; i < adet; ++i)
                sonuc += liste[i];
            XFreeStringList(liste);
        }
    }
    XFree(tp.value);
    return sonuc;
}

bool pencere_yoneticisi_var(const Baglanti& b)
{
    std::string veri;
    unsigned long n = 0;
    if (!ozellik_oku(b, b.kok(), b.atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, &veri, &n) || n < 1)
        return false;
    const Window kontrol = static_cast<Window>(*reinterpret_cast<const long*>(veri.data()));
    const int once = g_hata_sayisi;
    XWindowAttributes a;
    const bool var = XGetWindowAttributes(b.dpy(), kontrol, &a) != 0;
    return b.hatasiz(once) && var;
}

// Asks the window manager to activate the window (source: a pager, so it is not refused as a
// focus steal of an application).
void etkinlestir(const Baglanti& b, Window w)
{
    const Atom aktif = b.atom("_NET_ACTIVE_WINDOW", false);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = aktif;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;
    e.xclient.data.l[1] = CurrentTime;
    e.xclient.data.l[2] = 0;
    XSendEvent(b.dpy(), b.kok(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

bool gecerli(const Baglanti& b, Window w, XWindowAttributes* a)
{
    const int once = g_hata_sayisi;
    const bool ok = XGetWindowAttributes(b.dpy(), w, a) != 0;
    return b.hatasiz(once) && ok;
}

} // namespace

std::vector<AdayPencere> surec_pencereleri(std::int64_t pid)
{
    std::vector<AdayPencere> sonuc;
    Baglanti b;
    if (!b || pid <= 0)
        return sonuc;
    for (Window w : ust_pencereler(b)) {
        long wpid = 0;
        XWindowAttributes a;
        const int once = g_hata_sayisi;
        if (!pid_oku(b, w, &wpid) || wpid != pid)
            continue;
        if (!gecerli(b, w, &a) || a.map_state != IsViewable)
            continue;
        const Window sahip = sahip_oku(b, w);
        if (!b.hatasiz(once) || sahip != 0)
            continue;
        const long kenar = 2L * a.border_width;
        sonuc.push_back({static_cast<PencereId>(w), (a.width + kenar) * (a.height + kenar)});
    }
    return sonuc;
}

bool sahip_ata(PencereId pencere, PencereId sahip)
{
    Baglanti b;
    if (!b || !pencere || !sahip || pencere == sahip)
        return false;
    XWindowAttributes a;
    if (!gecerli(b, static_cast<Window>(pencere), &a) || !gecerli(b, static_cast<Window>(sahip), &a))
        return false;
    const int once = g_hata_sayisi;
    XSetTransientForHint(b.dpy(), static_cast<Window>(pencere), static_cast<Window>(sahip));
    XRaiseWindow(b.dpy(), static_cast<Window>(pencere));
    if (pencere_yoneticisi_var(b))
        etkinlestir(b, static_cast<Window>(pencere));
    return b.hatasiz(once);
}

PencereId en_buyuk(const std::vector<AdayPencere>& adaylar)
{
    PencereId en = 0;
    long alan = -1;
    for (const AdayPencere& a : adaylar) {
        if (a.alan > alan) {
            alan = a.alan;
            en = a.id;
        }
    }
    return en;
}

PencereId baslikla_bul(const std::string& baslik)
{
    Baglanti b;
    if (!b)
        return 0;
    const std::vector<Window> liste = ust_pencereler(b);
    // Top of the stack first, as a window search by title on other systems goes.
    for (auto it = liste.rbegin(); it != liste.rend(); ++it) {
        const int once = g_hata_sayisi;
        const std::string ad = baslik_oku(b, *it);
        if (b.hatasiz(once) && ad == baslik)
            return static_cast<PencereId>(*it);
    }
    return 0;
}

bool one_getir(PencereId pencere)
{
    Baglanti b;
    if (!b || !pencere)
        return false;
    const Window w = static_cast<Window>(pencere);
    XWindowAttributes a;
    if (!gecerli(b, w, &a))
        return false;
    const int once = g_hata_sayisi;
    XMapRaised(b.dpy(), w);
    if (pencere_yoneticisi_var(b)) {
        etkinlestir(b, w);
    } else if (a.map_state == IsViewable) {
        XSetInputFocus(b.dpy(), w, RevertToParent, CurrentTime);
    }
    return b.hatasiz(once);
}

PencereId sahibi(PencereId pencere)
{
    Baglanti b;
    if (!b || !pencere)
        return 0;
    const int once = g_hata_sayisi;
    const Window s = sahip_oku(b, static_cast<Window>(pencere));
    return b.hatasiz(once) ? static_cast<PencereId>(s) : 0;
}

} // namespace platform
