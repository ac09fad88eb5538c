/*
 * Runs a search field that reports typed text after a pause, and reports at once when a recent
 * search is picked or the field is cleared. Each change of text, typed or set by code, also
 * updates the clear button and the strip of recent searches. The strip is open while the focused
 * field is empty and there is something to offer. For both, a wanted flag holds the goal, and an
 * animation moves the widget from its present state towards it.
 */
#include "core/design/controls/app_search_field.h"

#include "core/design/controls/action_chip.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/search/recent_searches_notifier.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

using namespace std::chrono_literals;

constexpr int fieldIconSize = 20;
// The leading icon and the trailing button each sit in a 48 px square at the field's ends.
constexpr int endBox = 48;
constexpr auto fadeDuration = 200ms;
constexpr int stripTopGap = 8;

} // namespace

AppSearchField::AppSearchField(Container &container, OnChanged onChanged, Options options,
                               QWidget *parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_options(std::move(options))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_edit(new QLineEdit(m_options.initialValue))
    , m_searchIcon(new AppIcon(glyph::searchLegacy, fieldIconSize, m_edit))
    , m_clear(new IconButton(glyph::close, QString(), fieldIconSize, m_edit))
    , m_clearOpacity(new QGraphicsOpacityEffect(m_clear))
    , m_stripHolder(new QWidget)
    , m_strip(new QWidget(m_stripHolder))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_inForce = m_options.initialValue;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_edit);
    column->addWidget(m_stripHolder);

    m_edit->setClearButtonEnabled(false);
    // The text starts after the leading icon's square and ends before the trailing one's.
    const int inset = endBox - tokens::fieldHorizontalPadding;
    // The field's own padding already covers part of each square, so the margins add only the
    // rest.
    m_edit->setTextMargins(inset, 0, inset, 0);
    m_edit->installEventFilter(this);
    m_searchIcon->setColorRole(TextColor::onSurfaceVariant);
    // Clicks on the icon pass through to the field and focus it.
    m_searchIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_clear->setGraphicsEffect(m_clearOpacity);
    m_clear->setVisible(false);
    connect(m_clear, &QToolButton::clicked, this, &AppSearchField::clear);
    connect(&m_clearFade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_clearOpacity->setOpacity(v.toDouble()); });
    // A fully transparent button would still take clicks, so it is hidden once the fade ends.
    // stop() does not emit finished, so a fade that is cut short does not hide a button that is
    // wanted again.
    connect(&m_clearFade, &QVariantAnimation::finished, this,
            [this] { m_clear->setVisible(m_clearWanted); });

    m_debounce.setSingleShot(true);
    m_debounce.setTimerType(Qt::PreciseTimer);
    connect(&m_debounce, &QTimer::timeout, this, [this] { m_onChanged(m_pending); });
    // textEdited comes from the user's edits and not from setText, so text put in by apply or
    // showSearchInForce does not start the pause.
    connect(m_edit, &QLineEdit::textEdited, this, &AppSearchField::edited);
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        followText();
        followStrip();
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_options.reportOnSubmit) {
            m_debounce.stop();
            m_onChanged(m_edit->text());
        }
        record(m_edit->text());
    });

    // The holder works as a window onto the strip: the strip keeps its full height while the
    // holder's height grows or shrinks and clips it.
    m_stripHolder->setFixedHeight(0);
    m_stripHolder->installEventFilter(this);
    m_strip->hide();
    auto *wrap = new WrapLayout(8, 4, m_strip);
    wrap->setContentsMargins(0, stripTopGap, 0, 0);
    m_stripSize.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_stripSize, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_stripHolder->setFixedHeight(v.toInt()); });
    connect(&m_stripSize, &QVariantAnimation::finished, this, [this] {
        if (!m_stripWanted)
            m_strip->hide();
    });

    // The first render may rebuild the strip, which needs the wrap layout installed above, so it
    // has to come after it.
    m_scope->render();
    followText();
}

void AppSearchField::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_edit->setPlaceholderText(m_options.hint.value_or(m_l10n->searchHint()));
    m_clear->setToolTip(m_l10n->searchClear());
    m_clear->setAccessibleName(m_l10n->searchClear());
    m_recent = m_options.recentKey ? m_scope->watch(recentSearchesProvider(*m_options.recentKey))
                                   : QStringList();
    // Chips are rebuilt only for a different list or language; other renders leave them in place.
    if (m_recent != m_shownRecent || m_l10n->localeName() != m_shownLanguage)
        rebuildStrip();
    followStrip();
}

void AppSearchField::rebuildStrip()
{
    m_shownRecent = m_recent;
    m_shownLanguage = m_l10n->localeName();
    QLayout *wrap = m_strip->layout();
    while (QLayoutItem *item = wrap->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // The click of one of these chips may be what led here, so it is hidden now and
            // deleted later, after its signal has returned.
            old->hide();
            old->deleteLater();
        }
        // takeAt hands over the layout item, which is separate from the widget and has to be
        // deleted by itself.
        delete item;
    }
    for (const QString &text : m_recent) {
        auto *chip = new ActionChip(glyph::accessTime, text);
        // The text is captured by value, as m_recent may have been replaced by the time the chip
        // is clicked.
        connect(chip, &ActionChip::clicked, this, [this, text] { apply(text); });
        wrap->addWidget(chip);
    }
    auto *clearHistory = new QPushButton(m_l10n->searchClearHistory());
    clearHistory->setProperty(design::buttonVariant, "text");
    // Taking the focus would make the field lose it and close the strip before the click is
    // finished.
    clearHistory->setFocusPolicy(Qt::NoFocus);
    clearHistory->setCursor(Qt::PointingHandCursor);
    connect(clearHistory, &QPushButton::clicked, this, [this] {
        if (m_options.recentKey)
            m_scope->container().notifier(recentSearchesProvider(*m_options.recentKey)).clear();
    });
    wrap->addWidget(clearHistory);
    placeStrip();
}

// Each keystroke restarts the pause, so only the latest text is reported: with a pause of 300 ms,
// edits at 0 and 100 ms give one report at 400 ms.
void AppSearchField::edited(const QString &text)
{
    m_pending = text;
    m_debounce.start(m_options.debounce);
}

void AppSearchField::showSearchInForce(const QString &search)
{
    // Compared with the last search in force, not with the field: if "tea" is in force and the
    // user has typed "teap", hearing "tea" again leaves the typing alone.
    if (search == m_inForce)
        return;
    m_inForce = search;
    // Screens may trim what they apply: blanks the user is still typing are not undone.
    if (search.trimmed() == m_edit->text().trimmed())
        return;
    // A report still waiting would bring back the text that is being replaced.
    m_debounce.stop();
    m_edit->setText(search);
}

void AppSearchField::clear()
{
    // Stopped first, so that older text cannot be reported after the empty search.
    m_debounce.stop();
    m_edit->clear();
    m_onChanged(QString());
}

// Setting the text already makes the strip unwanted, as it shows only for an empty field. The
// waiting report is dropped because this one takes its place.
void AppSearchField::apply(const QString &text)
{
    m_debounce.stop();
    m_edit->setText(text);
    m_edit->setCursorPosition(int(text.size()));
    m_onChanged(text);
    record(text);
    // Leaving the field closes the strip.
    m_edit->clearFocus();
}

// Reached on Enter, on picking a chip and on leaving the field; without a recentKey no history is
// kept.
void AppSearchField::record(const QString &text)
{
    if (m_options.recentKey)
        m_scope->container().notifier(recentSearchesProvider(*m_options.recentKey)).record(text);
}

void AppSearchField::followText()
{
    const bool wanted = !m_edit->text().isEmpty();
    // Both the goal and what is on screen have to match before nothing is done. isVisible() is
    // also false while a parent is hidden, so a wanted button passes through here again in that
    // state.
    if (wanted == m_clearWanted && m_clear->isVisible() == wanted)
        return;
    m_clearWanted = wanted;
    m_clearFade.stop();
    const auto duration = motionOf(fadeDuration);
    // Visible in both directions: a button fading out has to stay until the fade ends.
    m_clear->setVisible(true);
    if (duration.count() == 0) {
        m_clearOpacity->setOpacity(wanted ? 1.0 : 0.0);
        m_clear->setVisible(wanted);
        return;
    }
    m_clearFade.setDuration(static_cast<int>(duration.count()));
    m_clearFade.setEasingCurve(wanted ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    // Continues from the present opacity, so a fade turned round at 0.6 goes on from 0.6.
    m_clearFade.setStartValue(m_clearOpacity->opacity());
    m_clearFade.setEndValue(wanted ? 1.0 : 0.0);
    m_clearFade.start();
}

void AppSearchField::followStrip()
{
    const bool wanted = m_options.recentKey && !m_recent.isEmpty() && m_edit->hasFocus() &&
                        m_edit->text().isEmpty();
    if (wanted == m_stripWanted)
        return;
    m_stripWanted = wanted;
    if (wanted) {
        // Placed before the target is read below, because the strip's height depends on how its
        // chips wrap at the present width.
        placeStrip();
        m_strip->show();
    }
    const int target = wanted ? m_strip->height() : 0;
    m_stripSize.stop();
    const auto duration = motionOf(fadeDuration);
    if (duration.count() == 0) {
        m_stripHolder->setFixedHeight(target);
        m_strip->setVisible(wanted);
        return;
    }
    m_stripSize.setDuration(static_cast<int>(duration.count()));
    // Begins at the holder's present height, so a strip reopened halfway through closing does not
    // jump.
    m_stripSize.setStartValue(m_stripHolder->height());
    m_stripSize.setEndValue(target);
    m_stripSize.start();
}

// Centres each child in its 48 px square. The icon starts at (48 - 20) / 2 = 14; a button 32 px
// wide in a field of 300 starts at 300 - 40 = 260, with 8 px free on either side.
void AppSearchField::placeEditChildren()
{
    const int h = m_edit->height();
    m_searchIcon->setGeometry((endBox - fieldIconSize) / 2, (h - fieldIconSize) / 2, fieldIconSize,
                              fieldIconSize);
    const QSize button = m_clear->sizeHint();
    m_clear->setGeometry(m_edit->width() - (endBox + button.width()) / 2, (h - button.height()) / 2,
                         button.width(), button.height());
}

void AppSearchField::placeStrip()
{
    // The holder may have no width before it is laid out, and wrapping needs at least 1.
    const int width = std::max(m_stripHolder->width(), 1);
    const int height = m_strip->layout()->heightForWidth(width);
    m_strip->setGeometry(0, 0, width, height);
    // A strip on screen follows its content (a new width, a removed chip) without animating.
    if (m_stripWanted && m_stripSize.state() != QAbstractAnimation::Running)
        m_stripHolder->setFixedHeight(height);
}

bool AppSearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::Resize:
            placeEditChildren();
            break;
        case QEvent::FocusIn:
            // Qt moves the focus before it sends focus events, so hasFocus() in followStrip
            // already gives the new state here and on focus-out.
            followStrip();
            break;
        case QEvent::FocusOut:
            record(m_edit->text());
            followStrip();
            break;
        default:
            break;
        }
    } else if (watched == m_stripHolder && event->type() == QEvent::Resize) {
        // A new width wraps the chips differently. The height set by placeStrip can lead back
        // here, but the width is then unchanged and the same height results, so it settles. While
        // the animation runs, placeStrip leaves the holder's height to it.
        placeStrip();
    }
    // The base result is passed on, so the watched widgets still handle these events themselves.
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrik
