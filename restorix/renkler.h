/*
 * Supplies one style sheet for the windows; rules for single widgets match by object name, so
 * renaming a widget in code silently drops its look.
 */
#pragma once
// The look of the Restorix windows: light red panels, white frames, blue labels.
#include <QString>

namespace restorix::renk {

inline QString pencere_stili()
{
    // The 14px top margin of the group box makes room for its title, which `subcontrol-origin:
    // margin` places there.
    return QStringLiteral("QWidget#frm_geriyukleme, QDialog#frm_dizingozat { background: #f6c9c9; }"
                          "QFrame#cerceve { border: 1px solid #c98f8f; }"
                          "QGroupBox { background: white; border: 1px solid #d9a3a3; border-radius: 3px;"
                          "  margin-top: 14px; padding-top: 6px; }"
                          "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: #1f3fa8;"
                          "  font-weight: bold; }"
                          "QLabel { color: #1f3fa8; background: transparent; }"
                          "QLabel#lbl_uyari { color: #c00000; }"
                          "QLabel#lbl_resim { background: transparent; }");
}

} // namespace restorix::renk
