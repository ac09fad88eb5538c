#pragma once

#include <QString>

namespace tavrik {

// The paths of detail pages and the start page of an invited employee's role.
//
// An identifier goes into its path as one segment: "%", "/", "?" and "#" are percent-encoded
// (everything else, Cyrillic included, stays readable), and the router decodes path parameters,
// so an order named "SO/2024#1" opens that order.
class Routes
{
public:
    Routes() = delete;

    static QString lead(const QString &id);
    static QString deal(const QString &id);
    static QString customer(const QString &id);
    static QString order(const QString &name);
    static QString workOrder(const QString &name);
    static QString stockItem(const QString &itemCode);
    // The name of the title shared by a list card and its detail page.
    static QString heroTag(const QString &id);
    // The start route of a role code, compared case-insensitively; "/dashboard" for any other.
    static QString routeForRole(const QString &roleCode);

    // One path segment, encoded the way these builders do it.
    static QString segment(const QString &identifier);
    static QString decodeSegment(const QString &segment);

    static inline const QString enquiryFlow = QStringLiteral("/enquiry-flow");
};

} // namespace tavrik
