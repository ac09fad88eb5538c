#pragma once

#include <QString>

namespace tavrik {

// The name a photo is uploaded under: the last component of its path, whichever separator the
// path uses ("/" or "\"), and "замер.jpg" when that is empty. The rest of the path stays on
// this computer.
QString photoUploadName(const QString &path);

} // namespace tavrik
