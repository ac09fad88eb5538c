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
    // The value when the server sent a number: the list shows it in the language's number
    // pattern (grouped) rather than as the digits of `value`. Not part of equality.
    std::optional<double> number = std::nullopt;

    // Equal when label and value are.
    friend bool operator==(const ActionPreviewField &a, const ActionPreviewField &b)
    {
        return a.label == b.label && a.value == b.value;
    }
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
