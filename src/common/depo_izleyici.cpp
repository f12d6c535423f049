/*
 * Joins the store's listeners for as long as it lives and passes each notice on as a Qt signal in
 * its own thread.
 */
#include "common/depo_izleyici.h"
#include <QThread>

namespace depo {

Izleyici::Izleyici(std::shared_ptr<Depo> depo, QObject* ust) : QObject(ust), m_depo(std::move(depo))
{
    m_depo->dinleyici_ekle(this);
    m_depo->izle();
}

Izleyici::~Izleyici()
{
    m_depo->dinleyici_cikar(this);
}

void Izleyici::degisti(const Bildirim& b)
{
    // Copied out of `b` because the queued lambda may run after this call has returned.
    const int tur = int(b.tur);
    const QString anahtar = b.anahtar;
    if (QThread::currentThread() == thread())
        emit degisiklik(tur, anahtar);
    else
        QMetaObject::invokeMethod(
            this, [this, tur, anahtar] { emit degisiklik(tur, anahtar); }, Qt::QueuedConnection);
}

} // namespace depo
