#include "core/design/screen/watched_block.h"

#include "core/state/watch_scope.h"

#include <QVBoxLayout>

namespace tavrik {

WatchedBlock::WatchedBlock(Container &container, Build build, QWidget *parent)
    : QWidget(parent)
    , m_build(std::move(build))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_scope->render();
}

void WatchedBlock::render()
{
    QWidget *fresh = m_build(*m_scope);
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = fresh;
    layout()->addWidget(fresh);
}

} // namespace tavrik
