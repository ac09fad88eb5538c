#include "core/design/screen/watched_block.h"

#include "core/design/layout/focus_place.h"
#include "core/design/layout/retire_widget.h"

#include "core/design/controls/app_busy_indicator.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/error_view.h"
#include "core/state/watch_scope.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// The width a block's state view is measured at: the body's readable width less its margins.
constexpr int blockTextWidth = 560;

} // namespace

QScrollArea *fitInBlock(QScrollArea *view)
{
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget *content = view->widget();
    const int height = content->hasHeightForWidth() ? content->heightForWidth(blockTextWidth)
                                                    : content->sizeHint().height();
    view->setFixedHeight(std::max(height, content->minimumSizeHint().height()));
    return view;
}

WatchedBlock::WatchedBlock(Container &container, Reload reload, int progressRoom, QWidget *parent)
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

void WatchedBlock::showProgress()
{
    if (m_shown && !m_content && !m_error)
        return; // the progress indicator is already there
    if (holdsRedraw())
        return;
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, m_progressRoom, 0, m_progressRoom);
    layout->addWidget(new AppBusyIndicator(32), 0, Qt::AlignCenter);
    m_content = nullptr;
    m_error = nullptr;
    display(holder);
}

void WatchedBlock::showError(const AppLocalizations &l10n, std::exception_ptr error,
                             std::function<void()> retry)
{
    if (holdsRedraw())
        return;
    QScrollArea *view = fitInBlock(new ErrorView(l10n, std::move(error), std::move(retry)));
    m_content = nullptr;
    m_error = view;
    display(view);
}

void WatchedBlock::showContent(QWidget *content)
{
    if (content != m_shown && holdsRedraw()) {
        if (!content->parent())
            delete content; // made for this drawing only
        m_contentIsLatest = false;
        return;
    }
    m_error = nullptr;
    m_content = content;
    m_contentIsLatest = true;
    if (content != m_shown)
        display(content);
}

bool WatchedBlock::holdsRedraw()
{
    // What is shown stays while a write started in it runs; the block is drawn once it ended.
    return WriteRun::holdsRedraw(m_shown, this, [this] { m_scope->render(); });
}

void WatchedBlock::setShownName(const QString &name)
{
    m_shownName = name;
    if (m_shown)
        m_shown->setObjectName(name);
}

void WatchedBlock::display(QWidget *view)
{
    if (!m_shownName.isEmpty())
        view->setObjectName(m_shownName);
    if (m_shown && m_shown != view) {
        m_layout->removeWidget(m_shown);
        retireWidget(m_shown);
    }
    const bool drawnAnew = m_shown != view;
    m_shown = view;
    m_layout->addWidget(view);
    view->show();
    // Its controls joined the window's Tab order at its end: they take the block's place.
    if (drawnAnew)
        FocusPlace::placeInTabOrder(view);
}

} // namespace tavrik
