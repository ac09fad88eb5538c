/*
 * Cuts a path after its last separator: "C:\a/b.jpg" gives "b.jpg", and with no separator -1 + 1
 * keeps it whole.
 */
#include "features/enquiry_rodo/domain/photo_upload_name.h"

#include <algorithm>

namespace tavrik {

QString photoUploadName(const QString &path)
{
    const qsizetype lastSeparator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(lastSeparator + 1);
    return name.isEmpty() ? QStringLiteral("замер.jpg") : name;
}

} // namespace tavrik
