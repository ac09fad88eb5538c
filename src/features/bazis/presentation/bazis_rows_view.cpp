/*
 * Lays out and paints one list of a product as a single widget. pieces() is the one place where a
 * row is laid out: topsFor() stacks its heights into row positions, paintEvent() draws the same
 * pieces shifted to those positions, and rowTexts() reads their texts, so measured and painted
 * rows agree. Two caches keep this cheap: the measures of each text, which depend on the fonts,
 * and the row tops for each width, which depend on the fonts and on the list shown. Whatever
 * changes one of these must drop the caches that rest on it before the next layout.
 */
#include "features/bazis/presentation/bazis_rows_view.h"

#include "core/design/controls/status_chip.h"
#include "core/design/theme/tabular_text.h"
#include "core/design/theme/theme_host.h"
#include "features/bazis/presentation/bazis_number_forms.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrik {

namespace {

constexpr int rowPadding = 10; // above and below a row's lines
constexpr int lineGap = 4;     // between a row's lines
constexpr int gap = 8;         // between pieces of one line
constexpr int emptyHeight = 44;
// When this many widths are held and a new one comes, topsFor() drops them all and starts again.
constexpr std::size_t keptWidths = 4; // the widths a settling layout asks for in turn

QFont fontOf(TextRole role, int weight = 0)
{
    QFont font = ThemeHost::current().font(role);
    // Zero keeps the weight that the theme gives the role.
    if (weight)
        font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

struct BazisRowsView::Piece
{
    // The look decides how paintEvent() draws the piece. Only a plain text uses the flags; a chip
    // and tabular figures are placed by the rect alone.
    enum class Look { text, tabular, chip };
    Look look = Look::text;
    QRect rect;
    QString text;
    QFont font;
    bool muted = false;
    int flags = Qt::AlignLeft | Qt::AlignTop;
};

// The fonts of the rows and what their texts measure. Rows repeat names, sizes and edges, and
// every layout pass asks for every row again, so each distinct text is shaped only once.
struct BazisRowsView::Measures
{
    // The order must match the initializer lists of fonts and metrics below, since a slot is the
    // index into every array here.
    enum Slot { name, small, quantity, amount, minutes, slotCount };

    // Must stay declared before metrics: members are initialized in declaration order, and the
    // metrics are built from these fonts.
    std::array<QFont, slotCount> fonts;
    std::array<QFontMetrics, slotCount> metrics;
    std::array<std::unique_ptr<TabularText>, slotCount> tabular;
    std::array<QHash<QString, int>, slotCount> advances;
    std::array<QHash<QString, int>, slotCount> tabularWidths;
    QHash<QString, QSize> chipSizes;

    Measures()
        : fonts{fontOf(TextRole::bodyMedium, 700), fontOf(TextRole::bodySmall),
                fontOf(TextRole::labelSmall, 600), fontOf(TextRole::bodyMedium, 600),
                fontOf(TextRole::bodySmall, 600)}
        , metrics{QFontMetrics(fonts[0]), QFontMetrics(fonts[1]), QFontMetrics(fonts[2]),
                  QFontMetrics(fonts[3]), QFontMetrics(fonts[4])}
    {
    }

    // The width of the text on one line. The cache is kept per slot, because the same text
    // measures differently in another font.
    int advance(Slot slot, const QString &text)
    {
        auto found = advances[slot].constFind(text);
        if (found == advances[slot].cend())
            found = advances[slot].insert(text, metrics[slot].horizontalAdvance(text));
        return *found;
    }
    int tabularWidth(Slot slot, const QString &text)
    {
        auto found = tabularWidths[slot].constFind(text);
        if (found == tabularWidths[slot].cend()) {
            if (!tabular[slot])
                tabular[slot] = std::make_unique<TabularText>(fonts[slot]);
            // Rounded up, so that a width of 41.2 takes 42 pixels and the box is not narrower than
            // its figures.
            found = tabularWidths[slot].insert(text, int(std::ceil(tabular[slot]->width(text))));
        }
        return *found;
    }
    // The last argument must be the same as in the StatusChip::paint call of paintEvent(), or the
    // chip would be drawn in another form than the one measured.
    QSize chipSize(const QString &text)
    {
        auto found = chipSizes.constFind(text);
        if (found == chipSizes.cend())
            found = chipSizes.insert(text, StatusChip::sizeFor(text, true));
        return *found;
    }
};

namespace {

using Piece = BazisRowsView::Piece;
using Measures = BazisRowsView::Measures;

// A text wrapped to the width: at word boundaries, or anywhere where a word alone is too wide.
Piece wrapped(Measures &measures, Measures::Slot slot, const QString &text, bool muted, int left,
              int top, int width)
{
    const QFontMetrics &metrics = measures.metrics[slot];
    Piece piece{Piece::Look::text,    {},    text,
                measures.fonts[slot], muted, Qt::AlignLeft | Qt::AlignTop};
    // A wide number at the row's end can leave nothing for the name: with a row of 100 and a
    // number of 95, 100 - 95 - 8 gives -3, which becomes 1 here.
    width = std::max(width, 1);
    if (measures.advance(slot, text) <= width) {
        piece.rect = QRect(left, top, width, metrics.height());
        return piece;
    }
    piece.flags |= Qt::TextWordWrap;
    // The height of 1 << 24 is only a bound that no text reaches, so the result tells how tall the
    // wrapped text is.
    QRect bounds = metrics.boundingRect(QRect(0, 0, width, 1 << 24), piece.flags, text);
    // Bounds wider than asked mean that a single word did not fit, so the text is measured again
    // with breaks inside words. The flags stay in the piece, and painting then breaks the lines
    // where measuring did.
    if (bounds.width() > width) {
        piece.flags = (piece.flags & ~Qt::TextWordWrap) | Qt::TextWrapAnywhere;
        bounds = metrics.boundingRect(QRect(0, 0, width, 1 << 24), piece.flags, text);
    }
    piece.rect = QRect(left, top, width, bounds.height());
    return piece;
}

// A number at the row's end, in tabular figures.
Piece trailing(Measures &measures, Measures::Slot slot, const QString &text, bool muted, int right,
               int top)
{
    const int width = measures.tabularWidth(slot, text);
    // The right edge is exclusive: a number 30 wide in a row of 100 starts at 70 and covers the
    // pixels 70 to 99.
    return {Piece::Look::tabular,
            QRect(right - width, top, width, measures.metrics[slot].height()),
            text,
            measures.fonts[slot],
            muted,
            Qt::AlignRight | Qt::AlignTop};
}

// Pieces placed one after another, going on in the next line where one does not fit.
struct Flow
{
    // The top is that of the current line and moves down with each line break; x below is where
    // the next piece would start, counted from left.
    int left, width, top;
    int x = 0, lineHeight = 0;
    QList<Piece> placed;

    void add(Piece piece, int pieceWidth, int pieceHeight)
    {
        // Capped, so that a piece wider than the flow still fits on a line alone.
        pieceWidth = std::min(pieceWidth, width);
        // The first piece of a line never breaks, which would leave an empty line above it. In a
        // width of 200, a piece of 120 sets x to 128; a piece of 90 would end at 218, so it goes
        // to the next line.
        if (x > 0 && x + pieceWidth > width) {
            top += lineHeight + lineGap / 2;
            x = 0;
            lineHeight = 0;
        }
        piece.rect = QRect(left + x, top, pieceWidth, pieceHeight);
        placed.append(piece);
        x += pieceWidth + gap;
        lineHeight = std::max(lineHeight, pieceHeight);
    }
    // With nothing placed the flow takes no height, and its bottom is where it started.
    int bottom() const { return placed.isEmpty() ? top : top + lineHeight; }
};

// Adds a muted small text to the flow. The rect is left empty here because Flow::add() sets it.
void addText(Measures &measures, Flow &flow, const QString &text)
{
    const Measures::Slot slot = Measures::small;
    const int width = measures.advance(slot, text);
    if (width <= flow.width) {
        flow.add(
            {Piece::Look::text, {}, text, measures.fonts[slot], true, Qt::AlignLeft | Qt::AlignTop},
            width, measures.metrics[slot].height());
        return;
    }
    // Too long for a line of its own: it wraps on a line of its own.
    Piece piece = wrapped(measures, slot, text, true, 0, 0, flow.width);
    // The full width forces a line break if anything already stands on this line, and sends the
    // next piece to a new line as well. Of the wrapped rect only the height counts; its position
    // is replaced.
    flow.add(piece, flow.width, piece.rect.height());
}

} // namespace

// The formats are looked up through m_l10n, not the parameter, which has been moved from by then.
// This relies on m_l10n being declared before m_formats.
BazisRowsView::BazisRowsView(std::shared_ptr<const BazisProduct> product, Kind kind,
                             std::shared_ptr<const AppLocalizations> l10n, QWidget *parent)
    : QWidget(parent)
    , m_product(std::move(product))
    , m_kind(kind)
    , m_l10n(std::move(l10n))
    , m_formats(lookupDisplayFormats(m_l10n->localeName()))
{
    setObjectName(QStringLiteral("bazisRows"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Defined here because the unique_ptr to Measures needs the complete type to delete it, and the
// header only declares it.
BazisRowsView::~BazisRowsView() = default;

void BazisRowsView::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // The tops belong to the rows of the old list and may even differ in number from the new rows.
    // The measures stay, since the fonts are the same for all three lists.
    m_topsByWidth.clear();
    updateGeometry();
    update();
}

int BazisRowsView::rowCount() const
{
    switch (m_kind) {
    case Kind::parts:
        return int(m_product->parts.size());
    case Kind::materials:
        return int(m_product->materials.size());
    case Kind::operations:
        return int(m_product->operations.size());
    }
    return 0;
}

// Lays out one row for a width, with positions counted from the row's own top. The height set
// includes the padding above and below but not the divider. The row must be below rowCount(), and
// height must not be null.
QList<BazisRowsView::Piece> BazisRowsView::pieces(int row, int width, int *height) const
{
    Measures &measures = this->measures();
    QList<Piece> placed;
    int top = rowPadding;
    if (m_kind == Kind::parts) {
        const BazisPart &part = m_product->parts.at(row);
        int nameWidth = width;
        // The quantity is measured first because the name gets what it leaves: with a row of 300
        // and a quantity of 40, the name wraps at 252.
        if (part.qty) {
            const Piece qty =
                trailing(measures, Measures::quantity,
                         bazis::quantityText(*part.qty, *m_formats) + QStringLiteral(" шт."), false,
                         width, top);
            placed.append(qty);
            nameWidth = width - qty.rect.width() - gap;
        }
        const Piece title = wrapped(measures, Measures::name, part.name, false, 0, top, nameWidth);
        placed.append(title);
        // The first piece is the quantity if there is one and otherwise the title itself, so the
        // taller of the two counts in both cases.
        top += std::max(title.rect.height(), placed.first().rect.height()) + lineGap;
        Flow flow{0, width, top, 0, 0, {}};
        if (part.block) {
            const QSize chip = measures.chipSize(*part.block);
            flow.add(
                {Piece::Look::chip, {}, *part.block, measures.fonts[Measures::small], false, 0},
                std::min(chip.width(), width), chip.height());
        }
        if (part.code)
            addText(measures, flow, *part.code);
        addText(measures, flow,
                bazis::dimensionsText(part.length, part.width, part.thickness, *m_formats));
        for (Piece &piece : flow.placed)
            if (piece.text.endsWith(QStringLiteral(" мм")))
                piece.look = Piece::Look::tabular;
        placed.append(flow.placed);
        top = flow.bottom();
        if (!part.edges.isEmpty()) {
            top += lineGap;
            const Piece edges = wrapped(
                measures, Measures::small,
                m_l10n->bazisPartEdges(part.edges.join(QStringLiteral(", "))), true, 0, top, width);
            placed.append(edges);
            top += edges.rect.height();
        }
    } else if (m_kind == Kind::materials) {
        const BazisMaterial &material = m_product->materials.at(row);
        // A missing unit would leave a space after the number, which trimmed() takes off. Without
        // a quantity the dash stands alone, and a unit is not shown.
        const QString amount = material.qty ? (bazis::quantityText(*material.qty, *m_formats) +
                                               QLatin1Char(' ') + material.unit.value_or(QString()))
                                                  .trimmed()
                                            : QStringLiteral("—");
        const Piece end = trailing(measures, Measures::amount, amount, false, width, top);
        placed.append(end);
        // The name and the details share this column, so neither runs under the amount; in a parts
        // row the lines below the name use the full width.
        const int left = width - end.rect.width() - gap;
        const Piece title = wrapped(measures, Measures::name, material.name, false, 0, top, left);
        placed.append(title);
        int bottom = top + title.rect.height();
        QStringList details;
        for (const std::optional<QString> &detail : {material.syncId, material.owner})
            if (detail)
                details.append(*detail);
        if (!details.isEmpty()) {
            Flow flow{0, left, bottom + lineGap / 2, 0, 0, {}};
            for (const QString &detail : details)
                addText(measures, flow, detail);
            placed.append(flow.placed);
            bottom = flow.bottom();
        }
        // The amount may be taller than the column beside it, so the lower of the two bottoms ends
        // the row.
        top = std::max(bottom, top + end.rect.height());
    } else {
        const BazisOperation &operation = m_product->operations.at(row);
        int nameWidth = width;
        // Stays zero without minutes, so the name alone sets the height.
        int endHeight = 0;
        if (operation.minutes) {
            const Piece end = trailing(
                measures, Measures::minutes,
                m_l10n->bazisOperationMinutes(bazis::quantityText(*operation.minutes, *m_formats)),
                true, width, top);
            placed.append(end);
            nameWidth = width - end.rect.width() - gap;
            endHeight = end.rect.height();
        }
        const Piece title =
            wrapped(measures, Measures::name, operation.name, false, 0, top, nameWidth);
        placed.append(title);
        top += std::max(title.rect.height(), endHeight);
    }
    *height = top + rowPadding;
    return placed;
}

// The texts come in layout order, so a part's quantity stands before its name. The lower bound of
// 200 gives a widget that has no size yet a usable width; the texts themselves do not depend on
// it.
QStringList BazisRowsView::rowTexts(int row) const
{
    int height = 0;
    QStringList texts;
    for (const Piece &piece : pieces(row, std::max(width(), 200), &height))
        texts.append(piece.text);
    return texts;
}

// Built on first use and again after changeEvent() has dropped it, which is how new theme fonts
// are picked up.
BazisRowsView::Measures &BazisRowsView::measures() const
{
    if (!m_measures)
        m_measures = std::make_unique<Measures>();
    return *m_measures;
}

// Two rows of 40 and 60 give 0, 41 and 101: each row is followed by one pixel for the divider,
// except the last.
QList<int> BazisRowsView::topsFor(int width) const
{
    // Noted even when the tops are cached, so that sizeHint() follows the width asked for last.
    m_lastWidth = width;
    if (const auto found = m_topsByWidth.find(width); found != m_topsByWidth.end())
        return found->second;
    const int rows = rowCount();
    QList<int> tops(rows + 1);
    int top = 0;
    for (int row = 0; row < rows; ++row) {
        tops[row] = top;
        int height = 0;
        pieces(row, width, &height);
        top += height + 1; // the divider below
    }
    // Takes off the divider counted after the last row. An empty list has this single entry, which
    // leaves room for its message.
    tops[rows] = rows ? top - 1 : emptyHeight;
    if (m_topsByWidth.size() >= keptWidths)
        m_topsByWidth.clear();
    m_topsByWidth.emplace(width, tops);
    return tops;
}

int BazisRowsView::heightForWidth(int width) const
{
    // There is a last entry even without rows.
    return topsFor(width).last();
}

QSize BazisRowsView::sizeHint() const
{
    // Until a layout has asked for a width, 400 stands in for it.
    const int width = m_lastWidth > 0 ? m_lastWidth : 400;
    return QSize(width, heightForWidth(width));
}

QSize BazisRowsView::minimumSizeHint() const
{
    return QSize(120, 0);
}

void BazisRowsView::changeEvent(QEvent *event)
{
    // Fonts follow the theme's text scale: measure again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The measures hold the old fonts and the tops were computed from them, so both must go
        // before the layout asks for heights again.
        m_measures.reset();
        m_topsByWidth.clear();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void BazisRowsView::paintEvent(QPaintEvent *event)
{
    const ColorScheme &colors = ThemeHost::current().colors();
    QPainter painter(this);
    const QList<int> tops = topsFor(width());
    const int rows = rowCount();
    if (rows == 0) {
        painter.setFont(fontOf(TextRole::bodySmall));
        painter.setPen(colors.onSurfaceVariant);
        const QString empty = m_kind == Kind::parts       ? m_l10n->bazisNoParts()
                              : m_kind == Kind::materials ? m_l10n->bazisNoMaterials()
                                                          : m_l10n->bazisNoOperations();
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, empty);
        return;
    }
    // Only the rows the exposed area meets.
    const QRect exposed = event->rect();
    // Finds the first row that starts below the exposed top; the row before it is the first to
    // paint. With tops 0, 41 and 101 and an exposed top of 50, the search ends at index 2 and
    // painting starts at row 1. The last entry is left out because it is a bottom, not a row.
    const auto first = std::upper_bound(tops.begin(), tops.end() - 1, exposed.top());
    for (int row = std::max(0, int(first - tops.begin()) - 1);
         row < rows && tops[row] <= exposed.bottom(); ++row) {
        const int top = tops[row];
        // The divider lies in the pixel that topsFor() left above this row, so the first row has
        // none.
        if (row > 0)
            painter.fillRect(QRect(0, top - 1, width(), 1), colors.outlineVariant);
        int height = 0;
        for (const Piece &piece : pieces(row, width(), &height)) {
            const QRect at = piece.rect.translated(0, top);
            painter.setPen(piece.muted ? colors.onSurfaceVariant : colors.onSurface);
            painter.setFont(piece.font);
            switch (piece.look) {
            case Piece::Look::chip:
                // Keeps whatever the chip changes on the painter away from the pieces after it.
                painter.save();
                StatusChip::paint(painter, QRectF(at), piece.text, StatusIntent::neutral, true);
                painter.restore();
                break;
            case Piece::Look::tabular: {
                const TabularText tabular(piece.font);
                // The figures are drawn from a baseline, so the ascent is added to the top of the
                // rect.
                tabular.draw(painter, QPointF(at.left(), at.top() + tabular.metrics().ascent()),
                             piece.text);
                break;
            }
            case Piece::Look::text:
                painter.drawText(at, piece.flags, piece.text);
                break;
            }
        }
    }
}

} // namespace tavrik
