#pragma once

#include <QString>
#include <QStringList>

namespace tavrik {

// What a card shows of one queued command.
struct OutboxCommandInfo
{
    QString title;
    char32_t icon = 0; // a glyph of the icon font
    QStringList details;

    friend bool operator==(const OutboxCommandInfo &, const OutboxCommandInfo &) = default;
};

} // namespace tavrik
