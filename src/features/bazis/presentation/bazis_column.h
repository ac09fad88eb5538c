#pragma once

#include <QMargins>

class QVBoxLayout;
class QWidget;

namespace tavrik {

// The column layout the import's views are built of: no margins unless given.
QVBoxLayout *bazisColumn(QWidget *widget, int spacing, QMargins margins = {});

} // namespace tavrik
