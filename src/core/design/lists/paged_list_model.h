#pragma once

#include <QAbstractListModel>

#include <functional>

namespace tavrik {

// The rows of a paged list as Qt's item views see them: one model row per loaded row, plus a
// footer row while the next page loads. The rows themselves stay with the list that owns them;
// the model only counts them, names them for assistive technology, and reports each change as
// the smallest insert, remove or change, so the view keeps its scroll position.
class PagedListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int footerRole = Qt::UserRole + 1;
    using TextOf = std::function<QString(int row)>;

    explicit PagedListModel(TextOf textOf, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    int itemCount() const { return m_items; }
    bool hasFooter() const { return m_footer; }
    bool isFooter(const QModelIndex &index) const { return m_footer && index.row() == m_items; }

    // Every row anew.
    void resetRows(int itemCount, bool footer);
    // The items [first, first + removed) were replaced by `inserted` new ones; those before and
    // after are unchanged.
    void replaceRows(int first, int removed, int inserted);
    void setFooter(bool footer);

private:
    TextOf m_textOf;
    int m_items = 0;
    bool m_footer = false;
};

} // namespace tavrik
