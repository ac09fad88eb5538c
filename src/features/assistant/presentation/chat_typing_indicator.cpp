/*
 * Shows that an answer is being worked on: busy dots, an optional activity text beside them and
 * the assistant's label above. The setters ignore a value that has not changed, so callers may
 * repeat one freely without causing new announcements. The activity and the thinking text meet in
 * announce(), which makes one of them the row's accessible name.
 */
#include "features/assistant/presentation/chat_typing_indicator.h"

#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/text_block.h"
#include "features/assistant/presentation/chat_texts.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {
constexpr int dotsSize = 20;
} // namespace

ChatTypingIndicator::ChatTypingIndicator(QWidget *parent)
    : QWidget(parent)
    , m_label(new TextBlock(assistantName, TextRole::labelSmall))
    , m_dots(new AppBusyIndicator(dotsSize))
    , m_activityText(new TextBlock(QString(), TextRole::bodySmall))
{
    setObjectName(QStringLiteral("chatTypingIndicator"));
    m_label->setColorRole(TextColor::onSurfaceVariant);
    m_activityText->setColorRole(TextColor::onSurfaceVariant);
    m_activityText->setObjectName(QStringLiteral("chatTypingActivity"));
    m_dots->setMinimumHeight(dotsSize);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_label);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(m_dots, 0, Qt::AlignVCenter);
    row->addWidget(m_activityText, 1, Qt::AlignVCenter);
    column->addLayout(row);
    // Has to be hidden here: m_activity starts as none, so setActivity() with none returns early
    // and would never hide it.
    m_activityText->hide();
}

void ChatTypingIndicator::setThinkingText(const QString &text)
{
    if (text == m_thinking)
        return;
    m_thinking = text;
    announce();
}

void ChatTypingIndicator::setActivity(const std::optional<QString> &label)
{
    if (label == m_activity)
        return;
    m_activity = label;
    m_activityText->setText(label.value_or(QString()));
    m_activityText->setVisible(label.has_value());
    announce();
}

void ChatTypingIndicator::setHeaded(bool headed)
{
    if (headed == m_headed)
        return;
    m_headed = headed;
    m_label->setVisible(headed);
    updateGeometry();
}

// The activity wins over the thinking text. When it goes back to none, the name falls back to the
// text last given to setThinkingText().
void ChatTypingIndicator::announce()
{
    setAccessibleName(m_activity.value_or(m_thinking));
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void ChatTypingIndicator::restyle()
{
    m_label->update();
    m_activityText->update();
    updateGeometry();
}

// The layout is asked because the texts may wrap, which makes the height depend on the width.
int ChatTypingIndicator::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

QSize ChatTypingIndicator::sizeHint() const
{
    return layout()->totalSizeHint();
}

} // namespace tavrik
