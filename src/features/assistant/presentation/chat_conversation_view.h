#pragma once

#include "core/state/container.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedLayout;

namespace tavrik {

class AppLocalizations;
class ChatComposer;
class ChatEmptyView;
class ChatMessageList;
class ConfirmationCard;
class ScrollToEndButton;
class WatchScope;

// The open conversation: its messages (the typing indicator under them while the assistant
// answers in this conversation), the jump-to-latest button over them, and the composer below.
// It follows the open conversation through the providers: opening another one or starting a
// new one changes what it shows, never the view itself.
class ChatConversationView : public QWidget
{
    Q_OBJECT
public:
    using SendAction = std::function<void(const QString &)>;

    ChatConversationView(Container &container, SendAction send, QWidget *parent = nullptr);

    ChatMessageList *list() const { return m_list; }
    ChatComposer *composer() const { return m_composer; }
    ScrollToEndButton *jumpButton() const { return m_jump; }
    // Shown while the open conversation has no messages.
    ChatEmptyView *emptyView() const { return m_empty; }
    ConfirmationCard *confirmationCard() const { return m_confirmation; }

    void scrollToEnd();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void restyle();
    // Approves the pending action and, once its outcome is in, shows the end of the list.
    QCoro::Task<> approve();
    void placeJumpButton();

    Container &m_container;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QWidget *m_messages;
    QStackedLayout *m_faces;
    ChatEmptyView *m_empty;
    ChatMessageList *m_list;
    ScrollToEndButton *m_jump;
    ChatComposer *m_composer;
    ConfirmationCard *m_confirmation;
    QWidget *m_window = nullptr;
};

} // namespace tavrik
