#pragma once

#include "core/json/loose_date.h"
#include "features/quotes/domain/quote_status.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// A quotation ("Quotation") as the quote list shows it. Two quotes are the same when their
// document names are equal.
struct Quote
{
    QString name;
    QuoteStatus status = QuoteStatus::draft;
    std::optional<QString> customerName;
    std::optional<QString> partyName;
    std::optional<LooseDate> validTill;
    std::optional<double> grandTotal;
    std::optional<QString> currency;

    // A list row. Loose, except the status: present and not null, it must be text, else the
    // row (and with it the page) is unreadable (JsonTypeError). A row without a name that can
    // be text (absent, null, a list, a map) is left out of its page (UnreadableRow).
    static Quote fromJson(const QJsonObject &json);

    // The customer, else the party, else the quotation's number.
    QString title() const;

    // A quote not yet ordered, lost, cancelled or expired runs out when its validity ends: a
    // date alone lasts through the end of that local day (it ends at the next local midnight),
    // a date with a time ends then. Expired once now is past the end (a date alone: has
    // reached it); expiring soon while the end lies ahead by less than 8 whole days.
    bool isExpiredAt(const QDateTime &now) const;
    bool expiresSoon(const QDateTime &now) const;

    // Both answers at one moment, and the first moment after it at which either changes (none
    // when neither ever will). Many quotes at one moment: QuoteValidityReader.
    struct Validity
    {
        bool expired = false;
        bool expiresSoon = false;
        std::optional<QDateTime> nextChange;
    };
    Validity validityAt(const QDateTime &now) const;

    friend bool operator==(const Quote &a, const Quote &b) { return a.name == b.name; }
    // Every field the same: what is shown of one is shown of the other.
    bool sameContent(const Quote &other) const
    {
        return name == other.name && status == other.status && customerName == other.customerName &&
               partyName == other.partyName && validTill == other.validTill &&
               grandTotal == other.grandTotal && currency == other.currency;
    }
};

} // namespace tavrik
