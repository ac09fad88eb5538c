/*
 * Builds a card from one task and turns clicks, drags and a context menu into a single completion
 * callback. The check button, the swipe and the menu entry each test the blocked flag and that a
 * callback was given before calling it. The background and the card are siblings: followDrag
 * shifts the card by the drag's translation, which uncovers the background. The task is copied at
 * construction and the texts are made once, so a changed task needs a new card.
 */
#include "features/tasks/presentation/task_card.h"

#include "core/design/cards/entity_card.h"
#include "core/design/controls/icon_button.h"
#include "core/design/motion/swipe_action_background.h"
#include "core/design/motion/swipe_drag.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace tavrik {

namespace {

// A date alone is shown without a time: it is due all that day.
QString dueText(const LooseDate &due, const DisplayFormats &formats)
{
    if (due.dateOnly)
        return formats.monthDay(due.at);
    return formats.monthDay(due.at) + QLatin1Char(' ') + formats.hourMinute(due.at);
}

QColor successColour()
{
    return ThemeHost::current().statusColors().success;
}

} // namespace

TaskCard::TaskCard(const WorkTask &task, bool blocked, const AppLocalizations &l10n,
                   std::function<void()> complete, QWidget *parent)
    : QWidget(parent)
    , m_task(task)
    , m_blocked(blocked)
    , m_completeLabel(l10n.tasksComplete())
    , m_complete(std::move(complete))
    , m_background(new SwipeActionBackground(glyph::checkLegacy, successColour(), this))
    , m_drag(new SwipeDrag(this))
{
    setObjectName(QStringLiteral("taskCard"));
    const auto formats = lookupDisplayFormats(l10n.localeName());
    // Serves as both the button's text and the subtitle when blocked; without an assignee the name
    // in it is empty.
    const QString blockedText = l10n.tasksBlocked(task.assignedTo.value_or(QString()).trimmed());

    // Created without a parent and handed to the card as its leading widget below.
    m_check =
        new IconButton(glyph::checkCircleOutline, blocked ? blockedText : m_completeLabel, 24);
    m_check->setObjectName(QStringLiteral("taskComplete"));
    m_check->setIconColor(TextColor::outline);
    // Lets the button take the focus by Tab as well as by click.
    m_check->setFocusPolicy(Qt::StrongFocus);
    m_check->setEnabled(!blocked);
    connect(m_check, &IconButton::clicked, this, [this] {
        if (!m_blocked && m_complete)
            m_complete();
    });

    EntityCard::Content content;
    content.title = task.title;
    if (blocked)
        content.subtitle = blockedText;
    if (task.priority == TaskPriority::high) {
        content.statusLabel = l10n.tasksHighPriority();
        content.statusIntent = StatusIntent::warning;
    }
    content.statusPlacement = StatusPlacement::metadata;
    if (task.isProduction())
        content.meta.push_back({glyph::precisionManufacturing, l10n.tasksProduction()});
    if (task.dueDate)
        content.meta.push_back({glyph::accessTime, dueText(*task.dueDate, *formats)});
    if (task.assignedTo)
        content.meta.push_back({glyph::accountCircle, *task.assignedTo});
    content.leading = m_check;
    // Created after m_background under the same parent, so it stacks above and covers it while at
    // rest.
    m_card = new EntityCard(std::move(content), this);

    m_background->hide();
    connect(m_drag, &SwipeDrag::changed, this, &TaskCard::followDrag);
    connect(m_drag, &SwipeDrag::swiped, this, [this] {
        if (!m_blocked && m_complete)
            m_complete();
    });
    // The background was given a colour value at construction, so a new theme's success colour has
    // to be set again.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this,
            [this] { m_background->setColor(successColour()); });
}

int TaskCard::heightForWidth(int width) const
{
    return m_card->heightForWidth(width);
}

QSize TaskCard::sizeHint() const
{
    return m_card->sizeHint();
}

QSize TaskCard::minimumSizeHint() const
{
    // The minimum height is what the card needs at the current width, so a layout does not squeeze
    // it below that.
    return {m_card->minimumSizeHint().width(), heightForWidth(width())};
}

void TaskCard::resizeEvent(QResizeEvent *)
{
    m_background->setGeometry(rect());
    // No layout manages the card, so it gets its new size here, at whatever offset a running drag
    // has reached.
    followDrag();
}

void TaskCard::followDrag()
{
    // The card is moved, not narrowed: a translation of 37.6 puts its left edge at 38 with its
    // full width kept.
    m_card->setGeometry(QRect(QPoint(qRound(m_drag->translation()), 0), size()));
    m_background->setProgress(m_drag->progress());
    m_background->setVisible(m_drag->isActive());
}

void TaskCard::mousePressEvent(QMouseEvent *event)
{
    // A blocked task cannot be swiped.
    if (event->button() == Qt::LeftButton && !m_blocked) {
        // Passed on at each press, as the widget's direction may have changed since the last one.
        m_drag->setLayoutDirection(layoutDirection());
        m_drag->press(event->position(), width());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TaskCard::mouseMoveEvent(QMouseEvent *event)
{
    // A move that the drag does not take goes to the base class, as does one without a tracked
    // press.
    if (m_drag->isTracking() && m_drag->move(event->position())) {
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void TaskCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drag->isTracking()) {
        m_drag->release();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TaskCard::contextMenuEvent(QContextMenuEvent *event)
{
    // Not exec(): no nested event loop over the list's own updates.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("taskMenu"));
    // The menu outlives this handler because popup() returns at once, so it deletes itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *complete = menu->addAction(m_completeLabel);
    complete->setEnabled(!m_blocked);
    connect(complete, &QAction::triggered, this, [this] {
        if (!m_blocked && m_complete)
            m_complete();
    });
    menu->popup(event->globalPos());
}

} // namespace tavrik
