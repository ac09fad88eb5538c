#pragma once

#include "core/design/overlays/kept_value_notice.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class WatchScope;

// A state view (empty, error) inside a scrolling body's block takes the height of its content
// instead of scrolling on its own.
QScrollArea *fitInBlock(QScrollArea *view);

// A part of a screen's body that follows a value read from the server on its own: a centred
// progress indicator while it is read, the error view with a retry when the read failed, and
// the block's content once it is there; a block that has shown its content keeps it when a later
// reading fails, and tells the failure in the message bar. Each block watches only its own value,
// so a change of one leaves the rest of the body (and the state held in other blocks' content)
// alone. What is shown stays while a write started in it runs; the block is drawn once that has
// ended.
class WatchedBlock : public QWidget
{
    Q_OBJECT
public:
    // While a value is read for another question (what it is computed from changed): show the
    // progress indicator, or keep the content (and its state) until the new value arrives. The
    // same value read again (a refresh) always keeps the content; a retry keeps the error view
    // until its result is there.
    enum class Reload { showProgress, keepShown };

    // What the block shows now: the progress indicator, the error view or the content.
    QWidget *shown() const { return m_shown; }
    // The object name each view the block shows is given (tests and styles find it by it).
    void setShownName(const QString &name);

protected:
    WatchedBlock(Container &container, Reload reload, int progressRoom, QWidget *parent);

    WatchScope &scope() const { return *m_scope; }
    Container &container() const { return m_container; }
    Reload reload() const { return m_reload; }

    void showProgress();
    void showError(const AppLocalizations &l10n, std::exception_ptr error,
                   std::function<void()> retry);
    // Shows `content`; the same widget again stays as it is.
    void showContent(QWidget *content);
    // Whether the state is a failed reading of a value the block has shown: the block keeps
    // showing it, and the failure is told in the message bar.
    template<typename T> bool keepsValue(const AsyncValue<T> &state)
    {
        return m_keptNotice.keepsValue(this, state);
    }
    // Whether the content shown stays exactly as it is drawn: it presents the value held, and
    // that value is read again (a refresh) or its new reading failed (told in the message bar).
    // Presented again, a block that builds its content anew would drop the widget holding the
    // focus and every card's own state.
    template<typename T> bool keepsContent(const AsyncValue<T> &state)
    {
        return showsContent() && m_contentIsLatest && m_keptNotice.standsAsDrawn(this, state);
    }
    bool showsContent() const { return m_shown && m_shown == m_content; }
    bool showsError() const { return m_shown && m_shown == m_error; }
    QWidget *content() const { return m_content; }

    virtual void render() = 0;

private:
    bool holdsRedraw();
    void display(QWidget *view);

    Container &m_container;
    Reload m_reload;
    int m_progressRoom;
    WatchScope *m_scope;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_shown;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_error;
    // False while the content shown is older than the last value presented: that drawing was
    // held back by a running write, and is made once the write has ended.
    bool m_contentIsLatest = false;
    QString m_shownName;
    KeptValueNotice m_keptNotice;
};

} // namespace tavrik
