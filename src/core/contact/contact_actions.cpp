/*
 * Each action builds its link from the raw text and passes it to launch(), the one place that
 * opens anything. The builders return no link for absent, blank or unusable text, and launch()
 * turns that into false, so callers need no check of their own. The launcher is shared by the
 * whole process.
 */
#include "core/contact/contact_actions.h"

#include <QDebug>
#include <QDesktopServices>

#include <exception>

namespace tavrik {

namespace {

// WhatsApp's click-to-chat service: https://wa.me/<digits>.
const QString whatsAppHost = QStringLiteral("wa.me");

// Created at first use, so it exists however early it is asked for. It starts empty, which
// launch() takes to mean the system's own launcher.
ContactActions::Launcher &installedLauncher()
{
    static ContactActions::Launcher launcher;
    return launcher;
}

// Makes blank text the same as absent text, so the builders have a single case to refuse.
std::optional<QString> trimmed(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString value = text->trimmed();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace

std::optional<QString> ContactActions::normaliseNumber(const std::optional<QString> &number)
{
    const std::optional<QString> text = trimmed(number);
    if (!text)
        return std::nullopt;
    QString digits;
    // Compared with "0" to "9" rather than by QChar::isDigit(), which also accepts the digits of
    // other scripts.
    for (QChar c : *text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    if (digits.isEmpty())
        return std::nullopt;
    // Only a "+" at the very start counts: "+49 (30) 12-34" gives "+49301234", while "49+30" gives
    // "4930".
    return text->startsWith(QLatin1Char('+')) ? QLatin1Char('+') + digits : digits;
}

std::optional<QUrl> ContactActions::phoneUri(const std::optional<QString> &number)
{
    const std::optional<QString> normalised = normaliseNumber(number);
    if (!normalised)
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(*normalised);
    return url;
}

std::optional<QUrl> ContactActions::whatsAppUri(const std::optional<QString> &number)
{
    std::optional<QString> normalised = normaliseNumber(number);
    if (!normalised)
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(whatsAppHost);
    // The chat link takes the number without its "+": "+49 30 1234" becomes "/49301234". The
    // leading "/" is needed because a path that follows a host must be absolute.
    url.setPath(QLatin1Char('/') + normalised->remove(QLatin1Char('+')));
    return url;
}

std::optional<QUrl> ContactActions::emailUri(const std::optional<QString> &address)
{
    const std::optional<QString> text = trimmed(address);
    if (!text)
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded: "?", "&" or "%" in the address stay part of the address.
    url.setPath(*text, QUrl::DecodedMode);
    return url;
}

std::optional<QUrl> ContactActions::websiteUri(const std::optional<QString> &address)
{
    const std::optional<QString> text = trimmed(address);
    if (!text)
        return std::nullopt;
    const bool hasScheme = text->startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                           text->startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    const QUrl url(hasScheme ? *text : QStringLiteral("https://") + *text, QUrl::TolerantMode);
    // An address without a host (such as "https://") leads nowhere.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool ContactActions::call(const std::optional<QString> &number)
{
    return launch(phoneUri(number));
}

bool ContactActions::whatsApp(const std::optional<QString> &number)
{
    return launch(whatsAppUri(number));
}

bool ContactActions::email(const std::optional<QString> &address)
{
    return launch(emailUri(address));
}

bool ContactActions::openWebsite(const std::optional<QString> &address)
{
    return launch(websiteUri(address));
}

void ContactActions::setLauncher(Launcher launcher)
{
    installedLauncher() = std::move(launcher);
}

// False covers three outcomes: no link could be built, nothing opened it, or the launcher threw.
// Only exceptions derived from std::exception are caught; others reach the caller.
bool ContactActions::launch(const std::optional<QUrl> &link)
{
    if (!link)
        return false;
    try {
        const Launcher &launcher = installedLauncher();
        const bool opened = launcher ? launcher(*link) : QDesktopServices::openUrl(*link);
        if (!opened)
            // The scheme only: the link itself holds the contact's data.
            qDebug().noquote().nospace()
                << "Could not launch URL: no application opens " << link->scheme() << " links";
        return opened;
    } catch (const std::exception &error) {
        qDebug().noquote().nospace() << "Could not launch URL: " << error.what();
        return false;
    }
}

} // namespace tavrik
