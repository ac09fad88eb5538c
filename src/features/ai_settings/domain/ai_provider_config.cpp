/*
 * Turns the server's provider entries and cascade steps into plain values, and derives from them
 * what a provider tile shows. Provider entries go through the strict helpers, which throw on a
 * present value of the wrong type, while cascade steps go through the loose ones, which fall back
 * to defaults. The functions at the end hold no state: they choose a capability's tone and text,
 * and a tile's status from the stored entry and an optional fresh test result.
 */
#include "features/ai_settings/domain/ai_provider_config.h"

#include "core/api/json_type_error.h"
#include "core/json/loose_json.h"
#include "core/json/strict_json.h"

namespace tavrik {

namespace {

// A 0 or 1 sent as a number throws here, although trueOrOne below accepts the number 1.
bool strictFlag(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return false;
    if (!value.isBool())
        throw JsonTypeError(QStringLiteral("%1 is not a flag").arg(key).toStdString());
    return value.toBool();
}

// Keeps "nothing sent" apart from an empty text, which strictText's plain string alone could not
// show.
std::optional<QString> strictOptionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return strictText(json, key);
}

// A text, number or flag as text; nothing for absent or null, nor for a list or a map, which
// are no text.
QString anyText(const QJsonValue &value)
{
    return scalarTextForm(value).value_or(QString());
}

// JSON true or the number 1.
bool trueOrOne(const QJsonValue &value)
{
    return (value.isBool() && value.toBool()) || (value.isDouble() && value.toDouble() == 1.0);
}

} // namespace

AiProviderConfig AiProviderConfig::fromJson(const OrderedJsonValue &ordered)
{
    // QJsonObject sorts its keys, which is harmless for members looked up by name. Anything that
    // must keep the server's order has to be read from `ordered` instead.
    const QJsonObject json = ordered.value().toObject();
    AiProviderConfig config;
    config.provider = strictText(json, QStringLiteral("provider"));
    config.configured = strictFlag(json, QStringLiteral("configured"));
    config.isDefault = strictFlag(json, QStringLiteral("is_default"));
    config.hasKey = strictFlag(json, QStringLiteral("has_key"));
    config.needsKey = strictFlag(json, QStringLiteral("needs_key"));
    config.needsBaseUrl = strictFlag(json, QStringLiteral("needs_base_url"));
    config.model = strictOptionalText(json, QStringLiteral("model"));
    config.baseUrl = strictOptionalText(json, QStringLiteral("base_url"));
    config.maskedKey = strictOptionalText(json, QStringLiteral("masked_key"));
    config.lastTestOk = strictFlag(json, QStringLiteral("last_test_ok"));
    // Accepted and not kept, but still of their types.
    strictFlag(json, QStringLiteral("enabled"));
    strictText(json, QStringLiteral("last_test_error"));
    // Taken from the ordered value, since the sorted `json` would lose the order in which the
    // server listed the capabilities.
    const OrderedJsonValue capabilities = ordered.member(u"capabilities");
    if (capabilities.isObject()) {
        for (const auto &[name, value] : capabilities.members())
            config.capabilities.append({name, textForm(value.value())});
    } else if (!capabilities.isUndefined() && !capabilities.isNull()) {
        throw JsonTypeError("capabilities is not an object");
    }
    return config;
}

AiCascadeStep AiCascadeStep::fromJson(const QJsonObject &json)
{
    AiCascadeStep step;
    // Only a number or a text is tried. A flag, a null or a list leaves the position at 0, as does
    // a text that gives no whole number.
    const QJsonValue position = json.value(QStringLiteral("position"));
    if (position.isDouble() || position.isString())
        step.position = looseWholeNumber(position).value_or(0);
    step.provider = anyText(json.value(QStringLiteral("provider")));
    step.model = anyText(json.value(QStringLiteral("model")));
    step.free = trueOrOne(json.value(QStringLiteral("free")));
    step.lastOk = trueOrOne(json.value(QStringLiteral("last_ok")));
    step.lastError = anyText(json.value(QStringLiteral("last_error")));
    return step;
}

AiCapabilityTone aiCapabilityTone(const QString &value)
{
    if (value == QLatin1String("yes"))
        return AiCapabilityTone::yes;
    if (value == QLatin1String("no"))
        return AiCapabilityTone::no;
    return AiCapabilityTone::other;
}

QString aiCapabilityText(const QString &name, const QString &value)
{
    QString shown = name;
    // The search is not tied to the start of the name, and 9 is the length of "supports_". For
    // example, "supports_vision" with the value "yes" gives "vision: yes", and a name without that
    // text is shown unchanged.
    const qsizetype at = shown.indexOf(QLatin1String("supports_"));
    if (at >= 0)
        shown.remove(at, 9);
    return shown + QStringLiteral(": ") + value;
}

// A fresh test result outranks the stored flag: with lastTestOk true and a new test that is not
// ok, the status is failed. Without a fresh test, a false lastTestOk cannot tell a failed test
// from none at all, so the tile gets the neutral model status rather than failed.
AiStatusKind aiStatusKind(const AiProviderConfig &provider, const std::optional<AiTestResult> &test)
{
    if (!provider.configured)
        return AiStatusKind::notSetUp;
    const bool ok = test ? test->ok : provider.lastTestOk;
    const bool tested = test.has_value() || provider.lastTestOk;
    if (tested && ok)
        return AiStatusKind::connected;
    if (tested)
        return AiStatusKind::failed;
    return AiStatusKind::model;
}

} // namespace tavrik
