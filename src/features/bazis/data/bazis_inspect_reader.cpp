/*
 * Finds the products array in the raw reply and turns it into records in timed slices. The
 * constructor outlines m_body; readSome then moves m_products forward and appends to m_read until
 * it returns false, and only after that can result give the preview. m_done says that the list ran
 * out, m_whole that the reply must be read in one go, and m_whole wins whatever was already
 * gathered.
 */
#include "features/bazis/data/bazis_inspect_reader.h"

#include <QElapsedTimer>

namespace tavrik {

BazisInspectReader::BazisInspectReader(QByteArray body)
    : m_body(std::move(body))
{
    outline();
}

void BazisInspectReader::outline()
{
    // Each early return below leaves this set, which sends the caller to the whole reading.
    m_whole = true; // until the preview's products are found
    const QByteArrayView text(m_body);
    const std::optional<jsonOutline::Span> root = jsonOutline::wholeValue(text);
    const std::optional<Members> rootMembers =
        root ? jsonOutline::members(text, *root) : std::nullopt;
    if (!rootMembers)
        return;
    // The reply's values: its `message`, else its `data` when `message` is absent or null.
    std::optional<jsonOutline::Span> payload =
        jsonOutline::memberValue(*rootMembers, QStringLiteral("message"));
    if (!payload || jsonOutline::isNull(text, *payload))
        payload = jsonOutline::memberValue(*rootMembers, QStringLiteral("data"));
    const std::optional<Members> payloadMembers =
        payload ? jsonOutline::members(text, *payload) : std::nullopt;
    if (!payloadMembers || payloadMembers->isEmpty() || !othersParse(*rootMembers, payload->begin))
        return;
    // The preview's object: the payload's own `message`, else its `data`, else the payload.
    std::optional<jsonOutline::Span> values =
        jsonOutline::memberValue(*payloadMembers, QStringLiteral("message"));
    if (!values || !jsonOutline::isObject(text, *values))
        values = jsonOutline::memberValue(*payloadMembers, QStringLiteral("data"));
    // No inner wrapper, as in {"message": {"products": []}}: the payload itself is the preview.
    // With {"message": {"data": {"products": []}}} the step below goes one level deeper.
    if (!values || !jsonOutline::isObject(text, *values)) {
        m_whole = !outlineValues(*payloadMembers);
        return;
    }
    const std::optional<Members> valueMembers = jsonOutline::members(text, *values);
    if (!valueMembers || !othersParse(*payloadMembers, values->begin))
        return;
    m_whole = !outlineValues(*valueMembers);
}

// Members are told apart by where their value begins, so `kept` is an offset in m_body; -1 matches
// no value and has them all parsed.
bool BazisInspectReader::othersParse(const Members &members, qsizetype kept) const
{
    const QByteArrayView text(m_body);
    for (const auto &[key, span] : members) {
        if (span.begin != kept && !jsonOutline::parsed(text, span))
            return false;
    }
    return true;
}

bool BazisInspectReader::outlineValues(const Members &values)
{
    const QByteArrayView text(m_body);
    const std::optional<jsonOutline::Span> products =
        jsonOutline::memberValue(values, QStringLiteral("products"));
    const bool listed = products && jsonOutline::isArray(text, *products);
    if (!othersParse(values, listed ? products->begin : -1))
        return false;
    // Dereferenced without a test because othersParse has just parsed this same value.
    if (const std::optional<jsonOutline::Span> totals =
            jsonOutline::memberValue(values, QStringLiteral("totals")))
        m_read.totals = BazisTotals::fromJsonValue(*jsonOutline::parsed(text, *totals));
    if (listed)
        m_products.emplace(text, *products);
    else
        m_done = true; // no list: no products
    return true;
}

bool BazisInspectReader::readSome(std::chrono::milliseconds budget)
{
    if (m_whole || m_done)
        return false;
    const QByteArrayView text(m_body);
    QElapsedTimer clock;
    clock.start();
    // The clock is read after an element, so even a zero budget makes progress. At 3 ms a product
    // and a budget of 8, the checks see 3, 6 and 9, and the slice ends after the third.
    do {
        jsonOutline::Span element;
        switch (m_products->next(element)) {
        case jsonOutline::Elements::Step::end:
            m_done = true;
            return false;
        case jsonOutline::Elements::Step::broken:
            m_whole = true;
            return false;
        case jsonOutline::Elements::Step::element:
            break;
        }
        const std::optional<QJsonValue> product = jsonOutline::parsed(text, element);
        if (!product) {
            m_whole = true;
            return false;
        }
        // Elements that are no objects name no product.
        if (product->isObject())
            m_read.products.append(BazisProduct::fromJson(product->toObject()));
    } while (clock.elapsed() < budget.count());
    return true;
}

std::optional<BazisInspectResult> BazisInspectReader::result() const
{
    if (m_whole || !m_done)
        return std::nullopt;
    return m_read;
}

} // namespace tavrik
