#pragma once

#include <QWidget>

namespace tavrik {

// A section heading of the command queue screen: the text in the title style across the row,
// followed by its button when it has one.
class OutboxSectionTitle : public QWidget
{
    Q_OBJECT
public:
    explicit OutboxSectionTitle(const QString &text, QWidget *button = nullptr,
                                QWidget *parent = nullptr);
};

} // namespace tavrik
