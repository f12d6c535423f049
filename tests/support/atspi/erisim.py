"""The program's windows as assistive technology reads them, through AT-SPI.

An Oturum is a desktop of its own: a private X server (Xvfb), a private D-Bus session bus and the
accessibility bus of at-spi2-core on it. The real executable runs there with the Qt accessibility
bridge on, started as the user starts it (the main menu, or a window mode such as --ekstre), on a
data folder of the test's own. The client side is pyatspi, the library screen readers use, so a
test sees names, descriptions, label relations, texts and extents exactly as a reader gets them.
Keys and clicks go through xdotool, as X events, to the window that holds the focus.

    with Oturum() as o:
        o.veri_yaz("cari_hesaplar.json", [...])
        o.baslat("--ekstre", "CARI00001", "Ayşe Yılmaz", "Nakit")
        w = o.pencere_bekle("Cari Hesap Ekstresi (Detaylı)")
        x, y, en, boy = boyut(w)

One program per session, and one session per process: the accessibility bus comes up after the
program's first window (see Oturum._erisim_yolunu_ac), and the client library keeps to the buses
it first connected to. ctest runs each test case as a process of its own.

Keys go to a window by its title: o.tus("ctrl+s", baslik="Satış İşlemi") gives that X window the
focus (there is no window manager) and types through XTEST; o.yaz() types text; o.tikla(node)
clicks the middle of a node's extents.

A test needing a tool that is missing calls gerekenler_yoksa_atla() first: it ends the test with
ATLA, the exit code ctest reads as "skipped", and says which tool is missing.
"""

import importlib.util
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ATLA = 77  # ctest's SKIP_RETURN_CODE for these tests

BUS_BASLATICI = "/usr/libexec/at-spi-bus-launcher"

pyatspi = None  # imported once the session's buses are set in the environment


def eksikler():
    """The tools of the harness that are not installed (empty when all are)."""
    l = []
    for arac in ("Xvfb", "dbus-daemon", "dbus-send", "xdotool"):
        if not shutil.which(arac):
            l.append(arac)
    if not os.access(BUS_BASLATICI, os.X_OK):
        l.append("at-spi-bus-launcher (at-spi2-core)")
    # Looked up, not imported: the library connects to the buses it finds when it is imported.
    if importlib.util.find_spec("pyatspi") is None:
        l.append("pyatspi (python3-pyatspi)")
    return l


def gerekenler_yoksa_atla():
    e = eksikler()
    if e:
        print("SKIPPED: the AT-SPI harness needs " + ", ".join(e) + " (scripts/setup installs them)")
        sys.exit(ATLA)


def _olaylar():
    """Runs what the client library has queued (the registry's news of windows that came or went)."""
    if pyatspi is not None:
        from gi.repository import GLib
        c = GLib.MainContext.default()
        while c.iteration(False):
            pass


def _bekle(kosul, sure, aralik=0.05):
    son = time.monotonic() + sure
    while True:
        _olaylar()
        v = kosul()
        if v:
            return v
        if time.monotonic() > son:
            return v
        time.sleep(aralik)


class Oturum:
    """A private desktop with the accessibility bus; the programs started in it end with it."""

    def __init__(self, ekran="1280x800x24"):
        self.ekran = ekran
        self.kok = tempfile.mkdtemp(prefix="mizanor_atspi_")
        self.veri = os.path.join(self.kok, "Mizanor", "veriler")
        os.makedirs(self.veri)
        program = os.environ.get("MIZANOR_EXE") or (sys.argv[1] if len(sys.argv) > 1 else "")
        self.program = os.path.abspath(program) if program else ""
        self._surecler = []  # each in a process group of its own
        self._baslatildi = False
        self.env = None

    # --- the session -------------------------------------------------------------------------
    def __enter__(self):
        try:
            self._kur()
        except BaseException:
            self.kapat()
            raise
        return self

    def __exit__(self, *a):
        self.kapat()

    def _arka(self, komut, env, **kw):
        p = subprocess.Popen(komut, env=env, start_new_session=True, **kw)
        self._surecler.append(p)
        return p

    def _kur(self):
        global pyatspi
        if pyatspi is not None:
            # The client library stays on the buses it first connected to.
            raise RuntimeError("one session per process: run each test in a process of its own")
        # Xvfb picks a free display and writes its number once it takes clients.
        oku, yaz = os.pipe()
        try:
            self._arka(["Xvfb", "-displayfd", str(yaz), "-screen", "0", self.ekran, "-nolisten", "tcp"],
                       os.environ.copy(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(yaz,))
            os.close(yaz)
            yaz = -1
            numara = b""
            while not numara.endswith(b"\n"):
                parca = os.read(oku, 16)
                if not parca:
                    raise RuntimeError("the private Xvfb did not come up")
                numara += parca
        finally:
            os.close(oku)
            if yaz >= 0:
                os.close(yaz)
        self.display = ":" + numara.decode().strip()

        calisma = os.path.join(self.kok, "run")
        os.makedirs(calisma, mode=0o700)
        env = os.environ.copy()
        for k in list(env):
            if k.startswith("MIZANOR_") or k in ("QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_PID"):
                del env[k]
        env.update({
            "DISPLAY": self.display,
            "XDG_RUNTIME_DIR": calisma,
            "HOME": self.kok,
            "XDG_CONFIG_HOME": os.path.join(self.kok, "config"),
            # No desktop entry opens a PDF here: the program shows the file in its own preview window.
            "XDG_DATA_HOME": os.path.join(self.kok, "share"),
            "XDG_DATA_DIRS": os.path.join(self.kok, "share"),
            "XDG_CONFIG_DIRS": os.path.join(self.kok, "config"),
            # No printer either: no CUPS server answers on this socket.
            "CUPS_SERVER": os.path.join(calisma, "cups-yok.sock"),
            "LOCALAPPDATA": self.kok,
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        dbus = self._arka(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"], env,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        adres = dbus.stdout.readline().decode().strip()
        if not adres:
            raise RuntimeError("the private D-Bus session bus did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = adres
        self.env = env
        # The accessibility bus reads its settings schemas from the system's data folders.
        self._sistem = {k: v for k, v in env.items()
                        if k not in ("XDG_DATA_DIRS", "XDG_DATA_HOME", "XDG_CONFIG_DIRS")}
        # The client of this process reads the same buses.
        for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[k] = env[k]
        import pyatspi as p
        pyatspi = p

    def _erisim_yolunu_ac(self):
        """The accessibility bus (at-spi-bus-launcher), its registry starting on the first call.

        It comes up after the program's first window: Qt 5 (5.15.8 here) joins a bus that appears
        while it runs (it watches the session bus for it) every time, but one that is already there
        when the program starts only now and then (it connects and never registers). So each
        program to be read gets a session of its own."""
        self._arka([BUS_BASLATICI, "--launch-immediately"], self._sistem, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        if not _bekle(self._a11y_adresi, 10, 0.1):
            raise RuntimeError("the accessibility bus did not start")

    def _a11y_adresi(self):
        r = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True)
        return r.stdout.strip() if r.returncode == 0 else ""

    def kapat(self):
        for p in reversed(self._surecler):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for p in reversed(self._surecler):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                p.wait(5)
            if p.stdout:
                p.stdout.close()
        self._surecler = []
        shutil.rmtree(self.kok, ignore_errors=True)

    # --- the data folder and the program ------------------------------------------------------
    def veri_yaz(self, ad, icerik):
        """A file of the data folder: a str or bytes as it is, anything else as JSON."""
        yol = os.path.join(self.veri, ad)
        if isinstance(icerik, bytes):
            veri = icerik
        elif isinstance(icerik, str):
            veri = icerik.encode("utf-8")
        else:
            veri = json.dumps(icerik, ensure_ascii=False, indent=1).encode("utf-8")
        with open(yol, "wb") as f:
            f.write(veri)
        return yol

    def veri_oku(self, ad):
        with open(os.path.join(self.veri, ad), encoding="utf-8") as f:
            return json.load(f)

    def baslat(self, *argumanlar):
        """The executable with these arguments (none: the main menu), in the data root's folder;
        returns once it shows a window. One program per session (see _erisim_yolunu_ac)."""
        if not os.path.isfile(self.program) or not os.access(self.program, os.X_OK):
            raise RuntimeError("the program to test is not given (MIZANOR_EXE or the first argument)")
        if self._baslatildi:
            raise RuntimeError("one program per session: the accessibility bus is already up")
        self._baslatildi = True
        p = self._arka([self.program, *argumanlar], self.env, cwd=self.kok)
        pencere = _bekle(lambda: p.poll() is not None or subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(p.pid), "--name", "."], env=self.env,
            capture_output=True).stdout.strip(), 30, 0.1)
        if p.poll() is not None:
            raise RuntimeError("the program ended (exit code %s) before it showed a window" % p.returncode)
        if not pencere:
            raise RuntimeError("the program showed no window within 30 s")
        self._erisim_yolunu_ac()
        return p

    # --- finding windows and nodes ------------------------------------------------------------
    def pencereler(self):
        """(application name, window) for every top-level window on the accessibility bus."""
        l = []
        masa = pyatspi.Registry.getDesktop(0)
        # The desktop's list of applications is read anew: the library keeps it from the first read.
        masa.clear_cache()
        for i in range(masa.childCount):
            uyg = masa.getChildAtIndex(i)
            if uyg is None:
                continue
            try:
                for j in range(uyg.childCount):
                    w = uyg.getChildAtIndex(j)
                    if w is not None:
                        l.append((uyg.name, w))
            except Exception:  # an application that went away while it was read
                continue
        return l

    def pencere_bekle(self, baslik, sure=30, ile_baslar=False):
        """The showing window with that title (or a title that starts with it); fails when none
        comes within `sure` seconds."""
        def bul():
            for _, w in self.pencereler():
                try:
                    ad = w.name or ""
                    if (ad.startswith(baslik) if ile_baslar else ad == baslik) and \
                            w.getState().contains(pyatspi.STATE_SHOWING):
                        return w
                except Exception:
                    pass
            return None
        w = _bekle(bul, sure, 0.1)
        if not w:
            adlar = [w.name for _, w in self.pencereler()]
            raise AssertionError("no window \"%s\" within %d s; windows: %s" % (baslik, sure, adlar))
        return w

    def pencere_kapandi(self, baslik, sure=10):
        return _bekle(lambda: not any(w.name == baslik for _, w in self.pencereler()), sure, 0.1)

    # --- keys and the pointer -----------------------------------------------------------------
    def xdotool(self, *argumanlar):
        subprocess.run(["xdotool", *argumanlar], env=self.env, check=True, stdout=subprocess.DEVNULL)

    def odakla(self, baslik):
        """Gives the X window with that title the keyboard (there is no window manager to do it)."""
        self.xdotool("search", "--sync", "--name", "^%s$" % re.escape(baslik), "windowfocus", "--sync")

    def tus(self, *tuslar, baslik=None):
        """Key presses ("Return", "ctrl+s", "Tab") to the focused window, or first to the window `baslik`."""
        if baslik:
            self.odakla(baslik)
        self.xdotool("key", "--delay", "30", *tuslar)

    def yaz(self, metin, baslik=None):
        if baslik:
            self.odakla(baslik)
        self.xdotool("type", "--delay", "20", metin)

    def tikla(self, dugum):
        x, y, en, boy = boyut(dugum)
        self.xdotool("mousemove", "--sync", str(x + en // 2), str(y + boy // 2), "click", "1")


# --- reading a node -----------------------------------------------------------------------------
def agac(kok):
    """Every node under `kok`, depth first, `kok` included."""
    l, yigin = [], [kok]
    while yigin:
        d = yigin.pop()
        if d is None:
            continue
        l.append(d)
        try:
            n = d.childCount
        except Exception:
            continue
        yigin.extend(d.getChildAtIndex(i) for i in reversed(range(n)))
    return l


def rol(d):
    return d.getRoleName()


def bul(kok, rol_adi=None, ad=None, kosul=None):
    """The nodes under `kok` with that role name ("push button", "text", "label"...) and name."""
    return [d for d in agac(kok)
            if (rol_adi is None or rol(d) == rol_adi) and (ad is None or d.name == ad)
            and (kosul is None or kosul(d))]


def bir(kok, rol_adi=None, ad=None, kosul=None):
    l = bul(kok, rol_adi, ad, kosul)
    if len(l) != 1:
        raise AssertionError("%d nodes with role %r and name %r (one expected)" % (len(l), rol_adi, ad))
    return l[0]


def metin(d):
    """The text a reader reads from the node's text interface ("" without one)."""
    try:
        t = d.queryText()
    except NotImplementedError:
        return ""
    return t.getText(0, t.characterCount)


def deger(d):
    try:
        return d.queryValue().currentValue
    except NotImplementedError:
        return None


def etiketler(d):
    """The names of the nodes the node is labelled by (its label relation)."""
    l = []
    for r in d.getRelationSet():
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(r.getNTargets()):
                h = r.getTarget(i)
                l.append(h.name or metin(h))
    return l


def bas(d, eylem=0):
    """Does the node's action (a button's "Press") as a reader's user would."""
    d.queryAction().doAction(eylem)


def yaz_alana(d, yazi):
    """Sets an editable text's contents through its editable-text interface."""
    d.queryEditableText().setTextContents(yazi)


def oku(d):
    return {"rol": rol(d), "ad": d.name, "aciklama": d.description, "metin": metin(d), "deger": deger(d),
            "etiket": etiketler(d)}


def boyut(d):
    """x, y, width, height on the screen, as the node's component reports them."""
    e = d.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def gorunur(d):
    s = d.getState()
    return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


# Roles whose node takes input or shows a state a reader must be able to name.
GIRDI_ROLLERI = {"text", "password text", "entry", "combo box", "spin button", "check box", "radio button",
                 "push button", "toggle button", "slider", "date editor", "list", "table", "tree table",
                 "page tab", "menu item", "scroll bar"}
# A label whose whole text is a figure, an amount or a date: a value, not a heading.
_DEGER = re.compile(r"^[\s(]*[-+]?[\d.,:/ ]*\d[\d.,:/ ]*\s*(TL|%|KB|MB|adet)?\s*(\((B|A)\))?[\s)]*$")


def deger_gibi(yazi):
    return bool(yazi) and bool(_DEGER.match(yazi.strip()))


def adsizlar(pencere):
    """What a reader meets in the window without a name: inputs with no name, label relation or
    description; values (labels showing only a figure) with no heading as label relation or
    description; and labels named like the heading beside them (the value is not read). One line
    per node: role, and what it shows."""
    l = []
    adlar = {}  # the names of the labels seen so far, by parent
    for d in agac(pencere)[1:]:
        try:
            if not gorunur(d):
                continue
            r = rol(d)
            ad = (d.name or "").strip()
            aciklama = (d.description or "").strip()
            if r in GIRDI_ROLLERI:
                # A combo box's pop-up list is named by the combo box, its items by their text.
                ust = d.parent
                if ust is not None and rol(ust) in ("combo box", "list", "menu"):
                    continue
                if r == "scroll bar":
                    continue
                if not (ad or etiketler(d) or aciklama):
                    l.append("%s %r" % (r, metin(d)))
            elif r == "label":
                yazi = metin(d) or ad
                if deger_gibi(yazi) and not (etiketler(d) or aciklama):
                    l.append("value label %r" % yazi)
                elif ad and not deger_gibi(ad) and ad in adlar.get(_ust_kimligi(d), []):
                    # Beside a label of the same name: a value that carries its heading as its
                    # name, so the reader hears the heading twice and never the value.
                    l.append("label named like its heading %r" % ad)
                adlar.setdefault(_ust_kimligi(d), []).append(ad)
        except Exception as e:  # a node that went away while it was read
            l.append("unreadable node (%s)" % e)
    return l


def _ust_kimligi(d):
    u = d.parent
    return u.path if u is not None else None  # unique within the application
