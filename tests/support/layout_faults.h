#pragma once

#include "core/design/cards/kpi_tile.h"
#include "core/design/controls/focus_ring.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/screen/master_detail_frame.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/text_fit.h"
#include "support/manual_animation_clock.h"
#include "support/render_pictures.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRegion>
#include <QScrollBar>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTextDocument>
#include <QTextItem>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tavrik::test {

namespace detail {

inline QString nameOf(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char('#') + widget->objectName();
    return name;
}

inline QString rectText(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3×%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The scroll area whose viewport `parent` is, if it is one: the page inside may reach past the
// viewport along the way it scrolls, which is what scrolling is for.
inline const QAbstractScrollArea *scrollAreaOf(const QWidget *parent)
{
    const auto *area =
        qobject_cast<const QAbstractScrollArea *>(parent ? parent->parentWidget() : nullptr);
    return area && area->viewport() == parent ? area : nullptr;
}

// Whether the layouts of `parent` place `widget` (directly or in a nested layout); widgets laid
// over others by hand (overlays, floating buttons) are not.
inline bool placedByLayout(const QLayout *layout, const QWidget *widget)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget || placedByLayout(item->layout(), widget))
            return true;
    }
    return false;
}

// One thing a row painter drew: where it landed, the text (empty for a shape), whether a shape
// was filled (an outline covers nothing), for a text the clip it was drawn in, when any, and the
// pen it was drawn with (a text's colour, an outline's), the painter's opacity in its alpha.
struct PaintedPiece
{
    QRectF rect;
    QString text;
    bool filled = false;
    std::optional<QRectF> clip;
    QColor ink;
};

// A paint engine that draws nothing and notes where each text and shape would land: what a
// painter lays out is measured from what it paints, with no report of its own to keep in step.
class PieceRecordingEngine final : public QPaintEngine
{
public:
    PieceRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    std::vector<PaintedPiece> pieces;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
        if (state.state() & QPaintEngine::DirtyBrush)
            m_brush = state.brush();
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
        if (state.state() & QPaintEngine::DirtyOpacity)
            m_opacity = state.opacity();
    }
    void drawPath(const QPainterPath &path) override { addShape(path.boundingRect(), true); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        addShape(QPolygonF(QList<QPointF>(points, points + count)).boundingRect(),
                 mode != QPaintEngine::PolylineMode);
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            addShape(QRectF(lines[i].p1(), lines[i].p2()).normalized(), false);
    }
    // Pictures (the resting shadow, photos) are not looked at.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QRectF logical(p.x(), p.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
        PaintedPiece piece{m_transform.mapRect(logical), item.text(), false, std::nullopt, ink()};
        if (painter() && painter()->hasClipping())
            piece.clip = painter()->combinedTransform().mapRect(painter()->clipBoundingRect());
        // An icon of the icon font is drawn into its box: the box is what it covers, not the
        // font's line, which reaches past it.
        if (piece.clip && isIcon(piece.text)) {
            piece.rect = piece.rect.intersected(*piece.clip);
            piece.clip.reset();
        }
        pieces.push_back(piece);
    }

    static bool isIcon(const QString &text)
    {
        if (text.isEmpty())
            return false;
        // Icon fonts put their glyphs at private (or unassigned) code points.
        for (const char32_t c : text.toUcs4()) {
            const QChar::Category category = QChar::category(c);
            if (category != QChar::Other_PrivateUse && category != QChar::Other_NotAssigned &&
                category != QChar::Other_Format && category != QChar::Other_Control)
                return false;
        }
        return true;
    }

private:
    void addShape(const QRectF &rect, bool closed)
    {
        const bool filled = closed && m_brush.style() != Qt::NoBrush && m_brush.color().alpha() > 0;
        pieces.push_back({m_transform.mapRect(rect), {}, filled, std::nullopt, ink()});
    }
    QColor ink() const
    {
        QColor color = m_pen.color();
        color.setAlphaF(color.alphaF() * m_opacity);
        return color;
    }

    QTransform m_transform;
    QBrush m_brush;
    QPen m_pen;
    double m_opacity = 1.0;
};

// The device a row is "painted" on to record it, with the screen's metrics of `like`.
class PieceRecordingDevice final : public QPaintDevice
{
public:
    explicit PieceRecordingDevice(const QWidget &like)
        : m_like(like)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    std::vector<PaintedPiece> &pieces() { return m_engine.pieces; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_like.width();
        case PdmHeight:
            return m_like.height();
        case PdmWidthMM:
            return m_like.widthMM();
        case PdmHeightMM:
            return m_like.heightMM();
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
            return m_like.logicalDpiX();
        case PdmDpiY:
            return m_like.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_like.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_like.physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget &m_like;
    mutable PieceRecordingEngine m_engine;
};

inline QString rectText(const QRectF &rect)
{
    return rectText(rect.toAlignedRect());
}

inline QString pieceName(const PaintedPiece &piece)
{
    return piece.text.isEmpty() ? QStringLiteral("a shape") : QLatin1Char('"') + piece.text + '"';
}

// How far two rectangles overlap, less a pixel each way for antialiased edges and glyphs that
// reach a little past their line.
inline bool overlapsClearly(const QRectF &a, const QRectF &b)
{
    const QRectF both = a.intersected(b);
    return both.width() > 1.0 && both.height() > 1.0;
}

inline bool holds(const QRectF &outer, const QRectF &inner)
{
    return outer.adjusted(-1, -1, 1, 1).contains(inner);
}

// The faults of one painted row drawn into `box`: a piece outside the card, a text cut by the
// clip it was drawn in, two texts over each other, a shape drawn over an earlier text or over
// part of an earlier shape, a text over part of a shape (a label sticking out of its chip).
// Shapes as large as the card are the card itself (fill, state layer, border).
inline QStringList rowFaults(const std::vector<PaintedPiece> &pieces, const QRectF &box,
                             const QString &where)
{
    QStringList faults;
    const auto isCard = [&box](const PaintedPiece &piece) {
        return piece.text.isEmpty() &&
               piece.rect.adjusted(-1, -1, 1, 1).contains(box.adjusted(2, 2, -2, -2));
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PaintedPiece &piece = pieces[i];
        if (piece.rect.isEmpty() || isCard(piece))
            continue;
        if (!holds(box, piece.rect))
            faults << QStringLiteral("%1: %2 at %3 outside the card %4")
                          .arg(where, pieceName(piece), rectText(piece.rect), rectText(box));
        if (piece.clip && !holds(*piece.clip, piece.rect))
            faults << QStringLiteral("%1: %2 at %3 cut by its clip %4")
                          .arg(where, pieceName(piece), rectText(piece.rect),
                               rectText(*piece.clip));
        for (std::size_t j = 0; j < i; ++j) {
            const PaintedPiece &earlier = pieces[j];
            if (earlier.rect.isEmpty() || isCard(earlier) ||
                !overlapsClearly(piece.rect, earlier.rect))
                continue;
            const bool pieceIsText = !piece.text.isEmpty();
            const bool earlierIsText = !earlier.text.isEmpty();
            bool fault = false;
            if (pieceIsText && earlierIsText)
                fault = true; // two texts over each other
            else if (!pieceIsText && earlierIsText)
                fault = piece.filled; // a shape covers a text drawn before it
            else if (pieceIsText)
                fault = earlier.filled && !holds(earlier.rect, piece.rect);
            else
                fault = piece.filled && earlier.filled && !holds(earlier.rect, piece.rect) &&
                        !holds(piece.rect, earlier.rect);
            if (fault)
                faults << QStringLiteral("%1: %2 at %3 over %4 at %5")
                              .arg(where, pieceName(piece), rectText(piece.rect),
                                   pieceName(earlier), rectText(earlier.rect));
        }
    }
    return faults;
}

} // namespace detail

// The texts `widget` paints itself (not its children), one entry a drawn run, in the order drawn:
// for widgets that paint their text, to see it is drawn whole.
inline QStringList paintedTexts(QWidget &widget)
{
    detail::PieceRecordingDevice device(widget);
    widget.render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    QStringList texts;
    for (const detail::PaintedPiece &piece : device.pieces())
        if (!piece.text.isEmpty())
            texts << piece.text;
    return texts;
}

// What the list's painter draws for that row at rest, recorded (detail::PaintedPiece).
inline std::vector<detail::PaintedPiece> paintedRow(const PagedRowsView &view, int row)
{
    const QModelIndex index = view.model()->index(row, 0);
    detail::PieceRecordingDevice device(*view.viewport());
    {
        QPainter painter(&device);
        QStyleOptionViewItem option;
        option.rect = view.visualRect(index);
        option.state = QStyle::State_Enabled;
        option.font = view.font();
        view.itemDelegate()->paint(&painter, option, index);
    }
    return std::move(device.pieces());
}

// The texts the list's painter draws for that row, one entry a drawn run.
inline QStringList paintedRowTexts(const PagedRowsView &view, int row)
{
    QStringList texts;
    for (const detail::PaintedPiece &piece : paintedRow(view, row))
        if (!piece.text.isEmpty())
            texts << piece.text;
    return texts;
}

// The pieces of each painted row a list shows now, as its painter draws them at rest, that leave
// the row's card, are cut by their clip, or lie over each other (detail::rowFaults).
inline QStringList paintedRowFaults(const QWidget &root)
{
    QStringList faults;
    for (PagedRowsView *view : root.findChildren<PagedRowsView *>()) {
        if (!view->isVisibleTo(&root) || !view->model() || !view->itemDelegate())
            continue;
        const QRect shown = view->viewport()->rect();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            const QRect item = view->visualRect(index);
            if (!item.intersects(shown) || index.data(PagedListModel::footerRole).toBool())
                continue;
            faults << detail::rowFaults(
                paintedRow(*view, row), QRectF(view->boxOf(item)),
                QStringLiteral("row %1 of %2").arg(row).arg(detail::nameOf(view)));
        }
    }
    return faults;
}

// The buttons under `root` whose text does not fit them: narrower than the least they say they
// can be (a push button: its text, icon and padding), so the text is cut or elided.
inline QStringList cutButtons(const QWidget &root, const QStringList &notLookedAt = {})
{
    QStringList faults;
    for (const QAbstractButton *button : root.findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(&root) || button->text().isEmpty() ||
            notLookedAt.contains(button->text()))
            continue;
        if (const auto *tool = qobject_cast<const QToolButton *>(button);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        // The least the button says it can be (a push button: its text, icon and padding).
        const QSize least = button->minimumSizeHint();
        const int needed = least.isValid() ? least.width() : button->sizeHint().width();
        if (needed > button->width())
            faults << QStringLiteral("cut button \"%1\": needs %2 px, has %3")
                          .arg(plainText::shownText(button->text()))
                          .arg(needed)
                          .arg(button->width());
    }
    return faults;
}

// The drop-downs under `root` whose chosen text is wider than their field, with no tool tip that
// reads it whole.
inline QStringList cutDropDowns(const QWidget &root)
{
    QStringList faults;
    for (const QComboBox *box : root.findChildren<QComboBox *>()) {
        if (!box->isVisibleTo(&root) || box->isEditable() || box->currentText().isEmpty() ||
            box->toolTip() == box->currentText())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.currentText = box->currentText();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        const int needed = box->fontMetrics().horizontalAdvance(box->currentText());
        if (needed > field.width())
            faults << QStringLiteral("cut drop-down \"%1\": needs %2 px, has %3")
                          .arg(box->currentText())
                          .arg(needed)
                          .arg(field.width());
    }
    return faults;
}

// Sibling widgets under `root` that their layouts place over each other.
inline QStringList overlappingSiblings(const QWidget &root)
{
    QStringList faults;
    QList<const QWidget *> parents{&root};
    for (const QWidget *widget : root.findChildren<QWidget *>())
        parents.append(widget);
    for (const QWidget *parent : parents) {
        if (!parent->isVisibleTo(&root) && parent != &root)
            continue;
        QList<const QWidget *> placed;
        for (const QObject *child : parent->children()) {
            const auto *widget = qobject_cast<const QWidget *>(child);
            if (widget && !widget->isWindow() && widget->isVisibleTo(&root) &&
                !widget->size().isEmpty() && detail::placedByLayout(parent->layout(), widget))
                placed.append(widget);
        }
        for (int i = 0; i < placed.size(); ++i)
            for (int j = 0; j < i; ++j)
                if (placed[i]->geometry().intersects(placed[j]->geometry()))
                    faults << QStringLiteral("%1 at %2 over %3 at %4")
                                  .arg(detail::nameOf(placed[i]),
                                       detail::rectText(placed[i]->geometry()),
                                       detail::nameOf(placed[j]),
                                       detail::rectText(placed[j]->geometry()));
    }
    return faults;
}

// The one-line fields under `root` without the keyboard whose text is scrolled away from its
// start: a long text set into a field shows its end, the reader sees "…цех №3" for "г. Алматы…".
inline QStringList scrolledFields(const QWidget &root)
{
    QStringList faults;
    for (const QLineEdit *edit : root.findChildren<QLineEdit *>()) {
        if (!edit->isVisibleTo(&root) || edit->hasFocus() || edit->text().isEmpty())
            continue;
        const QString shown = edit->displayText();
        const int room = edit->contentsRect().width() - edit->textMargins().left() -
                         edit->textMargins().right() - 4;
        const int beforeCursor =
            edit->fontMetrics().horizontalAdvance(shown.left(edit->cursorPosition()));
        if (beforeCursor > room)
            faults << QStringLiteral("field \"%1\" shown from its end: %2 px before the cursor, %3 "
                                     "px of room")
                          .arg(edit->text())
                          .arg(beforeCursor)
                          .arg(room);
    }
    return faults;
}

// The multi-line fields under `root` too short to show one line of their text: the theme's
// padding and border take the rest.
inline QStringList shortTextAreas(const QWidget &root)
{
    QStringList faults;
    for (const QPlainTextEdit *area : root.findChildren<QPlainTextEdit *>()) {
        if (!area->isVisibleTo(&root))
            continue;
        const int needed =
            area->fontMetrics().lineSpacing() + int(2 * area->document()->documentMargin());
        if (area->viewport()->height() < needed)
            faults << QStringLiteral("%1 shows %2 px of text, one line needs %3")
                          .arg(detail::nameOf(area))
                          .arg(area->viewport()->height())
                          .arg(needed);
    }
    return faults;
}

// The key-figure tiles under `root` that do not paint their label whole (wrapped, never cut), or
// whose label, icon or figure reaches outside the tile or over one another.
inline QStringList cutKeyFigures(const QWidget &root)
{
    QStringList faults;
    for (KpiTile *tile : root.findChildren<KpiTile *>()) {
        if (!tile->isVisibleTo(&root) || !tile->child())
            continue;
        QWidget &body = *tile->child();
        const QString where = QStringLiteral("key figure %1").arg(detail::nameOf(tile));
        if (body.height() < body.heightForWidth(body.width()))
            faults << QStringLiteral("%1: %2 px high, needs %3")
                          .arg(where)
                          .arg(body.height())
                          .arg(body.heightForWidth(body.width()));
        detail::PieceRecordingDevice device(body);
        body.render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        QString painted;
        for (const detail::PaintedPiece &piece : device.pieces())
            painted += piece.text;
        if (!painted.remove(QLatin1Char(' ')).contains(tile->label().remove(QLatin1Char(' '))))
            faults << QStringLiteral("%1: label \"%2\" not painted whole: \"%3\"")
                          .arg(where, tile->label(), painted);
        faults << detail::rowFaults(device.pieces(), QRectF(body.rect()), where);
    }
    return faults;
}

// The texts under `root` a reader cannot read whole, one line each: a text block cut with an
// ellipsis or with lines below its height, a one-line plain label narrower than its text.
// Text drawn by painters (list rows, chips) cuts itself on purpose and is not looked at, nor are
// the texts in `notLookedAt` (say a name a test made longer than any card, to see it cut).
inline QStringList cutTexts(const QWidget &root, const QStringList &notLookedAt = {})
{
    QStringList faults;
    for (TextBlock *block : root.findChildren<TextBlock *>()) {
        if (!block->isVisibleTo(&root) || block->text().isEmpty() || block->isConcealed() ||
            notLookedAt.contains(block->text()))
            continue;
        block->grab(); // lays the text out at the width it has, as painting it does
        const int needed = block->heightForWidth(block->width());
        if (block->isElided() || block->height() < needed)
            faults << QStringLiteral("cut text \"%1\": %2 wide, %3 of %4 px high")
                          .arg(block->text())
                          .arg(block->width())
                          .arg(block->height())
                          .arg(needed);
    }
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        const QString text = label->text();
        if (!label->isVisibleTo(&root) || text.isEmpty() || label->wordWrap() ||
            notLookedAt.contains(text))
            continue;
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            continue;
        int needed = 0;
        for (const QString &line : text.split(QLatin1Char('\n')))
            needed = std::max(needed, label->fontMetrics().horizontalAdvance(line));
        const int room =
            label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
        if (needed > room)
            faults << QStringLiteral("cut label \"%1\": needs %2 px, has %3")
                          .arg(text)
                          .arg(needed)
                          .arg(room);
    }
    return faults;
}

// The texts under `root` that wrap inside a word: a text block or a wrapping label narrower than
// its widest word ("Сле / дую / щи / й / шаг" in a squeezed column), `notLookedAt` as for cutTexts.
inline QStringList brokenWords(const QWidget &root, const QStringList &notLookedAt = {})
{
    QStringList faults;
    const auto fault = [&faults](const QString &text, int width, double needed) {
        if (needed > width)
            faults << QStringLiteral("word broken in \"%1\": %2 wide, its widest word needs %3")
                          .arg(text)
                          .arg(width)
                          .arg(std::ceil(needed));
    };
    for (const TextBlock *block : root.findChildren<TextBlock *>())
        if (block->isVisibleTo(&root) && !block->text().isEmpty() && !block->isConcealed() &&
            !notLookedAt.contains(block->text()))
            fault(block->text(), block->width(), block->longestWordWidth());
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        const QString text = label->text();
        if (!label->isVisibleTo(&root) || text.isEmpty() || !label->wordWrap() ||
            notLookedAt.contains(text) || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            continue;
        const int room =
            label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
        fault(text, room, widestUnbreakablePiece(text, QFontMetricsF(label->font())));
    }
    return faults;
}

// The widgets under `root` that reach outside their parent, whose edge cuts them off.
inline QStringList clippedWidgets(const QWidget &root)
{
    QStringList faults;
    for (const QWidget *widget : root.findChildren<QWidget *>()) {
        if (widget->isWindow() || !widget->isVisibleTo(&root) || widget->size().isEmpty())
            continue;
        const QWidget *parent = widget->parentWidget();
        QRect room = parent->rect();
        QRect geometry = widget->geometry();
        if (const QAbstractScrollArea *area = detail::scrollAreaOf(parent)) {
            if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
                geometry.setTop(room.top());
                geometry.setBottom(room.bottom());
            }
            if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
                geometry.setLeft(room.left());
                geometry.setRight(room.right());
            }
        }
        if (!room.contains(geometry))
            faults << QStringLiteral("%1 at %2 outside its %3 of %4")
                          .arg(detail::nameOf(widget), detail::rectText(widget->geometry()),
                               detail::nameOf(parent), detail::rectText(room));
    }
    return faults;
}

// The scroll areas under `root` that scroll sideways: their page is wider than the window. A strip
// that only ever scrolls sideways (a row of chips) does so by design.
inline QStringList sidewaysScrolling(const QWidget &root)
{
    QStringList faults;
    for (const QAbstractScrollArea *area : root.findChildren<QAbstractScrollArea *>())
        if (area->isVisibleTo(&root) && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
            area->horizontalScrollBar()->isVisibleTo(&root) &&
            area->horizontalScrollBar()->maximum() > 0)
            faults << QStringLiteral("%1 scrolls sideways by %2 px")
                          .arg(detail::nameOf(area))
                          .arg(area->horizontalScrollBar()->maximum());
    return faults;
}

namespace detail {

// The colour most pixels of `image` have in `region`: behind a text, the surface it is drawn on
// (glyphs cover the lesser part of their box, and in many shades rather than one); around a
// focus ring, what it stands over. None when the region lies outside the picture.
inline std::optional<QColor> commonestColor(const QImage &image, const QRegion &region)
{
    QHash<QRgb, int> counts;
    QRgb commonest = 0;
    int most = 0;
    for (const QRect &rect : region.intersected(image.rect())) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (const int count = ++counts[pixel]; count > most) {
                    most = count;
                    commonest = pixel;
                }
            }
        }
    }
    if (most == 0)
        return std::nullopt;
    return QColor::fromRgb(commonest);
}

// Whether the window shows `widget` at `point` (window coordinates): no scrim, panel or other
// page lies over it there, and no scroll view cuts it off.
inline bool shownAt(const QWidget &widget, const QPoint &point)
{
    const QWidget *window = widget.window();
    if (!window->isVisible())
        return true; // a window not shown has nothing over anything yet
    if (!widget.visibleRegion().contains(widget.mapFrom(window, point)))
        return false;
    // What takes the pointer there: the widget, a child of it, or (a widget the pointer passes
    // through) the parent it lies in.
    const QWidget *top = window->childAt(point);
    if (!top)
        return &widget == window;
    return top == &widget || widget.isAncestorOf(top) || top->isAncestorOf(&widget);
}

// How a colour drawn over a surface reads on it: a fault when the two lie too close in
// lightness, as a colour fixed for the other theme, or the theme's own on a surface that is not
// the theme's, would.
inline std::optional<QString> faintOn(const QColor &ink, const QColor &surface)
{
    const QColor shown = color::over(surface, QColor(ink.rgb()), ink.alphaF());
    const double apart = std::abs(color::toLch(shown).lightness - color::toLch(surface).lightness);
    if (apart >= 25)
        return std::nullopt;
    return QStringLiteral("%1 on %2").arg(shown.name(), surface.name());
}

inline QRect inWindow(const QWidget &widget, const QRect &rect)
{
    return rect.translated(widget.mapTo(widget.window(), QPoint()));
}

} // namespace detail

// The texts under `root` drawn barely lighter or darker than the surface they are drawn on, as
// the window shows it: text blocks, and the labels of the buttons that can be pressed (a
// disabled one is faint on purpose); and the keyboard focus ring shown around a control under
// `root`, against the surface the control stands on. A text under a scrim or another panel is not
// looked at: the user does not read it there.
inline QStringList faintTexts(const QWidget &root)
{
    QStringList faults;
    QWidget &window = *root.window();
    std::optional<QImage> shown;
    const auto surfaceAt = [&](const QRegion &region) {
        if (!shown)
            shown = window.grab().toImage();
        const qreal ratio = shown->devicePixelRatio();
        return detail::commonestColor(
            *shown, ratio == 1 ? region : QTransform::fromScale(ratio, ratio).map(region));
    };
    const auto judge = [&](const QString &what, const QColor &ink, const QRegion &where) {
        if (const std::optional<QColor> surface = surfaceAt(where))
            if (const std::optional<QString> fault = detail::faintOn(ink, *surface))
                faults << what + QStringLiteral(": ") + *fault;
    };

    for (const TextBlock *block : root.findChildren<TextBlock *>()) {
        if (!block->isVisibleTo(&root) || block->text().isEmpty() || block->isConcealed())
            continue;
        const QRect box = detail::inWindow(*block, block->rect());
        if (detail::shownAt(*block, box.center()))
            judge(QStringLiteral("faint text \"%1\"").arg(block->text()),
                  block->resolvedStyle().color, box);
    }

    for (QAbstractButton *button : root.findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(&root) || !button->isEnabled() || button->text().isEmpty())
            continue;
        detail::PieceRecordingDevice device(*button);
        button->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        for (const detail::PaintedPiece &piece : device.pieces()) {
            if (piece.text.trimmed().isEmpty() || detail::PieceRecordingEngine::isIcon(piece.text))
                continue;
            const QRect box = detail::inWindow(*button, piece.rect.toAlignedRect())
                                  .intersected(detail::inWindow(*button, button->rect()));
            if (!box.isEmpty() && detail::shownAt(*button, box.center()))
                judge(QStringLiteral("faint button text \"%1\"").arg(piece.text), piece.ink, box);
        }
    }

    if (FocusRing *ring = FocusRing::shownIn(&window);
        ring && (ring->target() == &root || root.isAncestorOf(ring->target())) &&
        ring->geometry() == ring->ringRect()) {
        detail::PieceRecordingDevice device(*ring);
        ring->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        // The gap between the ring and its control, a pixel short of the ring's antialiased
        // edge: the surface the control stands on, which the ring goes around.
        const int out = FocusRing::width + FocusRing::gap;
        const QRect control = ring->ringRect().adjusted(out, out, -out, -out);
        const QRegion around = QRegion(control.adjusted(-1, -1, 1, 1)) - QRegion(control);
        for (const detail::PaintedPiece &piece : device.pieces())
            if (piece.text.isEmpty() && piece.ink.alpha() > 0)
                judge(QStringLiteral("faint focus ring around %1")
                          .arg(detail::nameOf(ring->target())),
                      piece.ink, around);
    }
    return faults;
}

// Everything above: empty when the shown screen fits the room it has. Measured: text blocks and
// plain labels cut or elided, texts wrapped inside a word, buttons and drop-downs narrower than
// their text, one-line fields shown from the end of their text, multi-line fields shorter than a
// line, widgets reaching outside their parent, siblings laid over each other, pages scrolling
// sideways, faint text, the painted rows of lists (pieces outside their card, cut or over each
// other) and key-figure tiles.
inline QStringList layoutFaults(const QWidget &root, const QStringList &notLookedAt = {})
{
    // Measure what the user sees: a layout answers its request on a later turn (and may post one
    // for its parent), so a check made between a change and those turns would read old geometry.
    for (int round = 0; round < 8; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return cutTexts(root, notLookedAt) + brokenWords(root, notLookedAt) +
           cutButtons(root, notLookedAt) + cutDropDowns(root) + scrolledFields(root) +
           shortTextAreas(root) + clippedWidgets(root) + overlappingSiblings(root) +
           sidewaysScrolling(root) + faintTexts(root) + paintedRowFaults(root) +
           cutKeyFigures(root);
}

// For EXPECT_TRUE: a failure names each fault, one a line.
inline ::testing::AssertionResult laidOutWell(const QWidget &root,
                                              const QStringList &notLookedAt = {})
{
    const QStringList faults = layoutFaults(root, notLookedAt);
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

// Once what moves has come to rest, the window and the dialog open over it have nothing cut,
// outside its parent, scrolling sideways or faint (`notLookedAt` as for cutTexts); kept as one
// picture called `name`, the dialog drawn over the window.
inline void expectLaidOut(QWidget &window, const QString &name, QWidget *dialog = nullptr,
                          const QStringList &notLookedAt = {})
{
    settleAnimations(window);
    EXPECT_TRUE(laidOutWell(window, notLookedAt)) << name.toStdString();
    if (dialog)
        EXPECT_TRUE(laidOutWell(*dialog, notLookedAt)) << name.toStdString();
    if (!keepingPictures())
        return;
    QImage image = window.grab().toImage();
    if (dialog) {
        QPainter painter(&image);
        painter.drawPixmap(0, 0, dialog->grab());
    }
    keepPicture(image, name);
}

// The window the frame is in shows its list and the detail side by side only when `wide`: the
// list to the left of the detail, the detail the wider. Otherwise one of them stands alone, wider
// than the list beside a detail: the list, or the detail in its place where the screen shows a
// selection so (`narrowShowsDetail`). For EXPECT_TRUE: a failure says what stands where.
inline ::testing::AssertionResult besideOnlyWhenWide(const MasterDetailFrame &frame,
                                                     const QWidget &list, bool wide,
                                                     bool narrowShowsDetail = false)
{
    // Geometry as the user sees it: the layouts have answered their requests.
    for (int round = 0; round < 8; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QWidget *pane = frame.detail();
    const bool listShown = list.isVisible();
    const bool paneShown = pane && pane->isVisible();
    const auto placed = [](const QWidget &widget) {
        return QRect(widget.mapTo(widget.window(), QPoint()), widget.size());
    };
    const auto where = [&] {
        return (QStringLiteral("list %1 at %2, detail %3 at %4")
                    .arg(listShown ? "shown" : "hidden", detail::rectText(placed(list)),
                         paneShown ? "shown" : "hidden",
                         pane ? detail::rectText(placed(*pane)) : QStringLiteral("none")))
            .toStdString();
    };
    if (frame.isWide() != wide)
        return ::testing::AssertionFailure()
               << "the frame is " << (frame.isWide() ? "wide" : "narrow") << ": " << where();
    if (wide) {
        const bool beside = listShown && paneShown && placed(list).right() < placed(*pane).left() &&
                            placed(*pane).width() > placed(list).width();
        if (!beside)
            return ::testing::AssertionFailure()
                   << "no wider detail to the right of the list: " << where();
        return ::testing::AssertionSuccess();
    }
    const QWidget *alone = narrowShowsDetail ? pane : &list;
    const QWidget *gone = narrowShowsDetail ? &list : pane;
    if (!alone || !alone->isVisible() || (gone && gone->isVisible()) ||
        alone->width() <= MasterDetailFrame::listWidth)
        return ::testing::AssertionFailure()
               << "not the " << (narrowShowsDetail ? "detail" : "list") << " alone: " << where();
    return ::testing::AssertionSuccess();
}

} // namespace tavrik::test
