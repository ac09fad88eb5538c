#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace tavrik {

// Where the application is: a path ("/orders/SO-1"), its query parameters, and an optional
// extra value handed along by the navigation (never part of the text form).
struct Location
{
    QString path;
    QList<QPair<QString, QString>> query;
    QVariant extra;

    // "/sales?tab=quotes" → path "/sales", query tab=quotes. Query keys and values are
    // percent-decoded; the path is kept encoded so that an encoded "/" stays inside its segment.
    static Location parse(const QString &text, QVariant extra = {});

    // The first value of a query parameter, if present.
    std::optional<QString> queryValue(const QString &key) const;
    QString toString() const;

    friend bool operator==(const Location &a, const Location &b)
    {
        return a.path == b.path && a.query == b.query && a.extra == b.extra;
    }
};

} // namespace tavrik
