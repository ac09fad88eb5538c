#include "features/outbox/domain/mutation_outbox_scope.h"

#include <QUrl>

namespace tavrik {

namespace {

// URI-component encoding: everything but letters, digits and - _ . ! ~ * ' ( ) is escaped.
QString encodeComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}

} // namespace

QString MutationOutboxScope::storageKey() const
{
    return QStringLiteral("mutation-outbox.") + encodeComponent(serverUrl) + QLatin1Char('.') +
           encodeComponent(user);
}

} // namespace tavrik
