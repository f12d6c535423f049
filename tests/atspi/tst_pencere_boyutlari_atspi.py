"""The windows whose default size changed, opened in the real program as a user opens them and
read through AT-SPI as a screen reader reads them: the window's extents (no wider than 1024 and
no taller than 740 pixels, the stated width where there is one) and every input and every shown
value named (a name, a label relation or a description).

Run by ctest with the program as the first argument; ends with 77 (skipped) when a tool of the
harness is missing."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "atspi"))
import erisim  # noqa: E402
from erisim import Oturum, bir, bul, boyut, adsizlar  # noqa: E402

EN_GENIS, EN_YUKSEK = 1024, 740

HESAPLAR = [{"cari_kodu": "CARI00001", "unvan": "Ayşe Yılmaz", "musteri_grubu": "Nakit"}]
HAREKETLER = [{"cari_kodu": "CARI00001", "grup": "Nakit", "unvan": "Ayşe Yılmaz", "tarih": "07.03.2025 09:30:00",
               "islem_tipi": "TAHSİLAT", "odeme_sekli": "Nakit", "belge_no": "T-00001", "aciklama": "",
               "borc": "0,00 TL", "alacak": "250,00 TL"}]


# What a reader meets unnamed in a window today, as adsizlar() lists it. The window test
# passes while exactly this is left (an expected failure, printed as XFAIL); anything else unnamed
# fails it. Each entry waits for its window to be mended:
BILINEN = {
}


def veriler(o):
    o.veri_yaz("cari_hesaplar.json", HESAPLAR)
    o.veri_yaz("cari_hareketler.json", HAREKETLER)
    o.veri_yaz("stok_verileri.json", [])


class PencereBoyutlari(unittest.TestCase):
    def olc(self, w, en=None, boy=None):
        """Checks the window's extents as AT-SPI reports them and that nothing in it is unnamed."""
        _, _, g, y = boyut(w)
        print("%s: %d x %d" % (w.name, g, y))
        self.assertLessEqual(g, EN_GENIS, w.name)
        self.assertLessEqual(y, EN_YUKSEK, w.name)
        if en is not None:
            self.assertEqual(g, en, w.name)
        if boy is not None:
            self.assertEqual(y, boy, w.name)
        adsiz = adsizlar(w)
        bilinen = BILINEN.get(w.name, [])
        if bilinen and adsiz == bilinen:
            print("XFAIL %s: unnamed for a reader: %s" % (w.name, adsiz))
            return
        if bilinen and not adsiz:
            print("XPASS %s: everything is named now; remove its entry from BILINEN" % w.name)
            return
        self.assertEqual(adsiz, [], "%s: unnamed for a reader" % w.name)

    def test_cari_hesap_takip(self):
        with Oturum() as o:
            veriler(o)
            o.baslat("--cari-menu")
            self.olc(o.pencere_bekle("Cari Hesap Takip"), en=EN_GENIS)

    def test_cari_hesap_ekstresi(self):
        with Oturum() as o:
            veriler(o)
            o.baslat("--ekstre", "CARI00001", "Ayşe Yılmaz", "Nakit")
            self.olc(o.pencere_bekle("Cari Hesap Ekstresi (Detaylı)"), en=EN_GENIS)

    def test_kasa_raporu_ve_pdf_onizleme(self):
        # From the main menu, as the user opens it; "Yazdır" with no printer and no PDF viewer on
        # the desktop shows the report in the program's own preview.
        with Oturum() as o:
            veriler(o)
            o.baslat()
            ana = o.pencere_bekle("Ana Menü", 30)
            erisim.bas(bul(ana, "push button", "Kasa Raporu")[0])
            w = o.pencere_bekle("Kasa Raporu")
            self.olc(w, en=980)
            erisim.bas(bir(w, "push button", "Yazdır"))
            onizleme = o.pencere_bekle("Önizleme - kasa_raporu", ile_baslar=True)
            self.olc(onizleme, en=640, boy=720)

    def test_kayit_duzenle(self):
        # A line added in a new sale, selected with the pointer and opened with "Seçileni Düzenle".
        with Oturum() as o:
            veriler(o)
            o.baslat("--satis", "CARI00001", "Ayşe Yılmaz", "Nakit", "0,00")
            s = o.pencere_bekle("Satış İşlemi")
            alanlar = {d.name: d for d in bul(s, "text")}
            for ad, deger in (("Stok Kodu", "STK00001"), ("Stok Adı", "Kartvizit"), ("Fiyatı", "2,50"),
                              ("Miktarı", "100")):
                self.assertIn(ad, alanlar, "no input named %r in the sales window: %s" % (ad, sorted(alanlar)))
                erisim.yaz_alana(alanlar[ad], deger)
            erisim.bas(bir(s, "push button", "Ekle"))
            hucre = erisim._bekle(lambda: [d for d in bul(s, "label", "Kartvizit") if erisim.gorunur(d)], 10)
            self.assertTrue(hucre, "the added line is not listed")
            o.tikla(hucre[0])
            duzenle = bir(s, "push button", "Seçileni Düzenle")
            erisim._bekle(lambda: duzenle.getState().contains(erisim.pyatspi.STATE_ENABLED), 5)
            erisim.bas(duzenle)
            duzenleyici = o.pencere_bekle("Kayıt Düzenle")
            self.olc(duzenleyici)
            # The line's values, each read in its named field.
            okunan = {d.name: erisim.metin(d) for d in bul(duzenleyici, "text")}
            for ad, deger in (("Stok Adı", "Kartvizit"), ("Fiyatı", "2,50"), ("Miktarı", "100"),
                              ("Tutar", "250,00 TL")):
                self.assertEqual(okunan.get(ad), deger, ad)
            # Keys reach the dialog as X events: Escape closes it and leaves the line as it was.
            o.tus("Escape", baslik="Kayıt Düzenle")
            self.assertTrue(o.pencere_kapandi("Kayıt Düzenle"), "Escape did not close the line editor")
            self.assertTrue([d for d in bul(s, "label", "Kartvizit") if erisim.gorunur(d)])


if __name__ == "__main__":
    erisim.gerekenler_yoksa_atla()
    if len(sys.argv) > 1:
        os.environ.setdefault("MIZANOR_EXE", sys.argv.pop(1))
    bas = time.monotonic()
    sonuc = unittest.main(exit=False, verbosity=2).result
    print("AT-SPI window tests: %.1f s" % (time.monotonic() - bas))
    if not sonuc.wasSuccessful():
        sys.exit(1)
    # Every test skipped: ctest shows it as skipped, not passed.
    sys.exit(erisim.ATLA if sonuc.testsRun and len(sonuc.skipped) == sonuc.testsRun else 0)
