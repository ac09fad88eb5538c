/*
 * Builds the card of one fact and routes its clicks to the callbacks supplied by the owner. A tap
 * on the card, the confirm button and the menu entries all end in `run`, which hands the fact to
 * the chosen callback. The card never changes the fact itself; it only shows it and carries a busy
 * flag that blocks confirming and the menu. `buildActions` must run before `setBusy`, because the
 * latter uses the buttons made there.
 */
#include "features/memory/presentation/memory_fact_card.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"
#include "features/memory/presentation/memory_fact_menu.h"
#include "features/memory/presentation/memory_icons.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

// The menu labels are copied as strings because the menu is built later, on demand, when `l10n`
// may no longer be at hand.
MemoryFactCard::MemoryFactCard(const MemoryFact &fact, const AppLocalizations &l10n,
                               Actions actions, bool busy, QWidget *parent)
    : AppCard(new QWidget, {}, {16, 16, 16, 8}, false, parent)
    , m_fact(fact)
    , m_actions(std::move(actions))
    , m_viewLabel(l10n.memoryView())
    , m_confirmLabel(l10n.memoryConfirm())
    , m_editLabel(l10n.memoryEdit())
    , m_deleteLabel(l10n.memoryDelete())
{
    setObjectName(QStringLiteral("memoryFact:") + fact.name);
    const QString status = fact.confirmed ? l10n.memoryConfirmed() : l10n.memorySystemInferred();
    // The status is part of the spoken name, so that it does not depend on seeing the chip.
    setAccessibleName(fact.text + QStringLiteral(", ") + status);
    // Not tied to the busy flag: the fact can still be opened while a change to it is running.
    setOnTap([this] { run(m_actions.view); });

    auto *column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    auto *text = new TextBlock(fact.text, TextRole::bodyMedium);
    text->setObjectName(QStringLiteral("memoryFactText"));
    text->setWeight(500);
    top->addWidget(text, 1, Qt::AlignTop);
    top->addWidget(new StatusChip(status,
                                  fact.confirmed ? StatusIntent::success : StatusIntent::neutral,
                                  true),
                   0, Qt::AlignTop);
    column->addLayout(top);
    column->addSpacing(8);

    auto *source = new QHBoxLayout;
    source->setSpacing(6);
    auto *info = new AppIcon(memoryIcons::info, 14);
    info->setColorRole(TextColor::onSurfaceVariant);
    source->addWidget(info, 0, Qt::AlignVCenter);
    auto *label = new TextBlock(fact.sourceLabel, TextRole::bodySmall);
    label->setObjectName(QStringLiteral("memoryFactSource"));
    label->setColorRole(TextColor::onSurfaceVariant);
    // A long source is kept to one line, so it cannot stretch the card; the fact's text above has
    // no such limit.
    label->setMaxLines(1);
    source->addWidget(label, 1, Qt::AlignVCenter);
    column->addLayout(source);
    column->addSpacing(12);

    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addSpacing(4);
    column->addWidget(buildActions(l10n));
    // Comes last, since it needs the menu button to exist.
    setBusy(busy);
}

QWidget *MemoryFactCard::buildActions(const AppLocalizations &l10n)
{
    auto *actions = new QWidget;
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // For a confirmed fact `m_confirm` stays null, which is why `setBusy` tests it before use.
    if (!m_fact.confirmed) {
        m_confirm = new QPushButton(l10n.memoryConfirm());
        m_confirm->setObjectName(QStringLiteral("memoryConfirm"));
        m_confirm->setProperty(design::buttonVariant, QStringLiteral("text"));
        m_confirm->setIcon(
            glyphIcon(memoryIcons::confirm, 18, ThemeHost::current().colors().primary));
        m_confirm->setCursor(Qt::PointingHandCursor);
        connect(m_confirm, &QPushButton::clicked, this, [this] { run(m_actions.confirm); });
        row->addWidget(m_confirm);
    }
    row->addStretch();
    m_menuButton = new IconButton(memoryIcons::more, l10n.memoryTitle(), 20);
    m_menuButton->setObjectName(QStringLiteral("memoryMenu"));
    // Lets the menu be reached with Tab as well as by a click.
    m_menuButton->setFocusPolicy(Qt::StrongFocus);
    connect(m_menuButton, &IconButton::clicked, this, &MemoryFactCard::openMenu);
    row->addWidget(m_menuButton);
    return actions;
}

void MemoryFactCard::setBusy(bool busy)
{
    m_busy = busy;
    if (m_confirm)
        m_confirm->setEnabled(!busy);
    m_menuButton->setEnabled(!busy);
    // A menu opened before the card became busy would still offer its actions, so it is closed.
    // `m_menu` turns null by itself once the closed menu is deleted.
    if (busy && m_menu)
        m_menu->close();
}

MemoryFactMenu *MemoryFactCard::openMenu()
{
    // Needed besides the disabled button, because this method is public and can be called
    // directly.
    if (m_busy)
        return nullptr;
    QList<MemoryFactMenu::Entry> entries{{QStringLiteral("view"), memoryIcons::info, m_viewLabel}};
    // Offered under the same condition as the confirm button, so a confirmed fact has view, edit
    // and delete only.
    if (!m_fact.confirmed)
        entries.append({QStringLiteral("confirm"), memoryIcons::confirm, m_confirmLabel});
    entries.append({QStringLiteral("edit"), memoryIcons::edit, m_editLabel});
    entries.append({QStringLiteral("delete"), memoryIcons::remove, m_deleteLabel, true});
    auto *menu = new MemoryFactMenu(entries, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The first text of each entry above is the value that arrives here, so a new entry needs its
    // own branch below. Making the card the timer's context drops the action if the card is
    // destroyed before the timer fires.
    connect(menu, &MemoryFactMenu::chosen, this, [this](const QString &value) {
        // After the menu has closed: the action may open a dialog.
        QTimer::singleShot(0, this, [this, value] {
            if (value == QLatin1String("view"))
                run(m_actions.view);
            else if (value == QLatin1String("confirm"))
                run(m_actions.confirm);
            else if (value == QLatin1String("edit"))
                run(m_actions.edit);
            else if (value == QLatin1String("delete"))
                run(m_actions.remove);
        });
    });
    m_menu = menu;
    // Lines up the right edges of menu and button, just below the button. With a button 40 wide
    // and 40 high and a menu 200 wide, the point is (-160, 40) in the button's coordinates, so the
    // menu spans -160 to 40.
    menu->popup(m_menuButton->mapToGlobal(
        QPoint(m_menuButton->width() - menu->sizeHint().width(), m_menuButton->height())));
    return menu;
}

void MemoryFactCard::run(const std::function<void(const MemoryFact &)> &action)
{
    // Copies: the action may replace this card.
    const MemoryFact fact = m_fact;
    // `action` refers to a member of `m_actions`, which is destroyed with the card; calling it
    // directly could end the function object while it runs. An empty callback is skipped.
    const std::function<void(const MemoryFact &)> copy = action;
    if (copy)
        copy(fact);
}

} // namespace tavrik
