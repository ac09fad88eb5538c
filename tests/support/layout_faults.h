#pragma once

#include "core/design/controls/text_block.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/screen/master_detail_frame.h"
#include "core/design/theme/color_math.h"
#include "support/manual_animation_clock.h"
#include "support/render_pictures.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

} // namespace detail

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

// The text blocks under `root` drawn barely lighter or darker than the window behind them in the
// theme installed now, as a colour fixed for the other theme would be. A message bar's text sits
// on the inverse surface, not on the window, and is not looked at.
inline QStringList faintTexts(const QWidget &root)
{
    QStringList faults;
    const QColor window = root.palette().color(QPalette::Window);
    const double windowLightness = color::toLch(window).lightness;
    const auto onInverseSurface = [&root](const QWidget *widget) {
        for (; widget && widget != &root; widget = widget->parentWidget())
            if (qobject_cast<const MessageBar *>(widget))
                return true;
        return false;
    };
    for (const TextBlock *block : root.findChildren<TextBlock *>()) {
        if (!block->isVisibleTo(&root) || block->text().isEmpty() || block->isConcealed() ||
            onInverseSurface(block))
            continue;
        const QColor ink = block->resolvedStyle().color;
        const QColor shown = color::over(window, QColor(ink.rgb()), ink.alphaF());
        const double apart = std::abs(color::toLch(shown).lightness - windowLightness);
        if (apart < 25)
            faults << QStringLiteral("faint text \"%1\": %2 on %3")
                          .arg(block->text(), shown.name(), window.name());
    }
    return faults;
}

// Everything above: empty when the shown screen fits the room it has.
inline QStringList layoutFaults(const QWidget &root, const QStringList &notLookedAt = {})
{
    // Measure what the user sees: a layout answers its request on a later turn (and may post one
    // for its parent), so a check made between a change and those turns would read old geometry.
    for (int round = 0; round < 8; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return cutTexts(root, notLookedAt) + clippedWidgets(root) + sidewaysScrolling(root) +
           faintTexts(root);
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
