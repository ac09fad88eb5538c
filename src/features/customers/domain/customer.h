#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// A customer: a "CRM Organization" document. Two customers are the same when their document
// names are equal.
struct Customer
{
    QString name;             // the document name; "null" when none can be text
    QString organizationName; // the document name when the record has no name of its own
    std::optional<QString> industry;
    std::optional<QString> territory;
    std::optional<QString> website;
    std::optional<QString> noOfEmployees; // a range as text ("11-50"); a number is not read
    std::optional<double> annualRevenue;
    std::optional<QString> currency;
    std::optional<QDateTime> modified;

    // A list row or a whole document; never refused, odd values are left out.
    static Customer fromJson(const QJsonObject &json);

    friend bool operator==(const Customer &a, const Customer &b) { return a.name == b.name; }
    // Every field the same: what is shown of one is shown of the other.
    bool sameContent(const Customer &other) const
    {
        return name == other.name && organizationName == other.organizationName &&
               industry == other.industry && territory == other.territory &&
               website == other.website && noOfEmployees == other.noOfEmployees &&
               annualRevenue == other.annualRevenue && currency == other.currency &&
               modified == other.modified;
    }
};

size_t qHash(const Customer &customer, size_t seed = 0);

} // namespace tavrik
