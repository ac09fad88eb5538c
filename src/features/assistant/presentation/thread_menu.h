#pragma once

#include <QMenu>

namespace tavrik {

class AppLocalizations;

// The menu of a conversation in the sidebar's history: "Rename", and "Delete" in the error
// colour, icon and text alike, as it cannot be undone. Rows are 48 high.
class ThreadMenu : public QMenu
{
    Q_OBJECT
public:
    explicit ThreadMenu(const AppLocalizations &l10n, QWidget *parent = nullptr);

    QAction *renameAction() const { return m_rename; }
    QAction *deleteAction() const { return m_delete; }
    // The colour of a row's icon and text.
    QColor rowColor(const QAction *action) const;

Q_SIGNALS:
    void renameChosen();
    void deleteChosen();

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QAction *m_rename;
    QAction *m_delete;
    bool m_painting = false;
};

} // namespace tavrik
