#pragma once
// The label of an input: the input is its buddy and is named for assistive technology and test
// robots by `erisim_adi` (the label's text when empty).
#include <QString>

class QLabel;
class QWidget;

QLabel* alan_etiketi(const QString& metin, QWidget* alan, QWidget* ebeveyn = nullptr,
                     const QString& erisim_adi = QString());
