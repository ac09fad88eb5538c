#include "core/design/theme/text_layout_cache.h"

#include <algorithm>

namespace tavrik {

namespace {

TextLayoutCache *currentCache = nullptr;

} // namespace

TextLayoutCache::Pass::Pass(TextLayoutCache &cache)
    : m_outer(currentCache)
{
    currentCache = &cache;
    cache.beginPass();
}

TextLayoutCache::Pass::~Pass()
{
    currentCache->endPass();
    currentCache = m_outer;
}

TextLayoutCache *TextLayoutCache::current()
{
    return currentCache;
}

void TextLayoutCache::beginPass()
{
    for (Entry &entry : m_entries)
        entry.used = false;
}

void TextLayoutCache::endPass()
{
    std::erase_if(m_entries, [](const Entry &entry) { return !entry.used; });
}

TextLayoutCache::Entry *TextLayoutCache::find(const Key &key)
{
    // Cheap members first: most texts of a row differ in their width or their way already.
    for (Entry &entry : m_entries) {
        const Key &kept = entry.key;
        if (kept.layOut == key.layOut && kept.measure == key.measure && kept.width == key.width &&
            kept.maxLines == key.maxLines && kept.direction == key.direction && kept == key) {
            entry.used = true;
            return &entry;
        }
    }
    return nullptr;
}

QStringList TextLayoutCache::lines(LayOutLines layOut, const QString &text, const QFont &font,
                                   double width, int maxLines)
{
    Key key{layOut, nullptr, text, font, width, maxLines};
    if (const Entry *kept = find(key))
        return kept->lines;
    Entry &entry = m_entries.emplace_back();
    entry.key = std::move(key);
    entry.lines = layOut(text, font, width, maxLines);
    return entry.lines;
}

double TextLayoutCache::advance(Measure measure, const QString &text, const QFont &font)
{
    Key key{nullptr, measure, text, font};
    if (const Entry *kept = find(key))
        return kept->advance;
    Entry &entry = m_entries.emplace_back();
    entry.key = std::move(key);
    entry.advance = measure(text, font);
    return entry.advance;
}

const QTextLayout &TextLayoutCache::shapedLine(const QString &text, const QFont &font,
                                               Qt::LayoutDirection direction)
{
    Key key{nullptr, nullptr, text, font, 0.0, 1, direction};
    if (const Entry *kept = find(key))
        return *kept->shaped;
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    // The glyphs stay shaped after the layout: drawing them again shapes nothing.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    Entry &entry = m_entries.emplace_back();
    entry.key = std::move(key);
    entry.shaped = std::move(layout);
    return *entry.shaped;
}

QStringList cachedLines(TextLayoutCache::LayOutLines layOut, const QString &text, const QFont &font,
                        double width, int maxLines)
{
    TextLayoutCache *cache = TextLayoutCache::current();
    return cache ? cache->lines(layOut, text, font, width, maxLines)
                 : layOut(text, font, width, maxLines);
}

double cachedAdvance(TextLayoutCache::Measure measure, const QString &text, const QFont &font)
{
    TextLayoutCache *cache = TextLayoutCache::current();
    return cache ? cache->advance(measure, text, font) : measure(text, font);
}

} // namespace tavrik
