#pragma once

#include "core/design/cards/app_card.h"

#include <QStringList>

#include <functional>

class QButtonGroup;

namespace tavrik {

// A card of radio rows, one of which is selected. Choosing another row calls back with its
// index; the selection itself follows the state the caller renders next.
class ChoiceCard : public AppCard
{
    Q_OBJECT
public:
    using Choose = std::function<void(int index)>;

    ChoiceCard(const QStringList &labels, int selected, Choose onChoose, QWidget *parent = nullptr);

    int selected() const;

private:
    QButtonGroup *m_group;
};

} // namespace tavrik
