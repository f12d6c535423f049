"""Two real programs on one PostgreSQL database, as two PCs of a shop: a collection saved in the
accounts window of one shows in the movement panel of the other's accounts window within seconds
(the store's change notices), without any action there.

Each program has a data folder and HOME of its own and reaches the database through
MIZANOR_VERITABANI; the database is a fresh one of the tests' server (tests/support/pg_sunucu,
started by the helper named in MIZANOR_PG_ARACI). Run by ctest with the program as the first
argument; ends with 77 (skipped) when a tool of the harness or the server is missing."""
import os
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "atspi"))
import erisim  # noqa: E402
from erisim import Oturum, agac, bir, bul, gorunur, metin  # noqa: E402

KOD = "CARI00001"
UNVAN = "Ayşe Yılmaz"
BASLIK = "Cari Hesap Takip"


def bekle(kosul, sure, aralik=0.1):
    son = time.monotonic() + sure
    while True:
        v = kosul()
        if v or time.monotonic() >= son:
            return v
        time.sleep(aralik)


def sunucu_baslat(arac):
    """The helper that runs the tests' server, and the connection string it prints; the server
    stops when the helper's stdin closes (sunucu_kapat)."""
    p = subprocess.Popen([arac], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         start_new_session=True)
    return p, p.stdout.readline().decode("utf-8").strip()


def sunucu_kapat(p):
    try:
        p.stdin.close()
        p.wait(60)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait(5)
    p.stdout.close()
    p.stderr.close()


class IkiPencere(unittest.TestCase):
    def test_tahsilat_oteki_programin_hareket_panelinde_gorunur(self):
        arac = os.environ.get("MIZANOR_PG_ARACI", "")
        if not arac or not os.access(arac, os.X_OK):
            self.skipTest("no helper for the tests' PostgreSQL server (MIZANOR_PG_ARACI)")
        sunucu, baglanti = sunucu_baslat(arac)
        try:
            if not baglanti:
                hata = sunucu.stderr.read().decode("utf-8", "replace").strip()
                if sunucu.wait(60) == erisim.ATLA:
                    self.skipTest("no PostgreSQL server here: " + hata)
                self.fail("the tests' server did not start: " + hata)
            with Oturum(ekran="2600x1000x24") as o:
                self._iki_program(o, baglanti)
        finally:
            sunucu_kapat(sunucu)

    @staticmethod
    def _kayitli_surecler(o):
        """The process ids of the programs the accessibility bus shows, read by a client of its own
        (the client library of this process stays on the first bus it reads)."""
        try:
            r = subprocess.run([sys.executable, "-c", "import pyatspi\n"
                                "for a in pyatspi.Registry.getDesktop(0):\n"
                                "    print(a.get_process_id() if a is not None else 0)"],
                               env=o.env, capture_output=True, text=True, timeout=20)
        except subprocess.TimeoutExpired:
            return set()
        return {int(k) for k in r.stdout.split() if k.isdigit()} if r.returncode == 0 else set()

    def _erisim_yolu(self, o, surecler, baslat):
        """The accessibility bus, up once every program has joined it. Two programs joining a bus
        that comes up at once now and then leave one out: that one is started again and the bus
        brought up again (a program joins a bus that appears while it runs)."""
        for _ in range(4):
            o._erisim_yolunu_ac()
            if bekle(lambda: all(p.pid in self._kayitli_surecler(o) for p in surecler), 15, 0.2):
                return
            eksik = [i for i, p in enumerate(surecler) if p.pid not in self._kayitli_surecler(o)]
            print("programs %s did not join the accessibility bus; starting them again" % eksik, file=sys.stderr)
            yol = o._surecler.pop()
            for d in [yol] + [surecler[i] for i in eksik]:
                os.killpg(d.pid, signal.SIGTERM)
                d.wait(10)
            bekle(lambda: not o._a11y_adresi(), 10)
            for i in eksik:
                surecler[i] = baslat(i)
        self.fail("the programs did not join the accessibility bus")

    def _iki_program(self, o, baglanti):
        o.veri_yaz("cari_hesaplar.json", [{"cari_kodu": KOD, "unvan": UNVAN, "musteri_grubu": "Nakit"}])
        o.veri_yaz("cari_hareketler.json", [
            {"cari_kodu": KOD, "grup": "Nakit", "unvan": UNVAN, "tarih": "05.03.2025 10:00:00",
             "islem_tipi": "SATIŞ", "odeme_sekli": "Açık Hesap", "belge_no": "SN000001", "aciklama": "",
             "borc": "1.000,00 TL", "alacak": "0,00 TL"}])
        o.veri_yaz("stok_verileri.json", [])
        # Each program: a HOME and a data folder of its own, the one database.
        ortamlar = []
        for ad in ("birinci", "ikinci"):
            kok = os.path.join(o.kok, ad)
            os.makedirs(os.path.join(kok, "Mizanor", "veriler"))
            env = dict(o.env)
            env.update({"MIZANOR_VERITABANI": baglanti, "HOME": kok, "LOCALAPPDATA": kok,
                        "XDG_CONFIG_HOME": os.path.join(kok, "config")})
            ortamlar.append(env)
        # The shop's data goes into the empty database through the program's own start mode.
        r = subprocess.run([o.program, "--veritabanina-aktar", o.veri], env=ortamlar[0], cwd=o.kok,
                           capture_output=True, text=True, timeout=90)
        self.assertEqual(r.returncode, 0, "import: %s %s" % (r.stdout, r.stderr))

        # Both programs show their window before the accessibility bus comes up: Qt joins a bus that
        # appears while it runs (see Oturum._erisim_yolunu_ac).
        def baslat(i):
            env = ortamlar[i]
            p = o._arka([o.program, "--cari-menu"], env, cwd=env["HOME"])
            pencere = bekle(lambda: p.poll() is not None or subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(p.pid), "--name", "^%s$" % BASLIK], env=o.env,
                capture_output=True, text=True).stdout.split(), 60)
            self.assertIsNone(p.poll(), "program %d ended (exit code %s)" % (i + 1, p.returncode))
            self.assertTrue(pencere, "program %d showed no accounts window" % (i + 1))
            # No window manager: the second window is put beside the first so that clicks reach it.
            for x in pencere:
                o.xdotool("windowmove", "--sync", x, str(1300 * i), "0")
            return p

        surecler = [baslat(i) for i in range(len(ortamlar))]
        o._baslatildi = True
        self._erisim_yolu(o, surecler, baslat)

        def pencereler():
            bulunan = {}
            for _, w in o.pencereler():
                try:
                    if w.name == BASLIK and w.getState().contains(erisim.pyatspi.STATE_SHOWING):
                        bulunan[w.get_application().get_process_id()] = w
                except Exception:
                    pass
            return bulunan if all(p.pid in bulunan for p in surecler) else None

        w = bekle(pencereler, 30)
        self.assertTrue(w, "both accounts windows on the accessibility bus")
        kayit_eden, izleyen = w[surecler[0].pid], w[surecler[1].pid]

        def hesabi_sec(pencere):
            liste = bir(pencere, "table", "Cari Hesap Listesi: ")
            hucre = bekle(lambda: next(iter(bul(liste, kosul=lambda d: (d.name or "").strip() == KOD)), None), 20)
            self.assertTrue(hucre, "the account in the list")
            o.tikla(hucre)

        def panelde(pencere, yazi):
            panel = bir(pencere, "tree", "Cari Hesap Hareketleri:")
            return any(yazi in (d.name or "") or yazi in (metin(d) or "") for d in agac(panel) if gorunur(d))

        for pencere in (izleyen, kayit_eden):
            hesabi_sec(pencere)
            self.assertTrue(bekle(lambda: panelde(pencere, "SN000001"), 20), "the account's movements shown")
        self.assertFalse(panelde(izleyen, "125,50"))

        # The collection, saved in the first program's window.
        erisim.bas(bir(kayit_eden, "push button", "Tahsilat"))
        t = o.pencere_bekle("TAHSİLAT İŞLEMİ")
        tutar = bekle(lambda: next(iter(bul(t, "text", kosul=lambda d: "Tahsilat Tutarı:" in erisim.etiketler(d))),
                                   None), 10)
        self.assertTrue(tutar, "the amount field")
        erisim.yaz_alana(tutar, "125,50")
        erisim.bas(bir(t, "push button", "✔ Kaydet"))
        self.assertTrue(bekle(lambda: bul(t, "push button", "✔ TAMAM", kosul=gorunur), 20), "the collection saved")
        kaydedildi = time.monotonic()
        # The other program shows it without being touched.
        self.assertTrue(bekle(lambda: panelde(izleyen, "125,50"), 15),
                        "the collection in the other program's movement panel")
        print("shown in the other program after %.2f s" % (time.monotonic() - kaydedildi))
        erisim.bas(bir(t, "push button", "✔ TAMAM"))


if __name__ == "__main__":
    erisim.gerekenler_yoksa_atla()
    if len(sys.argv) > 1:
        os.environ.setdefault("MIZANOR_EXE", sys.argv.pop(1))
    sonuc = unittest.main(exit=False, verbosity=2).result
    if not sonuc.wasSuccessful():
        sys.exit(1)
    # Every test skipped: ctest shows it as skipped, not passed.
    sys.exit(erisim.ATLA if sonuc.testsRun and len(sonuc.skipped) == sonuc.testsRun else 0)
