/*
 * Builds the widget for one event as a column of header, title and whichever of detail, subject
 * and actions the event has, then wraps it in a card. The parts are made once in the constructor
 * from a copy of the event and are not updated afterwards: a changed event needs a new card.
 * Presses go out through the three callbacks, so the code here neither navigates nor writes; the
 * accessors let the owner reach the buttons, for example to disable them.
 */
#include "features/today/presentation/event_card.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/plain_text.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int lineGap = 8;

} // namespace

EventCard::EventCard(const ProactiveEvent &event, const AppLocalizations &l10n, Callbacks callbacks,
                     QWidget *parent)
    : QWidget(parent)
    , m_event(event)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("eventCard"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(lineGap);
    // headerRow, subjectLine and actionRow return widgets without a parent; adding them to the
    // column gives them one, and with it an owner.
    column->addWidget(headerRow(l10n));

    auto *title = new TextBlock(m_event.title, TextRole::titleMedium);
    title->setObjectName(QStringLiteral("eventTitle"));
    title->setWeight(600);
    column->addWidget(title);
    // An empty detail counts as none, or the column would carry a blank line and its gap.
    if (m_event.detail && !m_event.detail->isEmpty()) {
        auto *detail = new TextBlock(*m_event.detail, TextRole::bodyMedium);
        detail->setObjectName(QStringLiteral("eventDetail"));
        detail->setColorRole(TextColor::onSurfaceVariant);
        column->addWidget(detail);
    }
    if (m_event.subject)
        column->addWidget(subjectLine(*m_event.subject));
    if (!m_event.actions.isEmpty())
        column->addWidget(actionRow());

    m_card = new AppCard(content, m_callbacks.open);
    // Depends on the subject, not on the open callback: a subject without a route still names the
    // card.
    if (m_event.subject)
        m_card->setAccessibleName(m_event.title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}

QWidget *EventCard::headerRow(const AppLocalizations &l10n)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString label = eventSeverityLabel(m_event.severity, l10n).toUpper();
    m_pill = new StatusChip(label, eventSeverityIntent(m_event.severity));
    m_pill->setIcon(eventSeverityIcon(m_event.severity));
    m_pill->setObjectName(QStringLiteral("eventSeverity"));
    layout->addWidget(m_pill, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    m_dismiss = new QPushButton(l10n.todayEventDismiss());
    m_dismiss->setObjectName(QStringLiteral("eventDismiss"));
    m_dismiss->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_dismiss->setCursor(Qt::PointingHandCursor);
    connect(m_dismiss, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a card made without this callback ignores the
        // press.
        if (m_callbacks.dismiss)
            m_callbacks.dismiss();
    });
    layout->addWidget(m_dismiss, 0, Qt::AlignVCenter);
    return row;
}

QWidget *EventCard::subjectLine(const EventSubject &subject)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("eventSubject"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *chevron = new AppIcon(glyph::chevronRight, 16);
    chevron->setColorRole(TextColor::primary);
    layout->addWidget(chevron, 0, Qt::AlignVCenter);
    auto *text =
        new TextBlock(subject.doctype + QStringLiteral(": ") + subject.name, TextRole::labelSmall);
    text->setObjectName(QStringLiteral("eventSubjectText"));
    text->setColorRole(TextColor::primary);
    text->setWeight(500);
    text->setMaxLines(1);
    layout->addWidget(text, 1);
    return row;
}

QWidget *EventCard::actionRow()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("eventActions"));
    auto *wrap = new WrapLayout(8, 8, row);
    wrap->setContentsMargins(0, 4, 0, 0);
    for (const EventAction &action : m_event.actions) {
        auto *button = new QPushButton(plainText::buttonText(action.label));
        button->setObjectName(QStringLiteral("eventAction"));
        button->setProperty(design::buttonVariant, QStringLiteral("filled"));
        button->setCursor(Qt::PointingHandCursor);
        // The action is captured by value: each button passes on its own copy, whatever the loop
        // variable has moved on to.
        connect(button, &QPushButton::clicked, this, [this, action] {
            if (m_callbacks.act)
                m_callbacks.act(action);
        });
        wrap->addWidget(button);
        // Buttons are kept in the order of m_event.actions, one for each: EventsFeed pairs the two
        // lists by index, so skipping an action here would shift the later buttons onto the wrong
        // actions.
        m_actions.append(button);
    }
    return row;
}

} // namespace tavrik
