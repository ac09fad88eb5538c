#pragma once

#include "core/json/json_outline.h"
#include "features/bazis/domain/bazis_inspect_result.h"

#include <QByteArray>

#include <chrono>
#include <optional>

namespace tavrik {

// Reads the inspection's reply a few products at a time: the preview of an export with
// thousands of parts is megabytes of JSON, and parsing and reading it at once would hold the
// window. The reply is outlined first (the products' places found by their brackets) and each
// product parsed on its own; every other value is parsed too, so that what this reads is what a
// whole reading gives. A reply it cannot read so (not JSON, no preview, a broken piece) is left
// to the whole reading, which raises its failure.
class BazisInspectReader
{
public:
    explicit BazisInspectReader(QByteArray body);

    // Reads products until `budget` is spent (one at least); false once nothing is left to read.
    bool readSome(std::chrono::milliseconds budget);
    // The preview, once everything is read; none when the reply is to be read whole.
    std::optional<BazisInspectResult> result() const;

private:
    using Members = QList<std::pair<QString, jsonOutline::Span>>;

    void outline();
    // Parses every member but the one at `kept`: false when one is no valid JSON.
    bool othersParse(const Members &members, qsizetype kept) const;
    // Reads the totals and starts on the products of the preview's object.
    bool outlineValues(const Members &values);

    QByteArray m_body;
    std::optional<jsonOutline::Elements> m_products;
    BazisInspectResult m_read;
    bool m_whole = false;
    bool m_done = false;
};

} // namespace tavrik
