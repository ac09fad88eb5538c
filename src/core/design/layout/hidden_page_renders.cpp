#include "core/design/layout/hidden_page_renders.h"

#include "core/state/watch_scope.h"

#include <QEvent>
#include <QWidget>

namespace tavrik {

namespace {

// Brings the page up to date as it shows: its show event comes once it and its children are
// visible, before the window paints them.
class CatchUpOnShow final : public QObject
{
public:
    CatchUpOnShow(QWidget *page, WatchScope &scope)
        : QObject(&scope)
        , m_scope(scope)
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_scope.catchUp();
        return false;
    }

private:
    WatchScope &m_scope;
};

} // namespace

void holdRendersWhileHidden(QWidget *page, WatchScope &scope)
{
    scope.holdRendersWhile([page] { return page->parentWidget() && !page->isVisible(); });
    new CatchUpOnShow(page, scope);
}

} // namespace tavrik
