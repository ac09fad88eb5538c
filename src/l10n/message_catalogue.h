#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <utility>
#include <variant>

namespace tavrik {

// One named argument of a message: a whole number (counts, plural selection), a real number or
// a text.
struct MessageArgument
{
    MessageArgument(QString name, int value)
        : name(std::move(name))
        , value(qint64(value))
    {
    }
    MessageArgument(QString name, qint64 value)
        : name(std::move(name))
        , value(value)
    {
    }
    MessageArgument(QString name, double value)
        : name(std::move(name))
        , value(value)
    {
    }
    MessageArgument(QString name, QString value)
        : name(std::move(name))
        , value(std::move(value))
    {
    }

    QString name;
    std::variant<qint64, double, QString> value;
};

// The messages of one language: a JSON object of ICU MessageFormat patterns by key, each parsed
// and made into a format at its first use. Immutable; copies share the parsed patterns and the
// formats.
class MessageCatalogue
{
public:
    // Throws std::invalid_argument when the JSON is not an object of texts, a pattern does not
    // parse, or a pattern uses numbered rather than named arguments.
    static MessageCatalogue fromJson(const QByteArray &json, const QString &localeName);
    // The catalogue compiled into the resources as ":/l10n/<localeName>.json"; each message is
    // read at its first use (a broken one throws std::invalid_argument there).
    static MessageCatalogue fromResource(const QString &localeName);

    const QString &localeName() const;
    QStringList keys() const;
    // The names of the arguments a message uses, sorted, each once.
    QStringList argumentNames(const QString &key) const;

    // Throws std::out_of_range for an unknown key and std::invalid_argument when an argument the
    // message uses is missing or has a type the message cannot take (a text for a plural).
    QString format(const QString &key, std::initializer_list<MessageArgument> arguments = {}) const;

private:
    struct Impl;
    explicit MessageCatalogue(std::shared_ptr<const Impl> impl);
    static std::shared_ptr<Impl> read(const QByteArray &json, const QString &localeName);

    std::shared_ptr<const Impl> impl_;
};

} // namespace tavrik
