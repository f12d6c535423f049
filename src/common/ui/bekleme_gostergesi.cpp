#include "common/ui/bekleme_gostergesi.h"
#include "common/json_file.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace ui_hooks {

namespace {

// A notice of this long a wait is worth reading; shorter waits only show the cursor.
constexpr int NOTICE_MS = 1000;

struct Gosterge
{
    bool imlec = false;
    QPointer<QLabel> uyari;
};

void bekliyor(Gosterge& g, int ms)
{
    if (ms < 0) {
        if (g.imlec)
            QApplication::restoreOverrideCursor();
        g.imlec = false;
        if (g.uyari)
            g.uyari->deleteLater();
        g.uyari = nullptr;
        return;
    }
    if (!g.imlec) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        g.imlec = true;
    }
    if (ms >= NOTICE_MS && !g.uyari) {
        QWidget* ust = QApplication::activeWindow();
        auto* l = new QLabel(QStringLiteral("Veri dosyası başka bir pencerede kaydediliyor; sıra bekleniyor…"), ust,
                             Qt::ToolTip);
        l->setAccessibleName(l->text());
        l->setMargin(10);
        l->adjustSize();
        if (ust)
            l->move(ust->mapToGlobal(ust->rect().center()) - l->rect().center());
        l->show();
        g.uyari = l;
    }
    // Only painting: a click during the wait must not start another save.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void bekleme_gostergesini_kur()
{
    auto g = std::make_shared<Gosterge>();
    json_file::bekleme_kancasi_kur([g](int ms) {
        // Only the window's own thread shows anything; a save on a worker thread just waits.
        if (qApp && QThread::currentThread() == qApp->thread())
            bekliyor(*g, ms);
    });
}

} // namespace ui_hooks
