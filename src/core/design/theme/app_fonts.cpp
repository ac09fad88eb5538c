#include "core/design/theme/app_fonts.h"

#include <QFontDatabase>
#include <QHash>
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

QString addFont(const QString &resource)
{
    const int id = QFontDatabase::addApplicationFont(resource);
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty())
        throw std::runtime_error("Could not load the bundled font " + resource.toStdString());
    return names.first();
}

} // namespace

void AppFonts::load()
{
    LoadedFamilies &f = families();
    if (f.loaded)
        return;
    addFont(QStringLiteral(":/fonts/Inter-Regular.otf"));
    addFont(QStringLiteral(":/fonts/Inter-Medium.otf"));
    addFont(QStringLiteral(":/fonts/Inter-SemiBold.otf"));
    f.outlined = addFont(QStringLiteral(":/fonts/MaterialSymbolsRounded-Outlined.ttf"));
    f.filled = addFont(QStringLiteral(":/fonts/MaterialSymbolsRounded-Filled.ttf"));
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
