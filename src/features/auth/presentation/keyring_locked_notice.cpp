/*
 * Tells the user that the stored session could not be read and offers another attempt. render()
 * derives the texts, the visibility and the button's state from the session and the localisations,
 * both watched through m_scope. A press therefore changes no widget itself: it refreshes the
 * session provider, and the states that follow rest the button and then hide the notice or leave
 * it up.
 */
#include "features/auth/presentation/keyring_locked_notice.h"

#include "core/auth/session_controller.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "l10n/app_localizations.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

KeyringLockedNotice::KeyringLockedNotice(Container &container, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_title(new TextBlock(QString(), TextRole::titleMedium))
    , m_message(new TextBlock(QString(), TextRole::bodyMedium))
    , m_tryAgain(new QPushButton)
{
    setObjectName(QStringLiteral("keyringLockedNotice"));
    m_title->setObjectName(QStringLiteral("keyringLockedTitle"));
    m_message->setObjectName(QStringLiteral("keyringLockedMessage"));
    m_tryAgain->setObjectName(QStringLiteral("keyringLockedTryAgain"));
    for (TextBlock *text : {m_title, m_message}) {
        // Set once from the caller's colour; render() does not touch it, so it stays the same
        // through later renders.
        text->setColor(color);
        text->setAlignment(Qt::AlignHCenter);
    }
    m_tryAgain->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    m_tryAgain->setCursor(Qt::PointingHandCursor);
    connect(m_tryAgain, &QPushButton::clicked, this, [this] { tryAgain(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_title);
    column->addWidget(m_message);
    column->addWidget(m_tryAgain, 0, Qt::AlignHCenter);
    // Comes last because render() fills the texts and the button, which are created after the
    // scope; until this call they are blank.
    m_scope->render();
}

void KeyringLockedNotice::render()
{
    const AsyncValue<Session> session = m_scope->watch(sessionProvider);
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    m_title->setText(l10n->splashKeyringLockedTitle());
    m_message->setText(l10n->splashKeyringLockedMessage());
    m_tryAgain->setText(l10n->splashTryAgain());
    // Kept up while the keyring is read again, the button resting until that read has ended.
    setVisible(storedSessionUnreadable(session));
    // Disabled during a read, so repeated presses cannot start further reads on top of it.
    m_tryAgain->setEnabled(!session.isLoading());
}

void KeyringLockedNotice::tryAgain()
{
    // Reads the stored session again: signed in as before once the keyring opens.
    m_container.refresh(sessionProvider);
}

} // namespace tavrik
