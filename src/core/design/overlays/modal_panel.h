#pragma once

#include "core/design/layout/focus_return.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <exception>
#include <functional>

namespace tavrik {

class AreaPresses;

// A modal dialog drawn inside its window's client area (never a window of its own, so it needs
// no compositor and leaves the title bar to the window manager): the window is dimmed by the
// scrim and the panel (radius 16, the dialog background) sits in its centre, or, as a bottom
// sheet, at the bottom edge (at most 640 wide and 70 % of the window high, only its top corners
// rounded). While it is open, clicks, Tab and shortcuts stay inside it.
//
// Keys: Esc rejects; Enter presses the focused button, else the default button. open() focuses
// the default button (for a destructive question, the safe one) unless the dialog set the focus
// on something else of its own. A click on the scrim rejects.
//
// A press opens it and closes it, and a press is whole: opened by a press, it keeps the rest of
// that press (its second click, Enter or Space pressed again) from its own controls and scrim;
// closed on a press, or on the answer to the write a press sent, it keeps them from the page.
// Each for the double-click interval from the moment it opened or closed (PressHold). Closed, it
// takes no key and keeps no focus: the focus goes back to the control that had it when the dialog
// opened (beside it while that is busy with the dialog's write), or, when that
// is gone or hidden (its page drawn anew meanwhile), to the control drawn in its place when its
// name was the page's only one of the kind, else to the first control of the page the dialog
// was shown for that the keyboard reaches: never to another record's control. A dialog is shown for
// the widget given as its parent, though it is drawn over the whole window; it closes when that
// widget's page is dropped.
class ModalPanel : public QWidget
{
    Q_OBJECT
public:
    enum Result { Rejected = 0, Accepted = 1 };
    enum class Placement { centre, bottom };

    explicit ModalPanel(QWidget *parent, Placement placement = Placement::centre);
    ~ModalPanel() override;

    // The widget the dialog's content goes into.
    QWidget *panel() const { return m_panel; }

    // A bottom sheet's width on a window wide enough; 640 unless set.
    void setSheetWidth(int width);

    void setDefaultButton(QAbstractButton *button) { m_defaultButton = button; }
    QAbstractButton *defaultButton() const { return m_defaultButton; }

    // Shows it over its window and takes the keyboard focus.
    void open();
    bool isOpen() const { return m_open; }
    // Closed for good (once done, a dialog never opens again).
    bool isClosed() const { return m_done; }

    // The dialog `inside` lies in (open or closing), or null: the one place that says whether a
    // widget is part of a dialog rather than of the page.
    static const ModalPanel *dialogOf(const QWidget *inside);
    // Whether a dialog is open over the window.
    static bool isOpenOver(const QWidget *window);

    // The control that opened the dialog `inside` lies in (had the focus when it opened); null
    // outside a dialog or when that control is gone. A write pressed in the dialog gives it the
    // focus back.
    static QWidget *openerOf(const QWidget *inside);

    // Whether a dialog over the window took an Esc (closing, or waiting for its write), or
    // something else on top of the page did, less than `within` ago: a second Esc of the same
    // double press is part of it.
    static bool tookEscapeWithin(const QWidget *window, std::chrono::milliseconds within);
    // Something on top of the page that is no dialog (a card opened in place) took an Esc now:
    // the rest of that double press leaves no page, as after a dialog.
    static void noteEscapeTaken(QWidget *window);

    // Closes, as rejected, every dialog over the window that is not closed yet (also one made
    // and not opened yet, and one a closing dialog opens): what they were shown for is gone
    // (the signed-in shell and its pages).
    static void closeAllOver(QWidget *window);
    // Closes, as rejected, every dialog shown for this page or for a widget inside it: the page
    // is being dropped (left by a location handed to the window, or a detail replaced), and a
    // dialog must not write for it, nor read what goes with it.
    static void closeAllFor(QWidget *page);

public Q_SLOTS:
    virtual void accept();
    virtual void reject();
    // Closes it with the result (once); deleted afterwards with Qt::WA_DeleteOnClose.
    void done(int result);

Q_SIGNALS:
    void finished(int result);
    void accepted();
    void rejected();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

    // True when a click at this point (in the dialog's coordinates) lies on the scrim.
    bool isOnScrim(const QPoint &point) const;
    // After a write whose connection broke before its answer, or whose success answer could not
    // be read: the server may have carried it out, so the dialog is not offered again as it was
    // (its next Enter would send the same write once more). It closes onto its page, which the
    // caller has had read again, so the user sees there whether the write was made, and the
    // window's message bar says to check before trying again. False, and nothing done, for any
    // other failure.
    bool closeAfterUnconfirmedWrite(std::exception_ptr failure);
    // The widget the dialog is shown for, when it is not its parent (a dialog made over the
    // window for a page's record).
    void setShownFor(QWidget *widget) { m_shownFor = widget; }

private:
    // Closes, until none is left, every dialog over the window that the predicate picks.
    static void closeEvery(QWidget *window, const std::function<bool(const ModalPanel &)> &closes);
    void cover();
    QList<QWidget *> focusStops() const;
    // The widget the dialog is shown for: its page, else its window.
    QWidget *page() const;
    // Where the focus goes when the dialog closes; null when nowhere on screen fits.
    QWidget *focusAfterClosing() const;

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_shownFor;
    Placement m_placement;
    int m_sheetWidth;
    QWidget *m_panel;
    AreaPresses *m_presses = nullptr; // the presses made in the dialog
    QPointer<QAbstractButton> m_defaultButton;
    FocusReturn m_focusReturn; // the control that opened it, and where that stood
    bool m_open = false;
    bool m_done = false;
};

} // namespace tavrik
