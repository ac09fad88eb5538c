/*
 * Shows a group's title and count side by side as a widget. The title's colour depends on the
 * theme and is set again at each theme change. The count stays empty until setCount is first
 * called.
 */
#include "features/tasks/presentation/task_section_header.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/theme_host.h"

#include <QHBoxLayout>

namespace tavrik {

namespace {

constexpr double letterSpacing = 0.8;

} // namespace

TaskSectionHeader::TaskSectionHeader(const QString &title, StatusIntent intent, QWidget *parent)
    : QWidget(parent)
    , m_intent(intent)
    , m_title(new TextBlock(title.toUpper(), TextRole::labelSmall))
    , m_count(new TextBlock(QString(), TextRole::labelSmall))
{
    m_title->setLetterSpacing(letterSpacing);
    m_count->setColorRole(TextColor::outline);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_title);
    row->addWidget(m_count);
    // The stretch takes the spare width, keeping both texts together at the start.
    row->addStretch(1);
    // Called once here because the signal only reports later changes.
    followTheme();
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this,
            &TaskSectionHeader::followTheme);
}

void TaskSectionHeader::setCount(qsizetype count)
{
    m_count->setText(QString::number(count));
}

QString TaskSectionHeader::title() const
{
    // This is the upper-case text on show, not the title passed to the constructor.
    return m_title->text();
}

QString TaskSectionHeader::count() const
{
    return m_count->text();
}

void TaskSectionHeader::followTheme()
{
    m_title->setColor(ThemeHost::current().statusColors().forIntent(m_intent));
}

} // namespace tavrik
