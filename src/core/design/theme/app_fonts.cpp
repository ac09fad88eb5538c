#include "core/design/theme/app_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QResource>
#include <QStringList>

#include <stdexcept>

namespace tavrik {

namespace {

struct LoadedFamilies
{
    QString outlined = QStringLiteral("Material Symbols Rounded Outlined");
    QString filled = QStringLiteral("Material Symbols Rounded Filled");
    bool loaded = false;
};

LoadedFamilies &families()
{
    static LoadedFamilies instance;
    return instance;
}

// The font's bytes where the resource keeps them, inside the mapped program. Given a path, Qt
// would read the file into the heap, and once more for every face it draws with; given these
// bytes it keeps them as they are and FreeType reads the pages it needs. A compressed resource
// has no such bytes: it is unpacked once.
QByteArray residentBytes(const QString &resource)
{
    const QResource file(resource);
    if (!file.isValid())
        return {};
    if (file.compressionAlgorithm() != QResource::NoCompression)
        return file.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char *>(file.data()),
                                   qsizetype(file.size()));
}

} // namespace

QString AppFonts::registerBundled(const QString &resource)
{
    const QByteArray bytes = residentBytes(resource);
    const int id = bytes.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(bytes);
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty())
        throw std::runtime_error("Could not load the bundled font " + resource.toStdString());
    return names.first();
}

void AppFonts::load()
{
    LoadedFamilies &f = families();
    if (f.loaded)
        return;
    registerBundled(QStringLiteral(":/fonts/Inter-Regular.otf"));
    registerBundled(QStringLiteral(":/fonts/Inter-Medium.otf"));
    registerBundled(QStringLiteral(":/fonts/Inter-SemiBold.otf"));
    f.outlined = registerBundled(QStringLiteral(":/fonts/MaterialSymbolsRounded-Outlined.ttf"));
    f.filled = registerBundled(QStringLiteral(":/fonts/MaterialSymbolsRounded-Filled.ttf"));
    // Inter has no emoji, and servers and people write them («Готово ✅»): a character Inter
    // lacks is looked for first in the computer's emoji font (Windows has Segoe UI Emoji, the
    // Linux desktops Noto Color Emoji), before whatever else the platform falls back to.
    QFont::insertSubstitutions(textFamily(), {QStringLiteral("Segoe UI Emoji"),
                                              QStringLiteral("Noto Color Emoji"),
                                              QStringLiteral("Apple Color Emoji")});
    f.loaded = true;
}

QString AppFonts::textFamily()
{
    return QStringLiteral("Inter");
}

QString AppFonts::outlinedIconFamily()
{
    return families().outlined;
}

QString AppFonts::filledIconFamily()
{
    return families().filled;
}

QFont AppFonts::iconFont(bool filled, int pixelSize)
{
    // Icons are painted on every frame of a fill animation; the few sizes in use are kept.
    static QHash<int, QFont> cache;
    const int key = pixelSize * 2 + (filled ? 1 : 0);
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    QFont font(filled ? filledIconFamily() : outlinedIconFamily());
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (families().loaded)
        cache.insert(key, font);
    return font;
}

} // namespace tavrik
