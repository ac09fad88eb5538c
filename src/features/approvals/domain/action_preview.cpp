/*
 * Gives previews their emptiness test, their diagnostic text and hashes that agree with equality.
 */
#include "features/approvals/domain/action_preview.h"

#include <QStringList>

namespace tavrik {

QString ActionPreviewField::toString() const
{
    return QStringLiteral("ActionPreviewField(") + label + QStringLiteral(": ") + value + u')';
}

bool ActionPreview::isEmpty() const
{
    return (!title || title->trimmed().isEmpty()) && fields.isEmpty();
}

QString ActionPreview::toString() const
{
    QStringList parts;
    for (const ActionPreviewField &field : fields)
        parts.append(field.toString());
    return QStringLiteral("ActionPreview(title: ") + title.value_or(QStringLiteral("null")) +
           QStringLiteral(", fields: [") + parts.join(QStringLiteral(", ")) + QStringLiteral("])");
}

size_t qHash(const ActionPreviewField &field, size_t seed)
{
    // The number stays out because equality ignores it: equal fields must hash alike.
    return qHashMulti(seed, field.label, field.value);
}

size_t qHash(const ActionPreview &preview, size_t seed)
{
    // No title and an empty title hash alike though they compare unequal; that is only a
    // collision, which a hash may have.
    return qHashMulti(seed, preview.title.value_or(QString()),
                      qHashRange(preview.fields.begin(), preview.fields.end()));
}

} // namespace tavrik
