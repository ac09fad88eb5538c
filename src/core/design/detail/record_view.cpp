/*
 * Shows one view at a time in a layout without margins, driven by a watch scope whose callback
 * runs the derived render(). Both display() and displayBody() swap through swapView(), and
 * displayBody() also notes the view in m_body, so keepsBody() can tell whether a body is on
 * screen. The derived constructor has to call start(), as render() is pure virtual while this base
 * is built.
 */
#include "core/design/detail/record_view.h"

#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/state/state.h"

#include <QAction>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

RecordView::RecordView(Container &container, ReplacedView replaced, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_layout(new QVBoxLayout(this))
    , m_replaced(replaced)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void RecordView::refreshOnF5(std::function<void()> refresh)
{
    auto *refreshAction = new QAction(this);
    refreshAction->setShortcut(QKeySequence::Refresh);
    refreshAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // With the view as context object the connection ends with it, so `refresh` is not called
    // afterwards.
    connect(refreshAction, &QAction::triggered, this, std::move(refresh));
    addAction(refreshAction);
}

void RecordView::start()
{
    m_scope->render();
}

void RecordView::display(QWidget *view)
{
    swapView(m_layout, m_current, view, m_replaced);
}

void RecordView::displayBody(QWidget *body)
{
    display(body);
    // A plain display() leaves m_body alone, so it then differs from m_current, or is null once
    // the old body is deleted, and keepsBody() answers false.
    m_body = body;
}

QWidget *RecordView::centredProgress(int room)
{
    // The widget has no parent yet; the caller takes it over by placing it in a layout or a view.
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, room, 0, room);
    layout->addWidget(new AppBusyIndicator(32), 0, Qt::AlignCenter);
    return holder;
}

QWidget *RecordView::column(int spacing)
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return widget;
}

QWidget *RecordView::iconLine(char32_t icon, const QString &text, const IconLineLook &look,
                              bool danger)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, look.bottomMargin);
    layout->setSpacing(8);
    const TextColor color = danger ? TextColor::error : TextColor::onSurfaceVariant;
    auto *glyph = new AppIcon(icon, look.iconSize);
    glyph->setColorRole(color);
    auto *label = new TextBlock(text, TextRole::bodyMedium);
    label->setColorRole(color);
    label->setObjectName(look.textName);
    // Top alignment keeps the icon beside the first line when the text runs over several.
    layout->addWidget(glyph, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return row;
}

} // namespace tavrik
