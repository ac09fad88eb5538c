#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// A deal of the sales pipeline: a "CRM Deal" document. Two deals are the same deal when their
// document names are equal.
struct Deal
{
    QString name;
    QString organization; // "—" when the deal names none
    QString status;       // the stage; empty when the deal has none
    std::optional<QString> nextStep;
    std::optional<QString> mobileNo;
    std::optional<QDateTime> modified;
    std::optional<QString> email;
    std::optional<double> dealValue;
    std::optional<QString> currency;
    std::optional<QDateTime> expectedClosureDate;
    std::optional<double> probability; // a percentage
    std::optional<QString> dealOwner;
    std::optional<QString> source;
    std::optional<QString> territory;
    std::optional<QString> lead; // the lead the deal was converted from

    // A list row or a whole document. Loose: a text, number or flag is taken in its text form,
    // numbers may come as text, odd values (lists, maps) are left out. A record without a
    // "name" that can be text cannot be a deal: it fails the whole load with FormatFailure.
    static Deal fromJson(const QJsonObject &json);

    friend bool operator==(const Deal &a, const Deal &b) { return a.name == b.name; }
    // Every field the same: what is shown of one is shown of the other.
    bool sameContent(const Deal &other) const
    {
        return name == other.name && organization == other.organization && status == other.status &&
               nextStep == other.nextStep && mobileNo == other.mobileNo &&
               modified == other.modified && email == other.email && dealValue == other.dealValue &&
               currency == other.currency && expectedClosureDate == other.expectedClosureDate &&
               probability == other.probability && dealOwner == other.dealOwner &&
               source == other.source && territory == other.territory && lead == other.lead;
    }
};

size_t qHash(const Deal &deal, size_t seed = 0);

} // namespace tavrik
