#pragma once

#include "core/status/status_intent.h"

#include <QWidget>

namespace tavrik {

class TextBlock;

// The head of a group of tasks: its title in upper case in the colour of its intent, then the
// number of its tasks in the outline colour.
class TaskSectionHeader : public QWidget
{
    Q_OBJECT
public:
    TaskSectionHeader(const QString &title, StatusIntent intent, QWidget *parent = nullptr);

    void setCount(qsizetype count);
    QString title() const;
    QString count() const;

private:
    void followTheme();

    StatusIntent m_intent;
    TextBlock *m_title;
    TextBlock *m_count;
};

} // namespace tavrik
