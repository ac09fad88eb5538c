/*
 * Swaps the single view a block holds between progress, error and content. Before replacing a
 * view, each show method asks whether a running write holds the redraw; if so, the old view stays
 * and the scope renders again later. Otherwise the method records the kind of the new view and
 * passes it to display, which retires the old one.
 */
#include "features/orders/presentation/order_block.h"

#include "core/design/controls/app_busy_indicator.h"
#include "core/design/detail/record_view.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/error_view.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

// Draws nothing: render is pure virtual here, so the derived constructor has to start the first
// render.
OrderBlock::OrderBlock(Container &container, Reload reload, int progressRoom, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_reload(reload)
    , m_progressRoom(progressRoom)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void OrderBlock::showProgress()
{
    if (m_shown && !m_content && !m_error)
        return; // the progress indicator is already there
    if (holdsRedraw())
        return;
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, m_progressRoom, 0, m_progressRoom);
    layout->addWidget(new AppBusyIndicator(32), 0, Qt::AlignCenter);
    // With both pointers null, a shown view can only be the progress indicator; the test at the
    // top relies on this.
    m_content = nullptr;
    m_error = nullptr;
    display(holder);
}

void OrderBlock::showError(const AppLocalizations &l10n, std::exception_ptr error,
                           std::function<void()> retry)
{
    if (holdsRedraw())
        return;
    QScrollArea *view =
        RecordView::fitInBlock(new ErrorView(l10n, std::move(error), std::move(retry)));
    m_content = nullptr;
    m_error = view;
    display(view);
}

void OrderBlock::showContent(QWidget *content)
{
    // Content that updated itself in place replaces nothing, so it passes even during a write.
    if (content != m_shown && holdsRedraw()) {
        if (!content->parent())
            delete content; // made for this drawing only
        return;
    }
    m_error = nullptr;
    m_content = content;
    if (content != m_shown)
        display(content);
}

bool OrderBlock::holdsRedraw()
{
    // What is shown stays while a write started in it runs; the block is drawn once it ended.
    return WriteRun::holdsRedraw(m_shown, this, [this] { m_scope->render(); });
}

void OrderBlock::setShownName(const QString &name)
{
    m_shownName = name;
    if (m_shown)
        m_shown->setObjectName(name);
}

void OrderBlock::display(QWidget *view)
{
    if (!m_shownName.isEmpty())
        view->setObjectName(m_shownName);
    // The old view leaves the layout at once but is deleted later, as this may run inside one of
    // its own signals, such as a retry click.
    if (m_shown && m_shown != view) {
        m_layout->removeWidget(m_shown);
        m_shown->hide();
        m_shown->setParent(nullptr);
        m_shown->deleteLater();
    }
    m_shown = view;
    m_layout->addWidget(view);
    view->show();
}

} // namespace tavrik
