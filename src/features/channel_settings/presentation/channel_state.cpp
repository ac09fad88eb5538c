/*
 * Works out which state code a channel tile shows, then maps that code to words and to a colour.
 * The tile calls `channelStateCode` first and passes its result to the other two, which compare
 * the same code strings and have to be changed together. A code neither of them knows reads as not
 * set up, in the warning colour.
 */
#include "features/channel_settings/presentation/channel_state.h"

#include "l10n/app_localizations.h"

namespace tavrik {

QString channelStateCode(const ChannelConfig &config,
                         const std::optional<ChannelTestResult> &lastResult)
{
    if (!lastResult)
        return config.state;
    // A passed test outranks the stored state: "ready" in the configuration is shown as
    // "connected".
    if (lastResult->ok)
        return QStringLiteral("connected");
    // A failed result with code "forbidden" shows that code even if the configuration says
    // "connected"; without a code, the configuration's state stays.
    return lastResult->code.value_or(config.state);
}

QString channelStateLabel(const QString &code, const AppLocalizations &l10n)
{
    if (code == QLatin1String("connected"))
        return l10n.channelsStateConnected();
    if (code == QLatin1String("invalid_credentials"))
        return l10n.channelsStateInvalidCredentials();
    if (code == QLatin1String("webhook_error"))
        return l10n.channelsStateWebhookError();
    if (code == QLatin1String("provider_unavailable"))
        return l10n.channelsStateProviderUnavailable();
    if (code == QLatin1String("forbidden"))
        return l10n.channelsStateForbidden();
    if (code == QLatin1String("rate_limited"))
        return l10n.channelsStateRateLimited();
    if (code == QLatin1String("ready"))
        return l10n.channelsStateReady();
    if (code == QLatin1String("disabled"))
        return l10n.channelsStateDisabled();
    return l10n.channelsStateNotConfigured();
}

std::optional<StatusIntent> channelStateIntent(const QString &code)
{
    if (code == QLatin1String("connected"))
        return StatusIntent::success;
    if (code == QLatin1String("invalid_credentials") || code == QLatin1String("webhook_error") ||
        code == QLatin1String("forbidden"))
        return StatusIntent::danger;
    if (code == QLatin1String("ready") || code == QLatin1String("disabled"))
        return std::nullopt;
    // Unreachable, rate limited, and not set up.
    return StatusIntent::warning;
}

} // namespace tavrik
