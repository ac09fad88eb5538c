/*
 * Keeps only a count of items and a footer flag, from which the row count, the footer's position
 * and the change signals follow. Texts are fetched through the callback when asked for, so the
 * owner's rows must match the count held here.
 */
#include "core/design/lists/paged_list_model.h"

namespace tavrik {

PagedListModel::PagedListModel(TextOf textOf, QObject *parent)
    : QAbstractListModel(parent)
    , m_textOf(std::move(textOf))
{
}

int PagedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items + (m_footer ? 1 : 0);
}

QVariant PagedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == footerRole)
        return isFooter(index);
    if ((role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && !isFooter(index))
        return m_textOf ? m_textOf(index.row()) : QString();
    return {};
}

void PagedListModel::resetRows(int itemCount, bool footer)
{
    beginResetModel();
    m_items = itemCount;
    m_footer = footer;
    endResetModel();
}

// The overlap is reported as changed, the rest as inserted or removed behind it. With first 2,
// removed 3 and inserted 5, rows 2 to 4 change and 5 to 6 are inserted; with inserted 1, row 2
// changes and 3 to 4 go.
void PagedListModel::replaceRows(int first, int removed, int inserted)
{
    const int changed = std::min(removed, inserted);
    if (changed > 0)
        Q_EMIT dataChanged(index(first), index(first + changed - 1));
    if (inserted > removed) {
        beginInsertRows({}, first + changed, first + inserted - 1);
        m_items += inserted - removed;
        endInsertRows();
    } else if (removed > inserted) {
        beginRemoveRows({}, first + changed, first + removed - 1);
        m_items -= removed - inserted;
        endRemoveRows();
    }
}

void PagedListModel::setFooter(bool footer)
{
    if (footer == m_footer)
        return;
    if (footer) {
        // The footer's row equals the item count, and the flag flips between begin and end so
        // rowCount changes there.
        beginInsertRows({}, m_items, m_items);
        m_footer = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, m_items, m_items);
        m_footer = false;
        endRemoveRows();
    }
}

} // namespace tavrik
