/*
 * Builds the card of one warehouse and turns the user's presses into the callbacks it was given.
 * The entry is fixed at construction, where its flags pick the avatar's colours, the chip and the
 * action, so a changed warehouse needs a new card. The menu is made afresh at each opening, and
 * its handlers work on their own copies of the entry and the callbacks instead of reaching back
 * into the card.
 */
#include "features/warehouses/presentation/warehouse_card.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/card_menu.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace tavrik {

namespace {

constexpr int avatarSize = 40;

enum class Look { shippingDefault, disabled, other };

// The round avatar: the primary container's colours for the shipping default, the highest
// surface container's for a disabled warehouse, the secondary container's for any other.
class WarehouseAvatar : public QWidget
{
public:
    explicit WarehouseAvatar(Look look)
        : m_look(look)
        , m_icon(new AppIcon(glyph::warehouse, 22, this))
    {
        setFixedSize(avatarSize, avatarSize);
        // Centres the 22 px icon in the 40 px circle: (40 - 22) / 2 = 9 px from the left and from
        // the top.
        m_icon->move((avatarSize - 22) / 2, (avatarSize - 22) / 2);
        // The icon gets its colour once, here, while the circle looks its own up at every paint.
        // After a theme change the two match again because the screen makes its cards anew.
        m_icon->setColor(colours().second);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours().first);
        painter.drawEllipse(rect());
    }

private:
    // The first colour fills the circle, the second is for the icon on it; both come from the
    // scheme current at the time of the call.
    std::pair<QColor, QColor> colours() const
    {
        const ColorScheme &scheme = ThemeHost::current().colors();
        switch (m_look) {
        case Look::shippingDefault:
            return {scheme.primaryContainer, scheme.onPrimaryContainer};
        case Look::disabled:
            return {scheme.surfaceContainerHighest, scheme.onSurfaceVariant};
        case Look::other:
            break;
        }
        return {scheme.secondaryContainer, scheme.onSecondaryContainer};
    }

    Look m_look;
    AppIcon *m_icon;
};

// The shipping default goes before disabled when an entry carries both flags, in the same order as
// the chip.
Look lookOf(const WarehouseEntry &entry)
{
    if (entry.isShippingDefault)
        return Look::shippingDefault;
    return entry.disabled ? Look::disabled : Look::other;
}

} // namespace

// The translations are used during construction and not kept: the two labels the menu needs later
// are copied into members, so the card does not depend on how long `l10n` lives.
WarehouseCard::WarehouseCard(const WarehouseEntry &entry, const AppLocalizations &l10n,
                             Actions actions, QWidget *parent)
    : AppCard(new QWidget, {}, {16, 16, 16, 16}, false, parent)
    , m_entry(entry)
    , m_actions(std::move(actions))
    , m_setDefaultLabel(l10n.warehousesSetShippingDefault())
    , m_disableLabel(l10n.warehousesDisable())
{
    // The screen looks a newly created card up by this name, so the prefix and the identifier must
    // stay as focusCreated spells them.
    setObjectName(QStringLiteral("warehouseCard:") + entry.id);
    setAccessibleName(entry.name);
    auto *row = new QHBoxLayout(child());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new WarehouseAvatar(lookOf(entry)), 0, Qt::AlignVCenter);
    // The stretch of 1 gives the texts the spare width, which pushes the chip and the button to
    // the far end of the row.
    row->addWidget(texts(l10n), 1);
    if (entry.isShippingDefault) {
        auto *chip = new StatusChip(l10n.warehousesShippingDefault(), StatusIntent::success);
        chip->setObjectName(QStringLiteral("warehouseChip"));
        row->addWidget(chip, 0, Qt::AlignVCenter);
    } else if (entry.disabled) {
        auto *chip = new StatusChip(l10n.warehousesDisabled(), StatusIntent::neutral);
        chip->setObjectName(QStringLiteral("warehouseChip"));
        row->addWidget(chip, 0, Qt::AlignVCenter);
    }
    // Decided apart from the chip, with disabled tested first: an entry with both flags shows the
    // shipping default chip and still gets the enable button. With the shipping default flag alone
    // neither branch applies and m_control stays null.
    if (entry.disabled) {
        m_control = new IconButton(glyph::restore, l10n.warehousesEnable());
        m_control->setObjectName(QStringLiteral("warehouseEnable"));
        connect(m_control, &IconButton::clicked, this, [this] {
            // A callback left empty is skipped, since calling an empty std::function throws.
            if (m_actions.enable)
                m_actions.enable(m_entry);
        });
    } else if (!entry.isShippingDefault) {
        m_control = new IconButton(glyph::moreVert, l10n.warehousesTitle());
        m_control->setObjectName(QStringLiteral("warehouseMenu"));
        connect(m_control, &IconButton::clicked, this, [this] {
            // The anchor is the button's bottom right corner, its width and height taken as a
            // local point and turned into screen coordinates. The right-click below passes the
            // pointer's place instead and keeps the default side.
            openMenu(m_control->mapToGlobal(QPoint(m_control->width(), m_control->height())),
                     Qt::AlignRight);
        });
        // Without this policy Qt does not emit customContextMenuRequested, and a right-click would
        // not reach openMenu.
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this,
                [this](const QPoint &at) { openMenu(mapToGlobal(at)); });
    }
    if (m_control)
        row->addWidget(m_control, 0, Qt::AlignVCenter);
}

QWidget *WarehouseCard::texts(const AppLocalizations &l10n)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *name = new TextBlock(m_entry.name, TextRole::titleSmall);
    name->setObjectName(QStringLiteral("warehouseName"));
    name->setWeight(700);
    if (m_entry.disabled)
        name->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(name);
    // A row without a name of its own yields the same text for both, and a second line would only
    // repeat the first.
    if (m_entry.id != m_entry.name) {
        auto *id = new TextBlock(m_entry.id, TextRole::bodySmall);
        id->setObjectName(QStringLiteral("warehouseId"));
        id->setColorRole(TextColor::onSurfaceVariant);
        column->addWidget(id);
    }
    // The count's text takes an int while positions has 64 bits. Clamping before the cast keeps it
    // in range: with a 32-bit int, 3000000000 is shown as 2147483647 instead of turning negative.
    auto *positions = new TextBlock(
        l10n.warehousesPositionsCount(static_cast<int>(std::clamp<qint64>(
            m_entry.positions, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))),
        TextRole::bodySmall);
    positions->setObjectName(QStringLiteral("warehousePositions"));
    positions->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(positions);
    return box;
}

void WarehouseCard::openMenu(const QPoint &globalPosition, Qt::Alignment side)
{
    // The method is public, so it checks for itself: on a card without a menu the call does
    // nothing.
    if (m_entry.disabled || m_entry.isShippingDefault)
        return;
    // The handlers capture these copies and not `this`, because a choice can lead to the list
    // being drawn again and the card deleted while the handler is still in use.
    const WarehouseEntry entry = m_entry;
    const Actions actions = m_actions;
    auto *menu = new CardMenu(
        {{QStringLiteral("shipping_default"), glyph::localShipping, m_setDefaultLabel, false,
          [actions, entry] {
              if (actions.setShippingDefault)
                  actions.setShippingDefault(entry);
          }},
         {QStringLiteral("disable"), glyph::block, m_disableLabel, true,
          [actions, entry] {
              if (actions.disable)
                  actions.disable(entry);
          }}},
        window());
    menu->popup(globalPosition, side);
}

} // namespace tavrik
