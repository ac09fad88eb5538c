#pragma once

#include <QWidget>

namespace tavrik {

// A muted note inside a section that has nothing to list: bodySmall in onSurfaceVariant with
// 16 px above and below.
class DetailEmpty : public QWidget
{
    Q_OBJECT
public:
    explicit DetailEmpty(const QString &text, QWidget *parent = nullptr);
};

} // namespace tavrik
