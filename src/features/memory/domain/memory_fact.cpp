/*
 * Converts a fact between JSON and `MemoryFact`, and hashes it. Reading accepts several member
 * names for the same value and falls back to defaults, while writing uses one fixed name for each.
 */
#include "features/memory/domain/memory_fact.h"

#include "core/json/loose_date.h"
#include "core/json/loose_json.h"

#include <QHashFunctions>

#include <initializer_list>

namespace tavrik {

namespace {

// None when the member has no text form or its text is not a date, so a bad date never spoils the
// rest of the fact.
std::optional<QDateTime> dateOf(const QJsonObject &json, const char *key)
{
    const std::optional<QString> text = jsonTextForm(json.value(QLatin1String(key)));
    if (!text)
        return std::nullopt;
    const std::optional<LooseDate> date = parseLooseDate(*text);
    if (!date)
        return std::nullopt;
    return date->at;
}

} // namespace

MemoryFact MemoryFact::fromJson(const QJsonObject &json, std::optional<MemoryScope> defaultScope)
{
    MemoryFact fact;
    fact.name = firstJsonText(json, {"name", "id"});
    fact.text = firstJsonText(json, {"text", "value", "fact"}).trimmed();
    // The default applies only when the member is absent. In a company list, `{}` becomes company,
    // but `{"scope": null}` takes the other branch and becomes user.
    if (defaultScope && !json.contains(QLatin1String("scope"))) {
        fact.scope = *defaultScope;
    } else {
        const std::optional<QString> scope = jsonTextForm(json.value(QLatin1String("scope")));
        fact.scope = memoryScopeFromWire(scope ? &*scope : nullptr);
    }
    const QString source = firstJsonText(json, {"source_label", "source"}).trimmed();
    // Tested after trimming, so a source of blanks alone also shows the dash.
    fact.sourceLabel = source.isEmpty() ? noSource : source;
    // Only a real true: the framework's 1 does not confirm a fact here.
    fact.confirmed = json.value(QLatin1String("confirmed")) == QJsonValue(true) ||
                     json.value(QLatin1String("is_confirmed")) == QJsonValue(true);
    fact.confirmedAt = dateOf(json, "confirmed_at");
    fact.createdAt = dateOf(json, "created_at");
    return fact;
}

QJsonObject MemoryFact::toJson() const
{
    QJsonObject json{{QStringLiteral("name"), name},
                     {QStringLiteral("text"), text},
                     {QStringLiteral("scope"), wireTextOf(scope)},
                     {QStringLiteral("source_label"), sourceLabel},
                     {QStringLiteral("confirmed"), confirmed}};
    // Unset dates are left out, not written as null.
    if (confirmedAt)
        json.insert(QStringLiteral("confirmed_at"), confirmedAt->toString(Qt::ISODateWithMs));
    if (createdAt)
        json.insert(QStringLiteral("created_at"), createdAt->toString(Qt::ISODateWithMs));
    return json;
}

size_t qHash(const MemoryFact &fact, size_t seed)
{
    // Must cover no field that `operator==` ignores: hashing the dates would give equal facts
    // different hashes and break lookups in hash containers.
    return qHashMulti(seed, fact.name, fact.text, static_cast<int>(fact.scope), fact.sourceLabel,
                      fact.confirmed);
}

} // namespace tavrik
