/*
 * Creates and upgrades the database schema from numbered SQL scripts held as text. semayi_guncelle
 * does it inside one Baglanti::islem transaction: it takes a lock, makes sure the sema_surumu
 * table exists, reads the highest number recorded there, then runs each script with a higher
 * number and records it. The scripts build on one another: the second alters tables and replaces a
 * trigger of the first, and the third indexes the first one's tables. Since script and number are
 * committed together, the recorded number tells which scripts the database has.
 */
#include "common/pg/pg_sema.h"
#include "common/pg/pg_baglanti.h"

namespace pg {

namespace {

// One key for the advisory lock of the migrations ("mizanor" in ASCII).
constexpr char GOC_KILIDI[] = "SELECT pg_advisory_xact_lock(7596237853790066)";

// The triggers here feed Dinleyici, so the channel name must equal BILDIRIM_KANALI and the payload
// must keep the form bildirim_coz splits. Moving a hareket row from account A1 to B2 sends
// "hareket|A1" and "hareket|B2"; an update that keeps the key sends one notice, because yeni is
// then not distinct from eski. With a single trigger argument both stay NULL and the key is sent
// empty. PostgreSQL delivers the notices only at COMMIT, so a rolled-back change is never
// announced. satis_satiri and denetim have no such trigger: a write to them alone notifies nobody.
const char* const GOC_1 = R"SQL(
CREATE TABLE ayarlar (
    ad text PRIMARY KEY DEFAULT 'ayarlar',
    kayit text NOT NULL,
    surum bigint NOT NULL DEFAULT 1
);

CREATE TABLE hesap (
    cari_kodu text PRIMARY KEY,
    sira bigint NOT NULL,
    unvan text NOT NULL DEFAULT '',
    musteri_grubu text NOT NULL DEFAULT '',
    kayit text NOT NULL,
    surum bigint NOT NULL DEFAULT 1
);
CREATE INDEX hesap_sira ON hesap (sira);

CREATE TABLE hareket (
    id bigserial PRIMARY KEY,
    cari_kodu text NOT NULL,
    belge_no text NOT NULL DEFAULT '',
    sira bigint NOT NULL,
    tarih timestamp,
    islem_tipi text NOT NULL DEFAULT '',
    odeme_sekli text NOT NULL DEFAULT '',
    borc numeric NOT NULL DEFAULT 0,
    alacak numeric NOT NULL DEFAULT 0,
    kayit text NOT NULL,
    surum bigint NOT NULL DEFAULT 1
);
-- the account panel and the statement: one account's movements in stored order, or by date
CREATE INDEX hareket_cari_sira ON hareket (cari_kodu, sira);
CREATE INDEX hareket_cari_tarih ON hareket (cari_kodu, tarih);
CREATE INDEX hareket_cari_belge ON hareket (cari_kodu, belge_no);
-- the debtor/creditor report sums by account without reading the records
CREATE INDEX hareket_bakiye ON hareket (cari_kodu) INCLUDE (borc, alacak);
-- the cash report and everything by period
CREATE INDEX hareket_tarih ON hareket (tarih);

CREATE TABLE satis (
    id bigserial PRIMARY KEY,
    cari_kodu text NOT NULL,
    belge_no text NOT NULL,
    sira bigint NOT NULL,
    tarih timestamp,
    genel_toplam numeric NOT NULL DEFAULT 0,
    odenen numeric NOT NULL DEFAULT 0,
    kalan_borc numeric NOT NULL DEFAULT 0,
    -- made by the client before the first try: a retried save whose COMMIT answer was lost is recognised
    islem_kimligi text UNIQUE,
    kayit text NOT NULL,
    surum bigint NOT NULL DEFAULT 1,
    UNIQUE (cari_kodu, belge_no)
);
CREATE INDEX satis_sira ON satis (sira);
CREATE INDEX satis_tarih ON satis (tarih);

CREATE TABLE satis_satiri (
    satis_id bigint NOT NULL REFERENCES satis (id) ON DELETE CASCADE,
    sira int NOT NULL,
    stok_kodu text NOT NULL DEFAULT '',
    miktar numeric,
    tutar numeric,
    kayit text NOT NULL,
    PRIMARY KEY (satis_id, sira)
);
CREATE INDEX satis_satiri_stok ON satis_satiri (stok_kodu);

CREATE TABLE tahsilat (
    id bigserial PRIMARY KEY,
    cari_kodu text NOT NULL,
    belge_no text NOT NULL,
    sira bigint NOT NULL,
    tarih timestamp,
    tutar numeric NOT NULL DEFAULT 0,
    kayit text NOT NULL,
    surum bigint NOT NULL DEFAULT 1
);
CREATE INDEX tahsilat_cari ON tahsilat (cari_kodu, sira);
CREATE INDEX tahsilat_belge ON tahsilat (belge_no);
CREATE INDEX tahsilat_tarih ON tahsilat (tarih);

CREATE TABLE kasa_hareketi (
    id bigserial PRIMARY KEY,
    belge_no text NOT NULL DEFAULT '',
    sira bigint NOT NULL,
    tarih timestamp,
    tutar numeric NOT NULL DEFAULT 0,
    kayit text NOT NULL,
    surum bigint NOT NULL DEFAULT 1
);
CREATE INDEX kasa_hareketi_tarih ON kasa_hareketi (tarih);

CREATE TABLE stok_karti (
    stok_kodu text PRIMARY KEY,
    sira bigint NOT NULL,
    stok_adi text NOT NULL DEFAULT '',
    fiyat_paneli jsonb,
    kayit text NOT NULL,
    surum bigint NOT NULL DEFAULT 1
);
CREATE INDEX stok_karti_sira ON stok_karti (sira);

CREATE TABLE sayac (
    ad text PRIMARY KEY,
    deger bigint NOT NULL
);

CREATE TABLE kullanici (
    kullanici_adi text PRIMARY KEY,
    sira bigint NOT NULL,
    kayit text NOT NULL,
    surum bigint NOT NULL DEFAULT 1
);

CREATE TABLE denetim (
    id bigserial PRIMARY KEY,
    zaman timestamptz NOT NULL DEFAULT now(),
    kullanici text NOT NULL DEFAULT '',
    bilgisayar text NOT NULL DEFAULT '',
    tur text NOT NULL,
    anahtar text NOT NULL DEFAULT '',
    islem text NOT NULL,
    neden text NOT NULL DEFAULT '',
    kayit text NOT NULL
);
CREATE INDEX denetim_zaman ON denetim (zaman);
CREATE INDEX denetim_kayit ON denetim (tur, anahtar);

CREATE TABLE teklif (
    teklif_no text PRIMARY KEY,
    sira bigint NOT NULL,
    cari_kodu text NOT NULL DEFAULT '',
    tarih timestamp,
    kayit text NOT NULL,
    surum bigint NOT NULL DEFAULT 1
);
CREATE INDEX teklif_cari ON teklif (cari_kodu);

-- NOTIFY "tur|anahtar" for every changed row; TG_ARGV[0] is the kind, TG_ARGV[1] the key column
-- (none: the whole kind). A key that moved sends both.
CREATE FUNCTION mizanor_bildir() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    eski text;
    yeni text;
BEGIN
    IF TG_NARGS > 1 THEN
        IF TG_OP <> 'INSERT' THEN eski := to_jsonb(OLD) ->> TG_ARGV[1]; END IF;
        IF TG_OP <> 'DELETE' THEN yeni := to_jsonb(NEW) ->> TG_ARGV[1]; END IF;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        PERFORM pg_notify('mizanor_degisiklik', TG_ARGV[0] || '|' || coalesce(eski, ''));
    END IF;
    IF TG_OP <> 'DELETE' AND (TG_OP = 'INSERT' OR yeni IS DISTINCT FROM eski) THEN
        PERFORM pg_notify('mizanor_degisiklik', TG_ARGV[0] || '|' || coalesce(yeni, ''));
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER ayarlar_bildir AFTER INSERT OR UPDATE OR DELETE ON ayarlar
    FOR EACH ROW EXECUTE FUNCTION mizanor_bildir('ayarlar');
CREATE TRIGGER hesap_bildir AFTER INSERT OR UPDATE OR DELETE ON hesap
    FOR EACH ROW EXECUTE FUNCTION mizanor_bildir('hesap', 'cari_kodu');
CREATE TRIGGER hareket_bildir AFTER INSERT OR UPDATE OR DELETE ON hareket
    FOR EACH ROW EXECUTE FUNCTION mizanor_bildir('hareket', 'cari_kodu');
CREATE TRIGGER satis_bildir AFTER INSERT OR UPDATE OR DELETE ON satis
    FOR EACH ROW EXECUTE FUNCTION mizanor_bildir('satis', 'cari_kodu');
CREATE TRIGGER tahsilat_bildir AFTER INSERT OR UPDATE OR DELETE ON tahsilat
    FOR EACH ROW EXECUTE FUNCTION mizanor_bildir('tahsilat', 'cari_kodu');
CREATE TRIGGER kasa_hareketi_bildir AFTER INSERT OR UPDATE OR DELETE ON kasa_hareketi
    FOR EACH ROW EXECUTE FUNCTION mizanor_bildir('kasa_hareketi', 'belge_no');
CREATE TRIGGER stok_karti_bildir AFTER INSERT OR UPDATE OR DELETE ON stok_karti
    FOR EACH ROW EXECUTE FUNCTION mizanor_bildir('stok_karti', 'stok_kodu');
CREATE TRIGGER sayac_bildir AFTER INSERT OR UPDATE OR DELETE ON sayac
    FOR EACH ROW EXECUTE FUNCTION mizanor_bildir('sayac', 'ad');
CREATE TRIGGER kullanici_bildir AFTER INSERT OR UPDATE OR DELETE ON kullanici
    FOR EACH ROW EXECUTE FUNCTION mizanor_bildir('kullanici', 'kullanici_adi');
CREATE TRIGGER teklif_bildir AFTER INSERT OR UPDATE OR DELETE ON teklif
    FOR EACH ROW EXECUTE FUNCTION mizanor_bildir('teklif', 'teklif_no');
)SQL";

// The store's own needs: the sales list's order key (its `tarih` text, compared byte by byte), the
// settings' notices by row (settings / production definitions), every change's client-made id (so
// a change whose COMMIT answer was lost is recognised), and numbers of a record read exactly.
const char* const GOC_2 = R"SQL(
ALTER TABLE satis ADD COLUMN tarih_metni text COLLATE "C" NOT NULL DEFAULT '';
UPDATE satis SET tarih_metni = coalesce(kayit::jsonb ->> 'tarih', '');
CREATE INDEX satis_tarih_metni ON satis (tarih_metni, sira);
CREATE INDEX satis_cari_sira ON satis (cari_kodu, sira);
CREATE INDEX kasa_hareketi_sira ON kasa_hareketi (sira);
CREATE INDEX teklif_sira ON teklif (sira);
CREATE INDEX hareket_sira ON hareket (sira);
-- movements by their trimmed pair (the sales' matching), and an account's by its trimmed code
CREATE INDEX hareket_kirpik ON hareket (btrim(cari_kodu, E' \t\n\r\x0b\x0c'), btrim(belge_no, E' \t\n\r\x0b\x0c'));

-- a sale written without its order key (an import) takes it from the record
CREATE FUNCTION mizanor_satis_tarihi() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.tarih_metni = '' THEN
        NEW.tarih_metni := coalesce(NEW.kayit::jsonb ->> 'tarih', '');
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER satis_tarihi BEFORE INSERT ON satis FOR EACH ROW EXECUTE FUNCTION mizanor_satis_tarihi();

DROP TRIGGER ayarlar_bildir ON ayarlar;
CREATE TRIGGER ayarlar_bildir AFTER INSERT OR UPDATE OR DELETE ON ayarlar
    FOR EACH ROW EXECUTE FUNCTION mizanor_bildir('ayarlar', 'ad');

CREATE TABLE islem_kimligi (
    kimlik text PRIMARY KEY,
    zaman timestamptz NOT NULL DEFAULT now()
);

-- a counter of changes per big list, so that a program reads a list again only when it changed
CREATE TABLE liste_surumu (
    tablo text PRIMARY KEY,
    surum bigint NOT NULL DEFAULT 0
);
INSERT INTO liste_surumu (tablo) VALUES ('hareket'), ('satis'), ('kasa_hareketi'), ('teklif'), ('denetim');
CREATE FUNCTION mizanor_liste_surumu() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE liste_surumu SET surum = surum + 1 WHERE tablo = TG_TABLE_NAME;
    RETURN NULL;
END;
$$;
CREATE TRIGGER hareket_surumu AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON hareket
    FOR EACH STATEMENT EXECUTE FUNCTION mizanor_liste_surumu();
CREATE TRIGGER satis_surumu AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON satis
    FOR EACH STATEMENT EXECUTE FUNCTION mizanor_liste_surumu();
CREATE TRIGGER kasa_hareketi_surumu AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON kasa_hareketi
    FOR EACH STATEMENT EXECUTE FUNCTION mizanor_liste_surumu();
CREATE TRIGGER teklif_surumu AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON teklif
    FOR EACH STATEMENT EXECUTE FUNCTION mizanor_liste_surumu();
CREATE TRIGGER denetim_surumu AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON denetim
    FOR EACH STATEMENT EXECUTE FUNCTION mizanor_liste_surumu();

-- an amount of a record, exactly: a JSON number as it is (jsonb keeps numbers as numeric), stored
-- money text ("1.234,56 TL") read strictly as the reports read it (" TL" and "₺" dropped, every "."
-- dropped, "," the decimal separator); anything unreadable 0
CREATE FUNCTION mizanor_tutar(t text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN m ~ '^[-+]?[0-9]+(\.[0-9]+)?$' THEN m::numeric ELSE 0 END
    FROM (SELECT replace(replace(btrim(regexp_replace(t, '\s*TL|₺', '', 'g')), '.', ''), ',', '.') AS m) x
$$;
CREATE FUNCTION mizanor_sayi(j jsonb, k text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE jsonb_typeof(j -> k) WHEN 'number' THEN (j ->> k)::numeric
                                     WHEN 'string' THEN mizanor_tutar(j ->> k) ELSE 0 END
$$;
)SQL";

// A sale's save reads only what it needs: the movements whose trimmed number begins with a text (its
// payments "T-<no>…") and the sales made from a quote. mizanor_kirp trims every blank text::anahtar_kirp
// takes (the ASCII ones, U+0085, U+00A0 and Unicode's space, line and paragraph separators).
const char* const GOC_3 = R"SQL(
CREATE FUNCTION mizanor_kirp(t text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT btrim(t, E' \t\n\r\x0b\x0c\u0085\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a\u2028\u2029\u202f\u205f\u3000')
$$;
CREATE INDEX hareket_belge_oneki ON hareket (mizanor_kirp(belge_no) text_pattern_ops);
CREATE INDEX satis_teklif ON satis (mizanor_kirp(kayit::jsonb ->> 'teklif_no'));
)SQL";

} // namespace

// The scripts in the order they must run. A database remembers only numbers, so editing a script
// that has already been applied changes nothing there; a further change needs a new entry with a
// higher number at the end. The texts are raw strings, so a backslash sequence such as \x0b inside
// E'…' reaches PostgreSQL unchanged and is decoded by the server.
const std::vector<Goc>& goclar()
{
    // Some effects of the second script bind whoever writes to the tables. The liste_surumu
    // triggers fire per statement: an INSERT of 500 rows raises the counter by 1, and so does an
    // UPDATE that matches no row. The counter's row stays locked until the transaction ends, so
    // writers of the same table queue there. tarih_metni is filled from the record only on INSERT,
    // so a later UPDATE of kayit has to set it too. In mizanor_sayi the JSON type decides: the
    // number 12.50 stays 12.50, but the text "12.50" loses its dot and reads 1250.
    static const std::vector<Goc> g = {{1, GOC_1}, {2, GOC_2}, {3, GOC_3}};
    return g;
}

// Takes the last entry rather than searching for the largest, so it relies on goclar() being in
// ascending order; with the present list it gives 3.
int guncel_sema_surumu()
{
    return goclar().back().surum;
}

// Gives the highest recorded number, 0 when no script was ever recorded, and -1 when the database
// could not be asked. Callers must test for -1 before comparing, since it is lower than every
// script number and would otherwise look like an empty database.
int sema_surumu(Baglanti& b)
{
    // to_regclass yields NULL for a missing table where a plain SELECT from it would fail. That
    // matters inside semayi_guncelle: a failed statement aborts a PostgreSQL transaction, and
    // islem would roll everything back.
    Sonuc s = b.calistir("SELECT to_regclass('sema_surumu') IS NOT NULL");
    if (!s.ok())
        return -1;
    // Results come as text, and PostgreSQL writes a true boolean as "t".
    if (s.metin(0, 0) != "t")
        return 0;
    // max over an empty table is NULL, which coalesce turns into 0. This is the case right after
    // semayi_guncelle has created the table.
    s = b.calistir("SELECT coalesce(max(surum), 0) FROM sema_surumu");
    if (!s.ok())
        return -1;
    // A value that cannot be read as an integer joins the failure case instead of passing for
    // version 0.
    return static_cast<int>(s.tam(0, 0).value_or(-1));
}

// Can be called on every start: on an up-to-date database it takes the lock, finds no script to
// run and succeeds. If a step fails, the returned error makes islem roll back, so scripts that had
// already run in this call are undone too and the old version remains.
IslemSonucu semayi_guncelle(Baglanti& baglanti)
{
    // islem may run this function again after a deadlock or a serialization failure, so it keeps
    // nothing between runs and reads the version afresh each time.
    return baglanti.islem([](Baglanti& b) {
        // The lock comes first so that two programs starting together take turns: the second
        // waits, then reads the number the first has committed and skips its scripts. It is tied
        // to the transaction, so COMMIT or ROLLBACK frees it without an unlock call. The
        // transaction is deliberately not asked to be serializable here: its snapshot would be
        // taken before the wait and could miss the other program's rows.
        Sonuc s = b.calistir(GOC_KILIDI);
        if (!s.ok())
            return b.hata_sonucu(s);
        // Must precede the version read and the INSERT below. On a new database the table starts
        // empty, so the version reads 0 and all the scripts run.
        s = b.calistir("CREATE TABLE IF NOT EXISTS sema_surumu (surum int PRIMARY KEY, "
                       "uygulandi timestamptz NOT NULL DEFAULT now())");
        if (!s.ok())
            return b.hata_sonucu(s);
        const int simdiki = sema_surumu(b);
        if (simdiki < 0)
            return IslemSonucu::hata(QString::fromUtf8(BASLIK), QStringLiteral("Veritabanının sürümü okunamadı."));
        // A newer database is refused before any script runs: with 4 recorded and 3 known here,
        // the message names both numbers and nothing is changed.
        if (simdiki > guncel_sema_surumu())
            return IslemSonucu::hata(QString::fromUtf8(BASLIK),
                                     QStringLiteral("Veritabanı bu programdan daha yeni bir sürümle düzenlenmiş "
                                                    "(veri sürümü %1, bu program %2). Programı güncelleyin.")
                                         .arg(simdiki)
                                         .arg(guncel_sema_surumu()));
        for (const Goc& g : goclar()) {
            // With 1 recorded, script 1 is skipped and 2 and 3 run. Only the highest number is
            // compared, so a script added later with a lower number would never run on such a
            // database.
            if (g.surum <= simdiki)
                continue;
            // betik rather than calistir, because a script holds many statements and calistir
            // takes one.
            s = b.betik(g.sql);
            if (!s.ok())
                return b.hata_sonucu(s);
            // Recorded only after its script succeeded. The primary key makes a second record of
            // the same number fail, which would roll the whole upgrade back.
            s = b.calistir("INSERT INTO sema_surumu (surum) VALUES ($1)", {std::to_string(g.surum)});
            if (!s.ok())
                return b.hata_sonucu(s);
        }
        // Also reached when there was nothing to run; islem commits after this.
        return IslemSonucu::tamam();
    });
}

} // namespace pg
