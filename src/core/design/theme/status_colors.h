#pragma once

#include "core/design/theme/brightness.h"
#include "core/status/status_intent.h"

#include <QColor>

#include <optional>

namespace tavrik {

// The five status colours of a theme; interpolated while the theme changes.
struct StatusColors
{
    QColor success;
    QColor warning;
    QColor danger;
    QColor info;
    QColor neutral;

    static StatusColors of(Brightness brightness);

    // This object when other is absent; else each colour mixed linearly at t.
    StatusColors lerp(const std::optional<StatusColors> &other, double t) const;

    const QColor &forIntent(StatusIntent intent) const;

    friend bool operator==(const StatusColors &, const StatusColors &) = default;
};

} // namespace tavrik
