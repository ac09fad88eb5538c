/*
 * Strips white space from a launch code, Unicode kinds such as the no-break space included: "AB 12
 * cd" becomes "AB12cd".
 */
#include "features/auth/domain/launch_code.h"

#include <QRegularExpression>

namespace tavrik {

QString cleanLaunchCode(const QString &code)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    return QString(code).remove(whiteSpace).trimmed();
}

} // namespace tavrik
