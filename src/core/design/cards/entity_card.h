#pragma once

#include "core/design/cards/app_card.h"
#include "core/status/status_intent.h"

#include <QString>

#include <optional>
#include <QList>

namespace tavrik {

class StatusChip;
class TextBlock;

// One small metadata item of an entity card: an icon and a label.
struct EntityMeta
{
    char32_t icon;
    QString label;

    friend bool operator==(const EntityMeta &, const EntityMeta &) = default;
};

// Where an entity card shows its status chip.
enum class StatusPlacement { header, metadata };

// The list card of a record: an optional leading view, the title (two lines at most; a hero
// title when a tag is given), an optional subtitle, the status chip at the right of the title
// (keeping its width up to its share of the row, textRoom) or first in the metadata row, and the
// metadata items.
class EntityCard : public AppCard
{
    Q_OBJECT
public:
    struct Content
    {
        QString title;
        std::optional<QString> subtitle;
        std::optional<QString> statusLabel;
        std::optional<StatusIntent> statusIntent;
        StatusPlacement statusPlacement = StatusPlacement::header;
        QList<EntityMeta> meta;
        QWidget *leading = nullptr;
        Action onTap;
        std::optional<QString> heroTag;
    };

    explicit EntityCard(Content content, QWidget *parent = nullptr);

    // The chip, when both a status label and an intent were given.
    StatusChip *chip() const { return m_chip; }
    TextBlock *title() const { return m_title; }
    // The wrapping metadata row, or null when it is not shown.
    QWidget *metadataRow() const { return m_metaRow; }

private:
    StatusChip *m_chip = nullptr;
    TextBlock *m_title = nullptr;
    QWidget *m_metaRow = nullptr;
};

} // namespace tavrik
