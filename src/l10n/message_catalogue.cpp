#include "l10n/message_catalogue.h"

#include "l10n/icu_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>

#include <unicode/messagepattern.h>
#include <unicode/msgfmt.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tavrik {

namespace {

std::string describe(const QString &localeName, const QString &key)
{
    return QStringLiteral("message \"%1\" of the %2 catalogue").arg(key, localeName).toStdString();
}

// The argument names a pattern uses; numbered arguments are refused because the messages are
// formatted by name.
QStringList argumentNamesOf(const icu::UnicodeString &pattern, const std::string &what)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    icu::MessagePattern parsed(pattern, &parseError, status);
    if (U_FAILURE(status)) {
        throw std::invalid_argument(what + " does not parse at offset " +
                                    std::to_string(parseError.offset) + ": " + u_errorName(status));
    }
    QStringList names;
    for (int32_t i = 0; i < parsed.countParts(); ++i) {
        const icu::MessagePattern::Part &part = parsed.getPart(i);
        if (part.getType() == UMSGPAT_PART_TYPE_ARG_NUMBER)
            throw std::invalid_argument(what + " uses a numbered argument; name it");
        if (part.getType() == UMSGPAT_PART_TYPE_ARG_NAME)
            names.append(fromIcu(parsed.getSubstring(part)));
    }
    names.sort();
    names.removeDuplicates();
    return names;
}

icu::Formattable toFormattable(const MessageArgument &argument)
{
    return std::visit(
        [](const auto &value) -> icu::Formattable {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, qint64>)
                return icu::Formattable(static_cast<int64_t>(value));
            else if constexpr (std::is_same_v<T, double>)
                return icu::Formattable(value);
            else
                return icu::Formattable(toIcu(value));
        },
        argument.value);
}

} // namespace

struct MessageCatalogue::Impl
{
    struct Message
    {
        icu::UnicodeString pattern;
        // Built at the message's first use: a window uses a few dozen of the catalogue's
        // thousand messages, and each format holds its parsed pattern and number formats.
        mutable std::unique_ptr<icu::MessageFormat> format;
        QStringList argumentNames;
        // A message without arguments always reads the same: written at its first use, as
        // lists repeat their chips on thousands of rows.
        mutable std::optional<QString> fixedText;
    };

    QString localeName;
    icu::Locale locale;
    // The patterns by key, as read.
    QJsonObject patterns;
    // Each message read from its pattern at its first use: a window shows a few dozen of the
    // thousand, and reading them all would hold up the start.
    mutable std::map<QString, Message> messages;

    const Message &message(const QString &key) const
    {
        if (const auto found = messages.find(key); found != messages.end())
            return found->second;
        const auto pattern = patterns.constFind(key);
        if (pattern == patterns.constEnd())
            throw std::out_of_range("no " + describe(localeName, key));
        if (!pattern->isString())
            throw std::invalid_argument(describe(localeName, key) + " is not a text");
        icu::UnicodeString text = toIcu(pattern->toString());
        QStringList names = argumentNamesOf(text, describe(localeName, key));
        return messages
            .emplace(key, Message{std::move(text), nullptr, std::move(names), std::nullopt})
            .first->second;
    }

    const icu::MessageFormat &formatOf(const QString &key, const Message &message) const
    {
        if (!message.format) {
            UErrorCode status = U_ZERO_ERROR;
            UParseError parseError{};
            auto format =
                std::make_unique<icu::MessageFormat>(message.pattern, locale, parseError, status);
            if (U_FAILURE(status)) {
                throw std::invalid_argument(describe(localeName, key) +
                                            " is not a valid message: " + u_errorName(status));
            }
            message.format = std::move(format);
        }
        return *message.format;
    }

    QString formatted(const QString &key, const Message &message,
                      std::initializer_list<MessageArgument> arguments) const
    {
        std::vector<icu::UnicodeString> names;
        std::vector<icu::Formattable> values;
        for (const MessageArgument &argument : arguments) {
            names.push_back(toIcu(argument.name));
            values.push_back(toFormattable(argument));
        }
        // ICU leaves a missing argument in the text as "{name}"; a message with a hole is a fault.
        for (const QString &needed : message.argumentNames) {
            const auto given =
                std::find_if(arguments.begin(), arguments.end(),
                             [&](const MessageArgument &a) { return a.name == needed; });
            if (given == arguments.end()) {
                throw std::invalid_argument(describe(localeName, key) + " needs the argument \"" +
                                            needed.toStdString() + "\"");
            }
        }
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString result;
        formatOf(key, message)
            .format(names.data(), values.data(), static_cast<int32_t>(names.size()), result,
                    status);
        if (U_FAILURE(status)) {
            throw std::invalid_argument("cannot format " + describe(localeName, key) + ": " +
                                        u_errorName(status));
        }
        return fromIcu(result);
    }
};

MessageCatalogue::MessageCatalogue(std::shared_ptr<const Impl> impl)
    : impl_(std::move(impl))
{
}

std::shared_ptr<MessageCatalogue::Impl> MessageCatalogue::read(const QByteArray &json,
                                                               const QString &localeName)
{
    QJsonParseError jsonError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &jsonError);
    if (!document.isObject()) {
        throw std::invalid_argument(QStringLiteral("the %1 catalogue is not a JSON object: %2")
                                        .arg(localeName, jsonError.errorString())
                                        .toStdString());
    }
    auto impl = std::make_shared<MessageCatalogue::Impl>();
    impl->localeName = localeName;
    impl->locale = icu::Locale(localeName.toLatin1().constData());
    impl->patterns = document.object();
    return impl;
}

MessageCatalogue MessageCatalogue::fromJson(const QByteArray &json, const QString &localeName)
{
    std::shared_ptr<Impl> impl = read(json, localeName);
    // Every message read here, so that a catalogue that does not parse is refused as it is read.
    for (auto entry = impl->patterns.constBegin(); entry != impl->patterns.constEnd(); ++entry)
        impl->message(entry.key());
    return MessageCatalogue(std::move(impl));
}

MessageCatalogue MessageCatalogue::fromResource(const QString &localeName)
{
    // Stored uncompressed: read where the program maps it, without a copy. Its messages are read
    // at their first use; the tests read every message of every catalogue shipped.
    const QResource resource(QStringLiteral(":/l10n/%1.json").arg(localeName));
    if (!resource.isValid() || !resource.data())
        throw std::invalid_argument("no catalogue for locale \"" + localeName.toStdString() + "\"");
    const QByteArray json =
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                      qsizetype(resource.size()))
            : resource.uncompressedData();
    return MessageCatalogue(read(json, localeName));
}

const QString &MessageCatalogue::localeName() const
{
    return impl_->localeName;
}

QStringList MessageCatalogue::keys() const
{
    QStringList keys = impl_->patterns.keys();
    keys.sort();
    return keys;
}

QStringList MessageCatalogue::argumentNames(const QString &key) const
{
    return impl_->message(key).argumentNames;
}

QString MessageCatalogue::format(const QString &key,
                                 std::initializer_list<MessageArgument> arguments) const
{
    const Impl::Message &message = impl_->message(key);
    if (message.argumentNames.isEmpty() && arguments.size() == 0) {
        if (!message.fixedText)
            message.fixedText = impl_->formatted(key, message, arguments);
        return *message.fixedText;
    }
    return impl_->formatted(key, message, arguments);
}

} // namespace tavrik
