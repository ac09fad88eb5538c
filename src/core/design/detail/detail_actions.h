#pragma once

#include <QList>
#include <QWidget>

namespace tavrik {

// The action buttons of a detail page in a wrapping row (12 px between, 8 px between runs) with
// 24 px below; nothing at all when there are none.
class DetailActions : public QWidget
{
    Q_OBJECT
public:
    explicit DetailActions(const QList<QWidget *> &children, QWidget *parent = nullptr);
};

} // namespace tavrik
