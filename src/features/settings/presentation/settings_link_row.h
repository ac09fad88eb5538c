#pragma once

#include "core/design/cards/app_card.h"

#include <QString>

#include <optional>

namespace tavrik {

// A card that leads to another screen: an icon, a title, an optional subtitle and a chevron.
class SettingsLinkRow : public AppCard
{
    Q_OBJECT
public:
    SettingsLinkRow(char32_t icon, const QString &title, const std::optional<QString> &subtitle,
                    Action onTap, QWidget *parent = nullptr);
};

} // namespace tavrik
