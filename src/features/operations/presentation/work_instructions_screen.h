#pragma once

#include "features/operations/domain/work_instruction_row.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class WatchScope;

// The work instructions given over the messaging channels ("/settings/instructions"): who was
// asked, what, and what they answered and how fast. Read once per run; only the error view's
// retry reads again.
class WorkInstructionsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit WorkInstructionsScreen(Container &container, QWidget *parent = nullptr);

    // The view on display: the skeleton, the error view, the empty line or the list.
    QWidget *currentView() const { return m_view; }

private:
    void render();
    QWidget *listOf(const QList<WorkInstructionRow> &rows) const;

    Container &m_container;
    WatchScope *m_scope;
    QVBoxLayout *m_body;
    QPointer<QWidget> m_view;
};

// One instruction's card.
QWidget *makeInstructionCard(const WorkInstructionRow &row, const AppLocalizations &l10n);

} // namespace tavrik
