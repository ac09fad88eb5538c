#include "core/design/states/centered_message.h"

#include "core/design/controls/text_block.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/motion/entrance.h"
#include "core/design/states/state_illustration.h"
#include "core/design/theme/design_properties.h"

#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrik {

namespace {

QPushButton *button(const QString &label, const char *variant, const std::function<void()> &action)
{
    auto *b = new QPushButton(label);
    b->setProperty(design::buttonVariant, variant);
    b->setCursor(Qt::PointingHandCursor);
    // A copy: the action may replace this view, and the button with it.
    QObject::connect(b, &QPushButton::clicked, b, [action] { action(); });
    return b;
}

} // namespace

CenteredMessage::CenteredMessage(Content content, QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // A Tab stop only while there is something to scroll, which the keys then do: a view that
    // fits (a block's empty state, a page's failure on a tall window) has nothing to do with
    // the keyboard, and its buttons are stops of their own.
    setFocusPolicy(Qt::NoFocus);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        setFocusPolicy(maximum > 0 ? Qt::StrongFocus : Qt::NoFocus);
    });

    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    const int margin = content.compact ? 16 : 48;
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->setSpacing(0);
    outer->addStretch();

    m_illustration = new StateIllustration(content.icon, content.color, content.compact);
    outer->addWidget(m_illustration, 0, Qt::AlignHCenter);
    outer->addSpacing(content.compact ? 12 : 24);

    m_title = new TextBlock(content.title,
                            content.compact ? TextRole::titleMedium : TextRole::titleLarge);
    m_title->setAlignment(Qt::AlignHCenter);
    outer->addWidget(new Entrance(m_title, 1));

    if (content.message && *content.message != content.title) {
        outer->addSpacing(8);
        m_message = new TextBlock(*content.message, TextRole::bodyMedium);
        m_message->setColorRole(TextColor::onSurfaceVariant);
        m_message->setAlignment(Qt::AlignHCenter);
        outer->addWidget(new Entrance(m_message, 2));
    }

    if (QWidget *buttons = buildButtons(content)) {
        outer->addSpacing(24);
        outer->addWidget(new Entrance(buttons, 3));
    }
    outer->addStretch();
    setWidget(page);
    // Drawn on whatever surface holds it (setWidget turns the fill on).
    page->setAutoFillBackground(false);
}

QWidget *CenteredMessage::buildButtons(const Content &content)
{
    if (content.primaryLabel && content.primaryAction)
        m_primary = button(*content.primaryLabel, "tonal", content.primaryAction);
    if (content.secondaryLabel && content.secondaryAction)
        m_secondary = button(*content.secondaryLabel, "text", content.secondaryAction);
    if (!m_primary && !m_secondary)
        return nullptr;
    auto *row = new QWidget;
    auto *wrap = new WrapLayout(12, 8, row);
    wrap->setRunsCentred(true);
    if (m_primary)
        wrap->addWidget(m_primary);
    if (m_secondary)
        wrap->addWidget(m_secondary);
    return row;
}

} // namespace tavrik
