#pragma once

#include "core/navigation/router.h"
#include "core/time/steady_clock.h"

#include <QHash>
#include <QPointer>
#include <QStackedWidget>

#include <functional>
#include <optional>

namespace tavrik {

class RouterPageHost;

// Shows the router's pages. Each page's widget is made once, when its page enters a stack, and
// lives as long as the page stays there, so a branch keeps its pages (and their state) while
// another is shown. Full-window pages cover the shell; the shell holds the branch pages.
// A page left for another keeps the control the user left it from (the list whose row opened a
// record, the card pressed): when the user comes back to it because the page above went (back,
// Esc, the back arrow), that control has the keyboard focus again, as it stands (the list on its
// row, scrolled as it was); neither the first control of the window nor the sidebar takes it.
class RouterView : public QStackedWidget
{
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget *(const MatchedPage &page)>;
    // Wraps the branch pages (one widget showing the current branch's top page) in the shell.
    using ShellFactory = std::function<QWidget *(RouterView &view, QWidget *branchPages)>;
    // What back does on a branch root (the router cannot pop there); false: nothing to do.
    using BranchRootBack = std::function<bool()>;

    RouterView(Router &router, PageFactory pageFactory, ShellFactory shellFactory = {},
               QWidget *parent = nullptr);

    Router &router() const { return m_router; }
    // What a page asks for first, asked for as soon as its page is the router's current one,
    // before the widgets (the shell, the page itself) are built: the reply is on its way
    // meanwhile.
    void setPageReads(std::function<void(const MatchedPage &page)> reads)
    {
        m_pageReads = std::move(reads);
    }
    void setBranchRootBack(BranchRootBack handler) { m_branchRootBack = std::move(handler); }
    // Esc over the shell's pages: true when the shell took it (an open drawer closes). Not
    // taken, Esc pops a page pushed inside the branch; on a branch root it does nothing.
    void setShellEscape(std::function<bool()> handler) { m_shellEscape = std::move(handler); }

    // The system back: Alt+Left, the mouse back button, and Esc on pushed pages (Esc in a field
    // holding typed text first leaves the field; a second Esc right after one a dialog or a
    // field took is part of it).
    bool back();
    // Esc: closes the drawer or pops a pushed page (full-window or inside a branch); false when
    // there was nothing to close or pop.
    bool escape();

    QWidget *pageWidget(int key) const { return m_pages.value(key); }
    QWidget *currentPageWidget() const;
    QWidget *shell() const { return m_shell; }

Q_SIGNALS:
    // The router's change is on the screen: the pages it holds are shown, those it dropped are
    // gone, and the focus is back where the user left the page shown. Pages look again at where
    // they stand (whether they can go back) after this, not on the router's own signal.
    void pagesChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // While the pages change, a page hidden with the focus inside does not hand it down the
    // window's chain: the focus stays put until the view gives it to the page the user goes to.
    bool focusNextPrevChild(bool next) override;

private:
    void sync();
    // Holds the entrances while the first page after the splash is the one shown.
    void keepFirstPageStill();
    // Puts the router's pages into the stacks and shows its current one.
    void showPages();
    // After the page on the screen changed: keeps the control the page left had the focus on
    // (`focused`, read before the change), or gives the page shown back the control it was left
    // from when the page above it went.
    void followFocus(int leftKey, QWidget *focused, bool focusOnLeftPage);
    // Closes the dialogs shown for every page but the one on the screen.
    void closeDialogsOfHiddenPages();
    void watchKeysOf(QWidget *window);
    // Esc in a field holding text the user typed and has not sent: the focus leaves the field
    // (the text and the page stay); false when the focus is in no such field.
    bool leaveFieldWithTypedText();
    // Whether an Esc now is the second of a double press whose first was used otherwise (it
    // closed a dialog or left a field): the platform's double-click interval has not passed.
    bool isEscapeHeld() const;
    // Whether a dialog drawn inside the window is open over the pages.
    bool isDialogOpen() const;
    QWidget *widgetFor(const RouterPage &page, QStackedWidget *host);
    // Gives the keyboard focus back to the control the page was left from; when that control is
    // hidden or disabled now, to the nearest place around it that is shown.
    void giveFocusBack(int key);
    // The focus, held on the page left (now hidden), goes to the page shown: onto the page
    // itself, no control of it, unless something of it has the focus already.
    void focusShownPage();

    Router &m_router;
    PageFactory m_pageFactory;
    ShellFactory m_shellFactory;
    std::function<void(const MatchedPage &page)> m_pageReads;
    BranchRootBack m_branchRootBack;
    std::function<bool()> m_shellEscape;
    QHash<int, QPointer<QWidget>> m_pages;
    RouterPageHost *m_pageHost = nullptr;
    QPointer<QWidget> m_shell;
    QPointer<QStackedWidget> m_branchPages;
    QPointer<QWidget> m_keyWindow;
    // When Esc last left a field or was held as part of the Esc before.
    std::optional<SteadyClock::Duration> m_escapeUsed;
    // The first page after the splash while it is still the one shown; -1 before it came,
    // -2 once another was shown.
    int m_firstPageKey = -1;
    int m_shownKey = 0;          // the page on the screen after the last sync
    bool m_splashShown = false;  // whether that page is the splash
    bool m_holdingFocus = false; // while the pages change under the focus
    // Of each page left for another that still stands: the control that had the focus then.
    QHash<int, QPointer<QWidget>> m_leftFrom;
};

} // namespace tavrik
