#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>

namespace tavrik {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// A reply as it came over the wire: status, header pairs in the order received, raw body.
struct HttpResponse
{
    int status = 0;
    HttpHeaders headers;
    QByteArray body;

    // Every value of a header, matched without regard to letter case. Set-Cookie headers that
    // the network stack folded into one come back as separate values.
    QList<QByteArray> headerValues(const QByteArray &name) const;

    // The decoded body; undefined when it is empty, blank or not JSON.
    QJsonValue json() const;
};

} // namespace tavrik
