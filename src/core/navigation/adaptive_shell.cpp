#include "core/navigation/adaptive_shell.h"

#include "core/design/controls/hairline.h"
#include "core/design/theme/design_properties.h"
#include "core/navigation/app_sidebar.h"
#include "core/navigation/router.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

AdaptiveShell::AdaptiveShell(Container &container, Router &router, QWidget *branchPages,
                             ShellParts parts, QWidget *parent)
    : QWidget(parent)
    , m_router(router)
    , m_parts(std::move(parts))
    , m_sidebar(new AppSidebar(container, router,
                               [this] {
                                   if (!m_wide)
                                       closeDrawer();
                               }))
    , m_sidebarSlot(new QWidget(this))
    , m_divider(new Hairline(Qt::Vertical, Hairline::Tone::divider, this))
    , m_content(new QWidget(this))
    , m_scrim(new QWidget(this))
    , m_drawerPanel(new QWidget(this))
{
    setObjectName(QStringLiteral("adaptiveShell"));
    if (m_parts.history)
        m_sidebar->setHistory(m_parts.history(m_sidebar, [this] {
            if (!m_wide)
                closeDrawer();
        }));
    if (m_parts.onNewChat)
        connect(m_sidebar, &AppSidebar::newChatRequested, this, [this] { m_parts.onNewChat(); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebarSlot->setFixedWidth(AppSidebar::width);
    auto *slotLayout = new QVBoxLayout(m_sidebarSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    m_divider->setObjectName(QStringLiteral("divider"));
    row->addWidget(m_sidebarSlot);
    row->addWidget(m_divider);
    row->addWidget(m_content, 1);

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_parts.updateBanner)
        column->addWidget(m_parts.updateBanner(m_content));
    if (m_parts.outboxBanner)
        column->addWidget(m_parts.outboxBanner(m_content));
    branchPages->setParent(m_content);
    column->addWidget(branchPages, 1);

    // The drawer: a dimmed layer over the pages and a panel at the left.
    m_scrim->setObjectName(QStringLiteral("drawerScrim"));
    // Filled by Qt from its palette, in black a third opaque: what lies beneath shows through.
    QPalette scrim = m_scrim->palette();
    scrim.setColor(QPalette::Window, QColor(0, 0, 0, 82));
    m_scrim->setPalette(scrim);
    m_scrim->setAutoFillBackground(true);
    m_scrim->installEventFilter(this);
    m_scrim->hide();
    m_drawerPanel->setObjectName(QStringLiteral("drawerPanel"));
    m_drawerPanel->setAttribute(Qt::WA_StyledBackground);
    m_drawerPanel->setProperty(design::surface, QStringLiteral("navigation"));
    auto *panelLayout = new QVBoxLayout(m_drawerPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_drawerPanel->installEventFilter(this);
    m_drawerPanel->hide();

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && m_shown && m_parts.onResume)
                    m_parts.onResume();
            });
    m_wide = isWideSize(size());
    applyLayout();
    if (m_parts.onCreated)
        m_parts.onCreated(this);
}

void AdaptiveShell::applyLayout()
{
    QLayout *slotLayout = m_sidebarSlot->layout();
    QLayout *panelLayout = m_drawerPanel->layout();
    if (m_wide) {
        closeDrawer();
        panelLayout->removeWidget(m_sidebar);
        m_sidebar->setParent(m_sidebarSlot);
        slotLayout->addWidget(m_sidebar);
    } else {
        slotLayout->removeWidget(m_sidebar);
        m_sidebar->setParent(m_drawerPanel);
        panelLayout->addWidget(m_sidebar);
    }
    m_sidebar->show();
    m_sidebarSlot->setVisible(m_wide);
    m_divider->setVisible(m_wide);
    m_layoutApplied = true;
    placeDrawer();
}

void AdaptiveShell::placeDrawer()
{
    m_scrim->setGeometry(rect());
    m_drawerPanel->setGeometry(0, 0, int(width() * drawerWidthFactor), height());
}

void AdaptiveShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = isWideSize(size());
    if (wide != m_wide) {
        m_wide = wide;
        applyLayout();
        Q_EMIT layoutChanged(m_wide);
    }
    placeDrawer();
}

void AdaptiveShell::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // After the first frame, as the update offer must never come up in the middle of a build.
    QTimer::singleShot(0, this, [this] {
        if (m_parts.onFirstShown)
            m_parts.onFirstShown(this);
    });
}

void AdaptiveShell::openDrawer()
{
    if (m_wide || m_drawerOpen)
        return;
    m_drawerOpen = true;
    placeDrawer();
    m_scrim->show();
    m_scrim->raise();
    m_drawerPanel->show();
    m_drawerPanel->raise();
    m_sidebar->setFocus();
    Q_EMIT drawerOpenChanged(true);
}

void AdaptiveShell::closeDrawer()
{
    if (!m_drawerOpen)
        return;
    m_drawerOpen = false;
    m_scrim->hide();
    m_drawerPanel->hide();
    Q_EMIT drawerOpenChanged(false);
}

bool AdaptiveShell::handleBranchRootBack()
{
    if (m_drawerOpen) {
        closeDrawer();
        return true;
    }
    if (m_router.currentBranch() != 0) {
        m_router.goBranch(0);
        return true;
    }
    return false;
}

bool AdaptiveShell::handleEscape()
{
    if (!m_drawerOpen)
        return false;
    closeDrawer();
    return true;
}

bool AdaptiveShell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrim && event->type() == QEvent::MouseButtonPress) {
        closeDrawer();
        return true;
    }
    if (event->type() == QEvent::KeyPress && m_drawerOpen &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        closeDrawer();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrik
