#pragma once

#include <QByteArray>
#include <QRegion>
#include <QString>

#include <ostream>

// Readable Qt texts and regions in GoogleTest's failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"' << bytes.toStdString() << '"';
}

// The region's rectangles as "x,y w×h".
inline void PrintTo(const QRegion &region, std::ostream *out)
{
    *out << '{';
    for (const QRect &rect : region)
        *out << ' ' << rect.x() << ',' << rect.y() << ' ' << rect.width() << "×" << rect.height();
    *out << " }";
}
