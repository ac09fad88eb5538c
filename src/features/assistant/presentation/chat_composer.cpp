#include "features/assistant/presentation/chat_composer.h"

#include "core/design/controls/focus_ring.h"
#include "core/design/controls/icon_button.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/modal_panel.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "features/assistant/application/speech_dictation.h"
#include "features/assistant/presentation/composer_field.h"
#include "features/assistant/presentation/send_slot.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrik {

namespace {
constexpr int boxRadius = 16;

QColor boxFill()
{
    return ThemeHost::current().colors().surfaceContainer;
}

// Free, not a member: the composer or the dictation may go while it waits.
QCoro::Task<> toggle(QPointer<ChatComposer> composer, QPointer<SpeechDictation> dictation,
                     QString unavailable)
{
    if (!dictation)
        co_return;
    if (!dictation->isListening()) {
        auto preparing = dictation->ensureReady();
        const bool ready = co_await std::move(preparing);
        if (!ready) {
            if (composer)
                AppFeedback::showDone(composer, unavailable);
            co_return;
        }
        if (!dictation)
            co_return;
    }
    if (dictation->isListening()) {
        auto stopping = dictation->stop();
        co_await std::move(stopping);
    } else {
        auto starting = dictation->start([composer](const QString &words) {
            if (composer)
                composer->replaceText(words);
        });
        co_await std::move(starting);
    }
}

} // namespace

ChatComposer::ChatComposer(SendAction send, QWidget *parent)
    : QWidget(parent)
    , m_send(std::move(send))
    , m_field(new ComposerField)
    , m_sendSlot(new SendSlot)
    , m_actions(new QHBoxLayout)
    , m_dictate(new IconButton(glyph::mic, QString()))
    , m_stop(new IconButton(glyph::stop, QString()))
{
    setObjectName(QStringLiteral("chatComposer"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 6, 4);
    column->setSpacing(0);
    column->addWidget(m_field);
    // The box is the field's frame: the keyboard's ring goes around the box, not inside it.
    m_field->setProperty(design::ringAroundParent, true);
    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(0);
    m_actions->addStretch();
    m_dictate->setObjectName(QStringLiteral("chatDictate"));
    m_dictate->setFixedSize(48, 48);
    m_actions->addWidget(m_dictate);
    m_stop->setObjectName(QStringLiteral("chatStop"));
    m_stop->setFixedSize(48, 48);
    m_stop->setIconColor(TextColor::error);
    m_actions->addWidget(m_stop);
    m_actions->addWidget(m_sendSlot);
    column->addLayout(m_actions);
    m_field->installEventFilter(this);
    connect(m_field, &QPlainTextEdit::textChanged, this, &ChatComposer::updateSlot);
    connect(m_field, &ComposerField::submitted, this, &ChatComposer::send);
    connect(m_sendSlot, &QAbstractButton::clicked, this, &ChatComposer::send);
    connect(m_dictate, &QAbstractButton::clicked, this, &ChatComposer::toggleDictation);
    connect(m_stop, &QAbstractButton::clicked, this, &ChatComposer::stop);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        m_field->setFill(boxFill());
        update();
    });
    m_field->setFill(boxFill());
    updateSlot();
    updateStopButton();
}

void ChatComposer::setTexts(const AppLocalizations &l10n)
{
    m_field->setPlaceholderText(l10n.chatComposerHint());
    m_field->setAccessibleName(l10n.chatComposerHint());
    m_sendSlot->setTexts(l10n.chatSend(), l10n.chatThinking());
    m_dictateText = l10n.chatDictate();
    m_stopText = l10n.chatStopDictating();
    m_unavailableText = l10n.chatDictationUnavailable();
    m_stop->setToolTip(l10n.chatStop());
    m_stop->setAccessibleName(l10n.chatStop());
    updateDictationButton();
}

void ChatComposer::setStopAction(StopAction stop)
{
    m_stopAction = std::move(stop);
    updateStopButton();
}

void ChatComposer::stop()
{
    if (m_enabled || !m_stopAction)
        return;
    const StopAction action = m_stopAction; // a copy: stopping may change this composer
    action();
}

void ChatComposer::updateStopButton()
{
    const bool shown = !m_enabled && m_stopAction;
    // The button that goes away hands its focus to the composer, which gives it to the field.
    if (!shown && m_stop->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_stop->setVisible(shown);
}

void ChatComposer::setDictation(SpeechDictation *dictation)
{
    if (m_dictation)
        disconnect(m_dictation, nullptr, this, nullptr);
    m_dictation = dictation;
    if (dictation)
        connect(dictation, &SpeechDictation::listeningChanged, this,
                &ChatComposer::updateDictationButton);
    updateDictationButton();
}

void ChatComposer::toggleDictation()
{
    toggle(this, m_dictation, m_unavailableText);
}

void ChatComposer::replaceText(const QString &words)
{
    m_field->setPlainText(words);
    QTextCursor cursor = m_field->textCursor();
    cursor.movePosition(QTextCursor::End);
    m_field->setTextCursor(cursor);
}

void ChatComposer::updateDictationButton()
{
    const bool listening = m_dictation && m_dictation->isListening();
    m_dictate->setGlyph(listening ? glyph::close : glyph::mic);
    m_dictate->setIconColor(listening ? TextColor::error : TextColor::onSurfaceVariant);
    const QString label = listening ? m_stopText : m_dictateText;
    m_dictate->setToolTip(label);
    m_dictate->setAccessibleName(label);
}

bool ChatComposer::canSend() const
{
    return m_enabled && !m_field->toPlainText().trimmed().isEmpty();
}

void ChatComposer::setInputEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // A disabled field would pass its focus on to the dictation button, whose ring would then
    // show beside the composer's; the focus waits in the composer instead.
    if (!enabled && window()->focusWidget() == m_field)
        setFocus(Qt::OtherFocusReason);
    m_field->setEnabled(enabled);
    updateStopButton();
    if (enabled && window()->focusWidget() == this)
        m_field->setFocus(Qt::OtherFocusReason);
    updateSlot();
    update();
}

void ChatComposer::takeFocusUnlessOverlaid()
{
    // What stands over the window keeps the keyboard: a menu or drop-down, a dialog window, or a
    // dialog drawn in the window.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return;
    if (ModalPanel::isOpenOver(window()))
        return;
    if (m_enabled)
        m_field->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason); // the field takes it once input is back
}

void ChatComposer::updateSlot()
{
    if (!m_enabled)
        m_sendSlot->setFace(SendSlot::Face::busy);
    else
        m_sendSlot->setFace(canSend() ? SendSlot::Face::send : SendSlot::Face::empty);
}

void ChatComposer::send()
{
    if (!canSend())
        return;
    const QString text = m_field->toPlainText(); // untrimmed: the controller trims it
    const SendAction action = m_send;            // a copy: the action may change this composer
    m_field->clear();
    m_field->setFocus(Qt::OtherFocusReason);
    action(text);
}

bool ChatComposer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update(); // the box shows the field's focus
    return QWidget::eventFilter(watched, event);
}

bool ChatComposer::stopsOn(const QKeyEvent *event) const
{
    return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !m_enabled &&
           m_stopAction;
}

bool ChatComposer::event(QEvent *event)
{
    // Esc here stops the answer before any shortcut of the window (going back) takes it.
    if (event->type() == QEvent::ShortcutOverride && stopsOn(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ChatComposer::keyPressEvent(QKeyEvent *event)
{
    // Esc while the answer runs stops it; the field is off then and the focus waits here.
    if (stopsOn(event)) {
        stop();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChatComposer::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const FieldBorder border = AppTheme::fieldBorder(theme.isDark());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One ring: the keyboard's goes around this box; without it the box's border shows focus.
    const FocusRing *ring = FocusRing::shownIn(window());
    const bool focused = m_field->hasFocus() && !(ring && ring->target() == m_field);
    const double width = focused ? 2.0 : border.width;
    painter.setPen(QPen(focused ? theme.colors().primary : border.color, width));
    painter.setBrush(boxFill());
    painter.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2),
                            boxRadius, boxRadius);
}

} // namespace tavrik
