// The module behind common/ui/pdf_onizleme_eklentisi.h: our PDFs drawn with Poppler.
#include "common/ui/pdf_onizleme_eklentisi.h"
#include <poppler-qt5.h>

namespace {

class PopplerBelge : public pdf_onizleme::Belge
{
  public:
    // `d` must not be null: the body dereferences it at once. mizanor_pdf_ac checks this before
    // constructing.
    explicit PopplerBelge(std::unique_ptr<Poppler::Document> d) : m_belge(std::move(d))
    {
        m_belge->setRenderHint(Poppler::Document::Antialiasing);
        m_belge->setRenderHint(Poppler::Document::TextAntialiasing);
    }
    bool kilitli() const override { return m_belge->isLocked(); }
    int sayfa_sayisi() const override { return m_belge->numPages(); }
    QImage sayfa_ciz(int sayfa, double dpi) const override
    {
        // The caller owns the returned page; it is null for an index out of range.
        std::unique_ptr<Poppler::Page> p(m_belge->page(sayfa));
        return p ? p->renderToImage(dpi, dpi) : QImage();
    }

  private:
    std::unique_ptr<Poppler::Document> m_belge;
};

} // namespace

// C linkage keeps the exported name unmangled. It must match AC_ISLEVI, which the loader looks up
// as a string.
extern "C" Q_DECL_EXPORT pdf_onizleme::Belge* mizanor_pdf_ac(const QString& pdf)
{
    std::unique_ptr<Poppler::Document> d(Poppler::Document::load(pdf));
    return d ? new PopplerBelge(std::move(d)) : nullptr;
}
