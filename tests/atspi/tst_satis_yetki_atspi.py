"""Rights in the sales window, read through AT-SPI as a screen reader reads them: a stored sale
opened by a `--satis-duzenle` process started by hand, so the process asks for the user and
password first (no session token). A "Tezgâh" user finds "İPTAL" naming the right and the
manager's approval it needs; a manager's name and password let exactly one cancellation through
(the next one asks again), and the audit trail names the counter user and the reason. A
"Tasarım" user finds "İPTAL" disabled with the right named in its description.

Run by ctest with the program as the first argument; ends with 77 (skipped) when a tool of the
harness is missing."""
import base64
import hashlib
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "atspi"))
import erisim  # noqa: E402
from erisim import Oturum, agac, bas, bir, bul, metin, yaz_alana  # noqa: E402

PENCERE = "Satış İşlemi"
HAK = "Kayıtlı satış veya tahsilatı düzeltme, iptal"


def parola(metin, tuz=b"mizanor-atspi-16"):
    """The stored form of a password (the program's salted PBKDF2 form, at the least rounds it reads)."""
    h = hashlib.pbkdf2_hmac("sha256", metin.encode("utf-8"), tuz, 1000, 32)
    return "pbkdf2_sha256$1000$%s$%s" % (base64.b64encode(tuz).decode(), base64.b64encode(h).decode())


def veri_kur(o):
    o.veri_yaz("kullanicilar.json", [
        {"kullanici_adi": "yonetici", "ad_soyad": "Patron", "rol": "Yönetici", "etkin": True,
         "parola": parola("patron")},
        {"kullanici_adi": "tezgah", "ad_soyad": "Tezgah Ali", "rol": "Tezgâh", "etkin": True, "parola": parola("123")},
        {"kullanici_adi": "tasarim", "ad_soyad": "Tasarimci", "rol": "Tasarım", "etkin": True,
         "parola": parola("456")}])
    o.veri_yaz("cari_hesaplar.json", [{"cari_kodu": "CARI00001", "unvan": "Ayse Yilmaz", "musteri_grubu": "Nakit"}])
    o.veri_yaz("stok_verileri.json", [])
    satir = {"stok_kodu": "K1", "stok_adi": "Kartvizit", "birim": "Adet", "fiyat": 100.0, "en": 0.0, "boy": 0.0,
             "miktar": 2.0, "kdv": 0.0, "kdv_durumu": "KDV Hariç", "tutar": 200.0}
    o.veri_yaz("satis_kayitlari.json", [{
        "cari_kodu": "CARI00001", "unvan": "Ayse Yilmaz", "musteri_grubu": "Nakit", "tarih": "02.01.2027 10:00:00",
        "belge_no": "SN000001", "aciklama": "", "odeme_sekli": "Nakit", "satirlar": [satir], "toplam": 200.0,
        "kdv_tutari": 0.0, "genel_toplam": 200.0, "odenen": 0.0, "kalan_borc": 200.0, "borc": "200,00 TL",
        "alacak": "0,00 TL", "adet": 2}])
    o.veri_yaz("cari_hareketler.json", [{
        "cari_kodu": "CARI00001", "grup": "Nakit", "unvan": "Ayse Yilmaz", "tarih": "02.01.2027 10:00:00",
        "islem_tipi": "SATIŞ", "odeme_sekli": "Nakit", "belge_no": "SN000001", "aciklama": "",
        "borc": "200,00 TL", "alacak": "0,00 TL"}])


def bekle(kosul, sure=15):
    son = time.monotonic() + sure
    while time.monotonic() < son:
        try:
            if kosul():
                return True
        except Exception:
            pass
        time.sleep(0.1)
    return False


def giris_yap(o, ad, sifre):
    """The process asks first: the start-up prompt, with the user's name and password."""
    d = o.pencere_bekle("Açılış Parolası")
    yaz_alana(bir(d, "text", "Kullanıcı Adı"), ad)
    yaz_alana(bir(d, "password text", "Parola"), sifre)
    bas(bir(d, "push button", "Tamam"))
    w = o.pencere_bekle(PENCERE)
    # The stored sale is loaded a moment after the window shows.
    if not bekle(lambda: any(metin(n) == "SN000001" for n in agac(w))):
        raise AssertionError("the stored sale was not loaded")
    return w


def iptal_dugmesi(w):
    return bir(w, "push button", "İPTAL")


def etkin(d):
    s = d.getState()
    return s.contains(erisim.pyatspi.STATE_ENABLED) and s.contains(erisim.pyatspi.STATE_SENSITIVE)


class SatisYetkileri(unittest.TestCase):
    def test_tezgah_yonetici_onayiyla_bir_iptal(self):
        with Oturum() as o:
            veri_kur(o)
            o.baslat("--satis-duzenle", "SN000001", "CARI00001")
            w = giris_yap(o, "tezgah", "123")
            iptal = iptal_dugmesi(w)
            self.assertTrue(etkin(iptal))
            self.assertEqual(iptal.description, HAK + ": yönetici onayı gerekir")

            def iptale_bas():
                bas(iptal_dugmesi(o.pencere_bekle(PENCERE)))
                soru = o.pencere_bekle("Satış İptali")
                bas(bir(soru, "push button", "Evet"))
                return o.pencere_bekle("Yönetici Onayı")

            # A manager's name and password, with a reason.
            onay = iptale_bas()
            self.assertTrue(bul(onay, ad="Bu işlem için yönetici onayı gerekiyor"))
            yaz_alana(bir(onay, "text", "Yönetici:"), "yonetici")
            yaz_alana(bir(onay, "password text", "Parola:"), "patron")
            yaz_alana(bir(onay, "text", "Neden:"), "yanlis fiyat")
            bas(bir(onay, "push button", "Onayla"))
            bilgi = o.pencere_bekle("Bilgi")
            self.assertTrue(bul(bilgi, ad="Satış iptal edildi."), "the cancellation was not reported")
            bas(bul(bilgi, "push button")[0])
            self.assertTrue(bekle(lambda: o.veri_oku("satis_kayitlari.json") == []))

            # That approval counted once: the next cancellation asks again, and without it nothing goes.
            onay = iptale_bas()
            bas(bir(onay, "push button", "Vazgeç"))
            self.assertTrue(o.pencere_kapandi("Yönetici Onayı"))
            iz = [g for g in o.veri_oku("denetim_izi.json") if g.get("tur") == "satis"]
            self.assertEqual([g["islem"] for g in iz], ["iptal"])
            self.assertEqual(iz[0]["kullanici"], "tezgah")
            self.assertEqual(iz[0]["neden"], "yanlis fiyat")
            self.assertEqual(iz[0]["kayit"]["belge_no"], "SN000001")

    def test_tasarim_iptal_kapali(self):
        with Oturum() as o:
            veri_kur(o)
            o.baslat("--satis-duzenle", "SN000001", "CARI00001")
            w = giris_yap(o, "tasarim", "456")
            iptal = iptal_dugmesi(w)
            self.assertFalse(etkin(iptal))
            self.assertEqual(iptal.description, "Bu işlem için yetkiniz yok: " + HAK)


if __name__ == "__main__":
    erisim.gerekenler_yoksa_atla()
    if len(sys.argv) > 1:
        os.environ.setdefault("MIZANOR_EXE", sys.argv.pop(1))
    sonuc = unittest.main(exit=False, verbosity=2).result
    if not sonuc.wasSuccessful():
        sys.exit(1)
    sys.exit(erisim.ATLA if sonuc.testsRun and len(sonuc.skipped) == sonuc.testsRun else 0)
