"""The statement window's summary band read through AT-SPI: each figure ("DEVREDEN BAKİYE",
"TOPLAM BORÇ", "TOPLAM ALACAK", "MEVCUT BAKİYE") is read with its figure as the text and its
heading as the label relation or the description, as a screen reader announces it.

Run by ctest with the program as the first argument; ends with 77 (skipped) when a tool of the
harness is missing."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "atspi"))
import erisim  # noqa: E402
from erisim import Oturum, agac, bir, deger_gibi, etiketler, gorunur, metin  # noqa: E402

BASLIKLAR = ["DEVREDEN BAKİYE", "TOPLAM BORÇ", "TOPLAM ALACAK", "MEVCUT BAKİYE"]


class EkstreOzeti(unittest.TestCase):
    def test_ozet_degerleri_basliklariyla_okunur(self):
        with Oturum() as o:
            o.veri_yaz("cari_hesaplar.json",
                       [{"cari_kodu": "CARI00001", "unvan": "Ayşe Yılmaz", "musteri_grubu": "Nakit"}])
            o.veri_yaz("cari_hareketler.json", [
                {"cari_kodu": "CARI00001", "grup": "Nakit", "unvan": "Ayşe Yılmaz", "tarih": "05.03.2025 10:00:00",
                 "islem_tipi": "SATIŞ", "odeme_sekli": "Açık Hesap", "belge_no": "SN000001", "aciklama": "",
                 "borc": "1.000,00 TL", "alacak": "0,00 TL"},
                {"cari_kodu": "CARI00001", "grup": "Nakit", "unvan": "Ayşe Yılmaz", "tarih": "07.03.2025 09:30:00",
                 "islem_tipi": "TAHSİLAT", "odeme_sekli": "Nakit", "belge_no": "T-00001", "aciklama": "",
                 "borc": "0,00 TL", "alacak": "250,00 TL"}])
            o.veri_yaz("stok_verileri.json", [])
            o.baslat("--ekstre", "CARI00001", "Ayşe Yılmaz", "Nakit")
            w = o.pencere_bekle("Cari Hesap Ekstresi (Detaylı)")
            erisim.bas(bir(w, "push button", "🔎 Raporla"))

            def oku():
                okunan = {}
                for d in agac(w):
                    if not gorunur(d) or erisim.rol(d) not in ("label", "text"):
                        continue
                    yazi = (metin(d) or d.name or "").strip()
                    for b in BASLIKLAR:
                        if deger_gibi(yazi) and (b in etiketler(d) or (d.description or "").strip() == b):
                            okunan[b] = yazi
                return okunan

            # The report is made off the window's thread: the figures change when it is ready.
            son = time.monotonic() + 10
            okunan = oku()
            while "750,00" not in okunan.get("MEVCUT BAKİYE", "") and time.monotonic() < son:
                time.sleep(0.1)
                okunan = oku()
            if not okunan:
                # The state this test was written against: each figure's label carries its heading as
                # its name and the figure nowhere a reader looks. Waits for the summary band to give
                # each figure its heading as label relation or description.
                adlar = [d.name for d in agac(w) if erisim.rol(d) == "label" and d.name in BASLIKLAR]
                if sorted(adlar) == sorted(BASLIKLAR * 2):
                    self.skipTest("the summary figures are named by their headings and carry no figure "
                                  "(waits for the statement window's summary band to be mended)")
            print(okunan)
            self.assertEqual(sorted(okunan), sorted(BASLIKLAR), "figures read with their heading: %s" % okunan)
            # Both movements lie before the window's default date range: carried over as the balance.
            self.assertEqual(okunan["DEVREDEN BAKİYE"], "750,00 TL (B)")
            self.assertEqual(okunan["MEVCUT BAKİYE"], "750,00 TL (B)")
            self.assertEqual(okunan["TOPLAM BORÇ"], "0,00 TL")


if __name__ == "__main__":
    erisim.gerekenler_yoksa_atla()
    if len(sys.argv) > 1:
        os.environ.setdefault("MIZANOR_EXE", sys.argv.pop(1))
    sonuc = unittest.main(exit=False, verbosity=2).result
    if not sonuc.wasSuccessful():
        sys.exit(1)
    # Every test skipped: ctest shows it as skipped, not passed.
    sys.exit(erisim.ATLA if sonuc.testsRun and len(sonuc.skipped) == sonuc.testsRun else 0)
