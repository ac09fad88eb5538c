#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrik {

// A list with the detail of its selected row beside it, for a window at least 1024 wide and
// 600 high (decided again whenever the frame is resized): the list 380 px wide, a 1 px divider
// and the detail pane filling the rest, showing a fresh view for each selected key, or the
// placeholder while nothing is selected. On a smaller window the list stands alone (or, for a
// screen that asks for it, the selection's view in its place). The selection is the screen's
// to change; the frame selects the list's first row on a wide window when nothing is selected,
// and never clears it by itself.
class MasterDetailFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int wideWidth = 1024;
    static constexpr int wideHeight = 600;
    static constexpr int listWidth = 380;

    // The view of a selected key, made anew for each key; the placeholder of no selection.
    using DetailBuilder = std::function<QWidget *(const QString &key)>;
    using PlaceholderBuilder = std::function<QWidget *()>;

    MasterDetailFrame(QWidget *list, DetailBuilder detail, PlaceholderBuilder placeholder,
                      QWidget *parent = nullptr);

    static bool isWideWindow(QSize size);
    bool isWide() const { return m_wide; }
    const std::optional<QString> &selected() const { return m_selected; }
    // Whether that key is drawn as selected in the list: on a wide window, the selection.
    bool marks(const QString &key) const { return m_wide && m_selected == key; }
    // The view the pane shows now (the selection's or the placeholder); null while no pane is
    // shown.
    QWidget *detail() const;

    void select(const QString &key);
    void clearSelection();
    // The list's first key as it stands now: selected on a wide window when nothing is.
    void offerFirst(const std::optional<QString> &first);
    // On a narrow window, a selection shows its view in place of the list.
    void setNarrowShowsDetail(bool shows);

Q_SIGNALS:
    void wideChanged(bool wide);
    void selectionChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void followWindow();
    void applyLayout();
    void showDetail();
    bool paneShown() const;

    QWidget *m_list;
    QWidget *m_divider;
    QWidget *m_pane;
    DetailBuilder m_detailBuilder;
    PlaceholderBuilder m_placeholderBuilder;
    QPointer<QWidget> m_detail;
    std::optional<QString> m_detailKey; // what the pane's view shows; none: the placeholder
    bool m_detailBuilt = false;
    std::optional<QString> m_selected;
    std::optional<QString> m_firstOffered;
    bool m_wide = false;
    bool m_narrowShowsDetail = false;
};

} // namespace tavrik
