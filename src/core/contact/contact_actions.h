#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace tavrik {

// Turns a record's raw contact data into a link and hands it to the system: a telephone call, a
// new e-mail, a WhatsApp chat, the web site in the browser. Every operation returns whether the
// launch happened. The links are built with QUrl's setters, so contact data can never add
// parameters or change the kind of link.
class ContactActions
{
public:
    // Opens a link with its default application; true when it was opened. May throw.
    using Launcher = std::function<bool(const QUrl &)>;

    ContactActions() = delete;

    static bool call(const std::optional<QString> &number);
    static bool whatsApp(const std::optional<QString> &number);
    static bool email(const std::optional<QString> &address);
    static bool openWebsite(const std::optional<QString> &address);

    // The digits of a number, with a leading "+" when it began with one; none without digits.
    static std::optional<QString> normaliseNumber(const std::optional<QString> &number);
    static std::optional<QUrl> phoneUri(const std::optional<QString> &number);
    static std::optional<QUrl> whatsAppUri(const std::optional<QString> &number);
    static std::optional<QUrl> emailUri(const std::optional<QString> &address);
    static std::optional<QUrl> websiteUri(const std::optional<QString> &address);

    // Replaces the system's launcher (QDesktopServices); an empty one restores it.
    static void setLauncher(Launcher launcher);

private:
    static bool launch(const std::optional<QUrl> &link);
};

} // namespace tavrik
