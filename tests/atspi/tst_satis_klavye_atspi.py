"""A whole sale entered by keyboard only, watched through AT-SPI as a screen reader follows it:
the sales window of a `--satis` process, key events from xdotool (no pointer), two lines and a
payment, Ctrl+Enter. At each step the focused node is the field the keys were meant for; the sale
is then found in the data file.

Run by ctest with the program as the first argument; ends with 77 (skipped) when a tool of the
harness is missing."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "atspi"))
import erisim  # noqa: E402
from erisim import Oturum, agac  # noqa: E402

PENCERE = "Satış İşlemi"


def odaktaki(w):
    """The name of the node that has the keyboard focus in `w` (its parent's for a drop-down's line)."""
    for d in agac(w):
        try:
            if d.getState().contains(erisim.pyatspi.STATE_FOCUSED):
                ad = d.name or ""
                if not ad and d.parent is not None:
                    ad = d.parent.name or ""
                return ad
        except Exception:
            continue
    return None


class SatisKlavyeyle(unittest.TestCase):
    def odak_bekle(self, w, ad, sure=5):
        son = time.monotonic() + sure
        while time.monotonic() < son:
            if odaktaki(w) == ad:
                return
            time.sleep(0.05)
        self.fail("the focus is on %r, not on %r" % (odaktaki(w), ad))

    def test_iki_satir_ve_odeme(self):
        with Oturum() as o:
            o.veri_yaz("cari_hesaplar.json",
                       [{"cari_kodu": "CARI00001", "unvan": "Ayse Yilmaz", "musteri_grubu": "Nakit"}])
            o.veri_yaz("stok_verileri.json", [])
            o.baslat("--satis", "CARI00001", "Ayse Yilmaz", "Nakit", "0,00")
            w = o.pencere_bekle(PENCERE)
            o.odakla(PENCERE)
            # The window opens at the stock code of the input line. F5 draws the document number.
            self.odak_bekle(w, "Stok Kodu")
            o.tus("F5")
            satirlar = [("K1", "Afis", "100", "2", "20"), ("K2", "Kartvizit", "50", "1", "0")]
            for kod, ad, fiyat, miktar, kdv in satirlar:
                self.odak_bekle(w, "Stok Kodu")
                o.yaz(kod)
                o.tus("Return")
                self.odak_bekle(w, "Stok Adı")
                o.yaz(ad)
                o.tus("Return", "Return")
                self.odak_bekle(w, "Fiyatı")
                o.yaz(fiyat)
                o.tus("Return", "Return", "Return")
                self.odak_bekle(w, "Miktarı")
                o.yaz(miktar)
                o.tus("Return")
                self.odak_bekle(w, "KDV")
                o.yaz(kdv)
                o.tus("Return", "Return")
            self.odak_bekle(w, "Stok Kodu")  # a new line after the last field
            o.tus("alt+o")
            self.odak_bekle(w, "Ödenen Tutar")
            o.yaz("150")
            o.tus("ctrl+Return")

            son = time.monotonic() + 10
            satislar = None
            while time.monotonic() < son:
                try:
                    satislar = o.veri_oku("satis_kayitlari.json")
                except Exception:
                    satislar = None
                if isinstance(satislar, list) and len(satislar) == 1:
                    break
                time.sleep(0.1)
            self.assertIsInstance(satislar, list)
            self.assertEqual(len(satislar), 1)
            s = satislar[0]
            self.assertEqual(s["cari_kodu"], "CARI00001")
            self.assertEqual(sorted(r["stok_kodu"] for r in s["satirlar"]), ["K1", "K2"])
            self.assertEqual(s["belge_no"], "SN000001")
            self.assertAlmostEqual(s["genel_toplam"], 290.0)  # 2 x 100 + 20 % VAT, 1 x 50
            self.assertAlmostEqual(s["odenen"], 150.0)
            self.assertAlmostEqual(s["kalan_borc"], 140.0)


if __name__ == "__main__":
    erisim.gerekenler_yoksa_atla()
    if len(sys.argv) > 1:
        os.environ.setdefault("MIZANOR_EXE", sys.argv.pop(1))
    sonuc = unittest.main(exit=False, verbosity=2).result
    if not sonuc.wasSuccessful():
        sys.exit(1)
    sys.exit(erisim.ATLA if sonuc.testsRun and len(sonuc.skipped) == sonuc.testsRun else 0)
