/*
 * Fills a card with one radio row per label and reports clicks by index. The rows share a button
 * group whose ids are the label indexes, so the same number serves for the initial selection, the
 * callback and selected().
 */
#include "features/settings/presentation/choice_card.h"

#include "core/design/theme/theme_host.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// A radio row that takes a click anywhere on the row, not only on its circle and label.
class RowRadio : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    // Qt asks this to decide whether a press counts, so the empty space right of the label works
    // too.
    bool hitButton(const QPoint &position) const override { return rect().contains(position); }
};

// The layout must exist before the card takes the widget, as the constructor adds its rows through
// child()->layout().
QWidget *column()
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return widget;
}

} // namespace

ChoiceCard::ChoiceCard(const QStringList &labels, int selected, Choose onChoose, QWidget *parent)
    : AppCard(column(), {}, {8, 4, 8, 4}, false, parent)
    , m_group(new QButtonGroup(this))
{
    for (int i = 0; i < labels.size(); ++i) {
        auto *option = new RowRadio(labels[i]);
        option->setObjectName(QStringLiteral("choice-") + QString::number(i));
        option->setMinimumHeight(44);
        ThemeHost::styleText(option, TextRole::bodyLarge);
        // An index outside the labels checks no row, and selected() then gives -1.
        option->setChecked(i == selected);
        m_group->addButton(option, i);
        child()->layout()->addWidget(option);
    }
    // idClicked comes from clicks and not from setChecked(), so building the card does not call
    // back.
    connect(m_group, &QButtonGroup::idClicked, this, [onChoose](int index) { onChoose(index); });
}

int ChoiceCard::selected() const
{
    return m_group->checkedId();
}

} // namespace tavrik
