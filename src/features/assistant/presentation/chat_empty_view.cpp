/*
 * Builds the page a conversation shows while it has no messages, and passes a tile's current text
 * to the stored send action when the tile is clicked. The widgets are made once, with blank title
 * and tiles, and setTexts fills them in and can run again when the language changes. Tile heights
 * depend on the words and on the theme's font, so a change of either asks the layout to measure
 * again. The view's own width picks the form of the brand mark.
 */
#include "features/assistant/presentation/chat_empty_view.h"

#include "core/design/controls/app_logo.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/motion/entrance.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tavrik {

namespace {
constexpr double markSize = 96;
constexpr double glowDiameter = markSize * 2.4;
constexpr int wideFrom = 600;
constexpr int margin = 24;
constexpr int suggestionsWidth = 360;
constexpr int suggestionRadius = 16;
constexpr int tilePadH = 16;
constexpr int tilePadV = 12;
constexpr auto textFlags = Qt::AlignCenter | Qt::TextWordWrap;
} // namespace

ChatBrandMark::ChatBrandMark(QWidget *parent)
    : QWidget(parent)
    , m_logo(new AppLogo(LogoLayout::mark, markSize, std::nullopt, this))
{
    setObjectName(QStringLiteral("chatBrandMark"));
    m_wide = true; // so that the first call lays the narrow face out
    setWide(false);
}

// The same size is kept until the form changes, so calling this on every resize costs nothing.
void ChatBrandMark::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    const QSize logo = m_logo->sizeHint();
    // The glow is 96 * 2.4 = 230.4 across, so the wide square is rounded up to 231 and the circle
    // is not cut at its edges. The narrow form is exactly as large as the logo.
    const int side = wide ? int(std::ceil(glowDiameter)) : logo.height();
    setFixedSize(wide ? side : logo.width(), side);
    // Has to follow setFixedSize: the centring reads the width and height just set.
    m_logo->setGeometry(
        QRect(QPoint((width() - logo.width()) / 2, (height() - logo.height()) / 2), logo));
    update();
}

void ChatBrandMark::paintEvent(QPaintEvent *)
{
    if (!m_wide)
        return;
    const QColor primary = ThemeHost::current().colors().primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    QRadialGradient glow(centre, glowDiameter / 2);
    QColor inner = primary;
    inner.setAlphaF(0.07f);
    // Both stops use the primary colour and differ only in opacity, so the glow fades out without
    // a visible rim.
    QColor outer = primary;
    outer.setAlphaF(0.0f);
    glow.setColorAt(0, inner);
    glow.setColorAt(1, outer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, glowDiameter / 2, glowDiameter / 2);
}

ChatSuggestion::ChatSuggestion(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Repaints the tile when the pointer enters or leaves, which the hover tint in paintEvent
    // relies on.
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Measures the wrapped text with the same font, flags and padding that paintEvent draws with;
// change them together or words get cut. At a width of 360 the text wraps within 328, and 24 is
// added to its height. The lower bound of 1 keeps the measuring width positive in a tile narrower
// than its padding.
int ChatSuggestion::heightForWidth(int width) const
{
    const QFont font = ThemeHost::current().font(TextRole::bodyMedium);
    const QRect text = QFontMetrics(font).boundingRect(
        QRect(0, 0, std::max(1, width - 2 * tilePadH), 10000), textFlags, this->text());
    return text.height() + 2 * tilePadV;
}

QSize ChatSuggestion::sizeHint() const
{
    return {suggestionsWidth, heightForWidth(suggestionsWidth)};
}

// The base class presses on Space but not on Enter, so Enter is handled here. It is consumed even
// when the tile is disabled and does not travel on to a parent.
void ChatSuggestion::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (isEnabled())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ChatSuggestion::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ChatSuggestion::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = colors.primary;
    // Pressed wins over hovered, and a disabled tile stays at the resting tint under the pointer.
    tint.setAlphaF(isDown() ? 0.12f : underMouse() && isEnabled() ? 0.08f : 0.04f);
    // Inset by 1 because the focus ring's pen is 2 wide and centred on this edge: its outer half
    // needs that pixel to stay inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(box, suggestionRadius, suggestionRadius);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.primary, 2));
        painter.drawRoundedRect(box, suggestionRadius, suggestionRadius);
    }
    QColor ink = colors.onSurface;
    if (!isEnabled())
        ink.setAlphaF(0.38f);
    painter.setPen(ink);
    painter.setFont(theme.font(TextRole::bodyMedium));
    painter.drawText(rect().adjusted(tilePadH, tilePadV, -tilePadH, -tilePadV), textFlags, text());
}

ChatEmptyView::ChatEmptyView(SendAction send, QWidget *parent)
    : QWidget(parent)
    , m_send(std::move(send))
    , m_mark(new ChatBrandMark)
    , m_title(new TextBlock({}, TextRole::titleLarge))
{
    setObjectName(QStringLiteral("chatEmptyView"));
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("chatEmptyPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    // Together with the equal stretch after the tiles this centres the content vertically; both
    // shrink to nothing when the page is taller than the view.
    column->addStretch(1);
    // The second argument is the place in the entering order: 0 for the mark, 1 for the title, 2
    // to 5 for the tiles.
    auto *markEntrance = new Entrance(m_mark, 0);
    column->addWidget(markEntrance, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    m_title->setObjectName(QStringLiteral("chatEmptyTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(new Entrance(m_title, 1));
    column->addSpacing(24);
    for (int i = 0; i < 4; ++i) {
        auto *tile = new ChatSuggestion;
        tile->setObjectName(QStringLiteral("chatSuggestion%1").arg(i));
        connect(tile, &QAbstractButton::clicked, this, [this, tile] {
            const SendAction action = m_send; // a copy: sending may change this view
            action(tile->text());
        });
        m_suggestions.append(tile);
        auto *entrance = new Entrance(tile, 2 + i);
        // The entrance is what the column lays out, so the width limit goes on it and not on the
        // tile. With a minimum of 0 it can still become narrower than 360 in a small view.
        entrance->setMaximumWidth(suggestionsWidth);
        if (i > 0)
            column->addSpacing(8);
        column->addWidget(entrance, 0, Qt::AlignHCenter);
        entrance->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        entrance->setMinimumWidth(0);
    }
    column->addStretch(1);
    auto *scroll = verticalScroll(page);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // Colours are read while painting, but a new font can change how the text wraps, so the tiles'
    // heights have to be asked for again.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        for (auto *tile : m_suggestions)
            tile->updateGeometry();
        update();
    });
}

void ChatEmptyView::setTexts(const AppLocalizations &l10n)
{
    m_title->setText(l10n.chatEmptyTitle());
    // One text for each tile, in tile order: the loop below indexes this list by tile, so it must
    // not be shorter than the number of tiles made in the constructor.
    const QStringList texts{l10n.chatSuggestionDeals(), l10n.chatSuggestionAttention(),
                            l10n.chatSuggestionOverdue(), l10n.chatSuggestionProduction()};
    for (int i = 0; i < m_suggestions.size(); ++i) {
        m_suggestions[i]->setText(texts[i]);
        m_suggestions[i]->setAccessibleName(texts[i]);
        m_suggestions[i]->updateGeometry();
    }
}

void ChatEmptyView::setSuggestionsEnabled(bool enabled)
{
    for (auto *tile : m_suggestions)
        tile->setEnabled(enabled);
}

void ChatEmptyView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The limit is inclusive: 600 shows the glow, 599 does not.
    m_mark->setWide(width() >= wideFrom);
}

} // namespace tavrik
