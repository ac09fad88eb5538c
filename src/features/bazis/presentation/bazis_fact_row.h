#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tavrik {

// A wrapping row of small muted texts (a product's facts, an imported product's counts).
QWidget *bazisFactRow(const QStringList &texts, const QString &name = {});

} // namespace tavrik
