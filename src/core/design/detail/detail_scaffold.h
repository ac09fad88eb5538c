#pragma once

#include "core/design/overlays/kept_value_notice.h"
#include "core/state/async_value.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

class QStackedWidget;

namespace tavrik {

class AppScreen;

// The page of one record: an app bar without title (the back button when the page can go back)
// over the record's state: the loading view, the error view with a retry that refreshes, or the
// builder's content in a scrolling column with 16 px margins, limited to the readable width.
// F5 and the refresh action run the refresh, standing in for pull-to-refresh. The loading and
// error views are given by the caller, so pages use the shared state views.
class DetailScaffold : public QWidget
{
    Q_OBJECT
public:
    struct StateViews
    {
        std::function<QWidget *()> loading;
        std::function<QWidget *(std::exception_ptr error, std::function<void()> retry)> error;
    };
    using Refresh = std::function<QCoro::Task<>()>;

    DetailScaffold(StateViews views, Refresh refresh, QWidget *parent = nullptr);

    // Shows the state: data (also while it reloads) through the builder, else the error, else
    // the loading view. A record once shown stays when a later reading fails: the failure is
    // told in the message bar instead.
    template<typename T>
    void setState(const AsyncValue<T> &state, const std::function<QWidget *(const T &)> &builder)
    {
        const bool kept = m_keptNotice.keepsValue(this, state);
        if (state.hasError() && !state.isLoading() && !kept)
            showError(state.error());
        else if (const T *value = state.valueOrNull())
            showContent(builder(*value));
        else
            showLoading();
    }

    void showLoading();
    void showError(std::exception_ptr error);
    void showContent(QWidget *content);

    // Runs the refresh action (what F5 does); a refresh already running is not started again.
    void refresh();
    bool isRefreshing() const { return m_refreshing; }
    QWidget *currentView() const;
    QAction *refreshAction() const { return m_refreshAction; }

private:
    QCoro::Task<> runRefresh();
    void replace(QWidget *view);

    StateViews m_views;
    Refresh m_refresh;
    AppScreen *m_screen;
    QStackedWidget *m_stack;
    QAction *m_refreshAction;
    bool m_refreshing = false;
    KeptValueNotice m_keptNotice;
};

} // namespace tavrik
