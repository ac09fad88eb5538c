/*
 * Shows a list beside a detail pane, or one of them alone, according to the size of the window.
 * Changes of selection or mode set their field first and then go through applyLayout(), which sets
 * visibility and widths and has showDetail() fill a visible pane. Signals are emitted after that,
 * so a receiver finds selection and pane already in step.
 */
#include "core/design/screen/master_detail_frame.h"

#include "core/design/controls/hairline.h"
#include "core/design/overlays/modal_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

MasterDetailFrame::MasterDetailFrame(QWidget *list, DetailBuilder detail,
                                     PlaceholderBuilder placeholder, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
    , m_divider(new Hairline(Qt::Vertical))
    , m_pane(new QWidget)
    , m_detailBuilder(std::move(detail))
    , m_placeholderBuilder(std::move(placeholder))
{
    setObjectName(QStringLiteral("masterDetailFrame"));
    m_pane->setObjectName(QStringLiteral("masterDetailPane"));
    auto *paneLayout = new QVBoxLayout(m_pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_list);
    row->addWidget(m_divider);
    row->addWidget(m_pane, 1);
    applyLayout();
}

// Both limits count as wide: 1024 by 600 is, 1280 by 599 is not.
bool MasterDetailFrame::isWideWindow(QSize size)
{
    return size.width() >= wideWidth && size.height() >= wideHeight;
}

QWidget *MasterDetailFrame::detail() const
{
    return paneShown() ? m_detail.data() : nullptr;
}

bool MasterDetailFrame::paneShown() const
{
    return m_wide || (m_narrowShowsDetail && m_selected);
}

void MasterDetailFrame::select(const QString &key)
{
    if (m_selected == key)
        return;
    m_selected = key;
    applyLayout();
    Q_EMIT selectionChanged();
}

void MasterDetailFrame::clearSelection()
{
    if (!m_selected)
        return;
    m_selected.reset();
    applyLayout();
    Q_EMIT selectionChanged();
}

void MasterDetailFrame::offerFirst(const std::optional<QString> &first)
{
    m_firstOffered = first;
    if (m_wide && !m_selected && first)
        select(*first);
}

void MasterDetailFrame::setNarrowShowsDetail(bool shows)
{
    m_narrowShowsDetail = shows;
    applyLayout();
}

void MasterDetailFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followWindow();
}

void MasterDetailFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followWindow();
}

void MasterDetailFrame::followWindow()
{
    // The window's size decides, not the frame's, and a resize that stays within one mode ends
    // here without a signal.
    const bool wide = isWideWindow(window()->size());
    if (wide == m_wide)
        return;
    m_wide = wide;
    applyLayout();
    Q_EMIT wideChanged(wide);
    // A list that loaded while the window was narrow offers its first row now.
    offerFirst(m_firstOffered);
}

void MasterDetailFrame::applyLayout()
{
    const bool pane = paneShown();
    m_list->setVisible(m_wide || !pane);
    m_divider->setVisible(m_wide);
    m_pane->setVisible(pane);
    if (m_wide) {
        m_list->setFixedWidth(listWidth);
    } else {
        // setFixedWidth() set both limits, so both are released to let the list fill a narrow
        // window.
        m_list->setMinimumWidth(0);
        m_list->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // A hidden pane builds nothing; its last view is kept and reused if the pane returns with the
    // same key.
    if (pane)
        showDetail();
}

void MasterDetailFrame::showDetail()
{
    // Two empty keys match as well, so a placeholder stays; a view deleted elsewhere leaves
    // m_detail null and is built again.
    if (m_detailBuilt && m_detailKey == m_selected && m_detail)
        return;
    if (m_detail) {
        m_pane->layout()->removeWidget(m_detail);
        m_detail->hide();
        // A dialog drawn over the window for the old detail closes with it.
        ModalPanel::closeAllFor(m_detail);
        // Deleted later because the selection may change from within a handler of this very view.
        m_detail->deleteLater();
    }
    m_detail = m_selected ? m_detailBuilder(*m_selected) : m_placeholderBuilder();
    m_pane->layout()->addWidget(m_detail);
    m_detailKey = m_selected;
    m_detailBuilt = true;
}

} // namespace tavrik
