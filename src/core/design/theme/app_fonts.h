#pragma once

#include <QFont>
#include <QString>

namespace tavrik {

// The fonts that ship inside the application: Inter for text, the two faces of Material
// Symbols Rounded for icons (outlined and filled).
class AppFonts
{
public:
    // Registers the bundled fonts once per process; throws std::runtime_error when one cannot
    // be loaded. Start-up calls it before the first window is built.
    static void load();
    // Registers one bundled font from its resource path without copying its bytes; returns its
    // family. Throws std::runtime_error when it cannot be loaded.
    static QString registerBundled(const QString &resource);

    static QString textFamily();
    static QString outlinedIconFamily();
    static QString filledIconFamily();

    // An icon font of that pixel size; a glyph missing from it is never drawn from another font.
    static QFont iconFont(bool filled, int pixelSize);
};

} // namespace tavrik
