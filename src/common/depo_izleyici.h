#pragma once
// A window's ear on the data store: holds the store, starts its watching and turns its change
// notices into a Qt signal in the thread that owns this object (a database store's listener may
// tell from another thread).
#include "common/depo.h"
#include <QObject>
#include <memory>

namespace depo {

class Izleyici : public QObject, public Dinleyici
{
    Q_OBJECT
  public:
    Izleyici(std::shared_ptr<Depo> depo, QObject* ust);
    ~Izleyici() override;

    Depo& depo() const { return *m_depo; }
    void degisti(const Bildirim& b) override;

  signals:
    void degisiklik(int tur, const QString& anahtar); // tur: depo::Tur

  private:
    std::shared_ptr<Depo> m_depo;
};

} // namespace depo
