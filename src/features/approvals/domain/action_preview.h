#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

// One line of a pending action's preview: what changes, and to what.
struct ActionPreviewField
{
    QString label;
    QString value;

    friend bool operator==(const ActionPreviewField &, const ActionPreviewField &) = default;
    // "ActionPreviewField(label: value)", for diagnostics.
    QString toString() const;
};

// What a pending action would do, in words: an optional title and label-value lines.
struct ActionPreview
{
    std::optional<QString> title;
    QList<ActionPreviewField> fields;

    // No title (or a blank one) and no fields.
    bool isEmpty() const;
    bool isNotEmpty() const { return !isEmpty(); }

    friend bool operator==(const ActionPreview &, const ActionPreview &) = default;
    // "ActionPreview(title: …, fields: […])", for diagnostics.
    QString toString() const;
};

size_t qHash(const ActionPreviewField &field, size_t seed = 0);
size_t qHash(const ActionPreview &preview, size_t seed = 0);

} // namespace tavrik
