#pragma once

#include <QStringList>
#include <QWidget>

namespace tavrik {

// A command's detail lines side by side, wrapping to further rows, in a small, muted style.
class CommandDetails : public QWidget
{
    Q_OBJECT
public:
    explicit CommandDetails(const QStringList &details, QWidget *parent = nullptr);
};

} // namespace tavrik
