#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace tavrik {

// The company's requisites as the server keeps them for contracts, invoices and waybills.
// Every field is text; a missing value is empty.
struct CompanyDetails
{
    QString company; // the server's identifier of the company record
    QString name;
    QString bin;
    QString phone;
    QString email;
    QString website;
    QString address;
    QString city;
    QString bankName;
    QString bankAccount; // an IBAN
    QString bik;

    // Each field from the first of its keys holding a text, number or flag (an empty text
    // counts and ends the search; null, a list or a map do not), in its text form and trimmed.
    // Never refuses a row.
    static CompanyDetails fromJson(const QJsonObject &json);
    // The eleven keys in their order, each only when its text is not empty.
    QJsonObject toJson() const;

    friend bool operator==(const CompanyDetails &, const CompanyDetails &) = default;
};

size_t qHash(const CompanyDetails &details, size_t seed = 0);

} // namespace tavrik
