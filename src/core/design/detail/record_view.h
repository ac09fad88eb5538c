#pragma once

#include "core/design/layout/view_swap.h"
#include "core/design/overlays/kept_value_notice.h"
// fitInBlock: a state view inside a record's body takes its content's height.
#include "core/design/screen/watched_block.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace tavrik {

class Container;
class WatchScope;

// The view of one record without a frame, shown beside a list (MasterDetailFrame) or as the
// body of the record's page (RecordViewScreen): one view at a time, the progress indicator, the
// error view or the record's scrolling body, which keeps the reader's place when drawn anew and
// stays when a later reading fails. It
// watches through its own scope and draws again whenever what it watched changes, and takes all
// the height it is given, also inside a readable-width frame.
class RecordView : public QWidget
{
    Q_OBJECT
public:
    // The progress indicator, the error view or the scrolling body.
    QWidget *currentView() const { return m_current; }

    // A busy indicator centred with `room` above and below it.
    static QWidget *centredProgress(int room);
    // An empty column without margins, its children `spacing` apart.
    static QWidget *column(int spacing);

    // How a view draws its lines of a fact: the icon's size, the room below a line, and the
    // name of the line's text.
    struct IconLineLook
    {
        int iconSize = 0;
        int bottomMargin = 0;
        QString textName;
    };
    // A small icon and a line of text 8 apart, both in the error colour when `danger`, else both
    // muted.
    static QWidget *iconLine(char32_t icon, const QString &text, const IconLineLook &look,
                             bool danger);

protected:
    RecordView(Container &container, ReplacedView replaced, QWidget *parent);

    // F5 runs `refresh` while the focus is inside the view.
    void refreshOnF5(std::function<void()> refresh);
    // Draws the view the first time; the last step of a view's constructor.
    void start();
    // Watches what the view shows and displays it.
    virtual void render() = 0;
    // Shows `view` in place of the current one.
    void display(QWidget *view);
    // Whether the state is a failed reading of the record the view has shown: the view keeps
    // drawing that record, and the failure is told in the message bar.
    template<typename T> bool keepsValue(const AsyncValue<T> &state)
    {
        return m_keptNotice.keepsValue(this, state);
    }
    // Shows the record's scrolling body in place of the current view.
    void displayBody(QWidget *body);
    // Whether the body on screen stays as it is drawn: the record is read again, or that reading
    // failed and the record shown before stands (told in the message bar). Drawn anew, every
    // block of the body would start over: its content, its own reading, the focus and the place
    // the reader scrolled to. A view draws anew all the same when what else the body shows
    // changed (the language).
    template<typename T> bool keepsBody(const AsyncValue<T> &state)
    {
        if (!m_body || m_body != m_current)
            return false;
        return m_keptNotice.standsAsDrawn(this, state);
    }

    Container &container() const { return m_container; }
    WatchScope &scope() const { return *m_scope; }

private:
    Container &m_container;
    WatchScope *m_scope;
    QVBoxLayout *m_layout;
    ReplacedView m_replaced;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_body;
    KeptValueNotice m_keptNotice;
};

} // namespace tavrik
