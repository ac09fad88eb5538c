#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

namespace tavrik {

// One condition of a resource list: field, framework operator ("=", "in", "like"…), value.
// Filters compare their values by text form, so 5 and "5" make equal filters.
class FrappeFilter
{
public:
    FrappeFilter(QString field, QString op, QJsonValue value);

    const QString &field() const { return m_field; }
    const QString &op() const { return m_operator; }
    const QJsonValue &value() const { return m_value; }

    // [field, operator, value]
    QJsonArray toJson() const;
    // Texts as they are, everything else as JSON text.
    QString valueText() const;

    friend bool operator==(const FrappeFilter &a, const FrappeFilter &b);

private:
    QString m_field;
    QString m_operator;
    QJsonValue m_value;
};

size_t qHash(const FrappeFilter &filter, size_t seed = 0);

} // namespace tavrik
