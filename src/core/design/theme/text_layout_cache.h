#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace tavrik {

// The texts of one painted thing (a list's row) as they were last laid out: wrapped lines,
// elided lines and widths, each kept with everything its layout depends on: the way it was laid
// out, the text, the font (which follows the theme and the text scale), the width and the lines
// allowed. Painting the row again with all of these the same shapes nothing anew; a change of any
// lays that text out again. A list keeps one per row and drops it when the row changes or leaves;
// what one pass over the row (a measuring or a paint) did not ask for is dropped when the pass
// ends, so a row keeps only the texts it shows.
class TextLayoutCache
{
public:
    using LayOutLines = QStringList (*)(const QString &text, const QFont &font, double width,
                                        int maxLines);
    using Measure = double (*)(const QString &text, const QFont &font);

    // While one lives, the texts laid out through cachedLines and cachedAdvance (and so the
    // helpers of painted_text.h) come from this cache: a list opens one around measuring or
    // painting each row.
    class Pass
    {
    public:
        explicit Pass(TextLayoutCache &cache);
        ~Pass();
        Pass(const Pass &) = delete;
        Pass &operator=(const Pass &) = delete;

    private:
        TextLayoutCache *m_outer;
    };

    // The cache of the pass open now; null outside one.
    static TextLayoutCache *current();

    QStringList lines(LayOutLines layOut, const QString &text, const QFont &font, double width,
                      int maxLines);
    double advance(Measure measure, const QString &text, const QFont &font);
    // The text shaped on one line (unbounded, from the left, in that direction), to draw.
    const QTextLayout &shapedLine(const QString &text, const QFont &font,
                                  Qt::LayoutDirection direction);

    // How many texts it keeps.
    int size() const { return int(m_entries.size()); }

private:
    struct Key
    {
        LayOutLines layOut = nullptr;
        Measure measure = nullptr;
        QString text;
        QFont font;
        double width = 0.0;
        int maxLines = 0;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto; // of a shaped line

        friend bool operator==(const Key &, const Key &) = default;
    };
    struct Entry
    {
        Key key;
        QStringList lines;
        double advance = 0.0;
        std::shared_ptr<const QTextLayout> shaped;
        bool used = true;
    };

    Entry *find(const Key &key);
    void beginPass();
    void endPass();

    std::vector<Entry> m_entries;
};

// The lines layOut gives, taken from the open pass's cache when there is one.
QStringList cachedLines(TextLayoutCache::LayOutLines layOut, const QString &text, const QFont &font,
                        double width, int maxLines);
// The width measure gives, taken from the open pass's cache when there is one.
double cachedAdvance(TextLayoutCache::Measure measure, const QString &text, const QFont &font);

} // namespace tavrik
