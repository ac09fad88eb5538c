#pragma once

#include <QWidget>

namespace tavrik {

// A metadata item of an entity card: the icon at 14 px in the outline colour, 4 px, the label in
// labelSmall.
class MetaChip : public QWidget
{
    Q_OBJECT
public:
    MetaChip(char32_t icon, const QString &label, QWidget *parent = nullptr);
};

} // namespace tavrik
