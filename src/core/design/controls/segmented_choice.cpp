#include "core/design/controls/segmented_choice.h"

#include "core/design/controls/glyph_icon.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace tavrik {

namespace {
constexpr int segmentHeight = 40;
constexpr int segmentIconSize = 18;

QString css(const QColor &c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}
} // namespace

SegmentedChoice::SegmentedChoice(QList<Segment> segments, const QString &value, QWidget *parent)
    : QWidget(parent)
    , m_segments(std::move(segments))
    , m_value(value)
    , m_group(new QButtonGroup(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < m_segments.size(); ++i) {
        auto *button = new QPushButton(m_segments[i].label);
        button->setObjectName(i == 0                       ? QStringLiteral("firstSegment")
                              : i == m_segments.size() - 1 ? QStringLiteral("lastSegment")
                                                           : QStringLiteral("middleSegment"));
        button->setCheckable(true);
        button->setChecked(m_segments[i].value == value);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_group->addButton(button, i);
        m_buttons.append(button);
        row->addWidget(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        const QString chosen = m_segments.at(id).value;
        const bool changed = chosen != m_value;
        m_value = chosen;
        followTheme();
        if (changed)
            Q_EMIT valueChanged(chosen);
    });
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &SegmentedChoice::followTheme);
    followTheme();
}

void SegmentedChoice::setValue(const QString &value)
{
    m_value = value;
    for (int i = 0; i < m_segments.size(); ++i)
        m_buttons[i]->setChecked(m_segments[i].value == value);
    followTheme();
}

void SegmentedChoice::setLabels(const QStringList &labels)
{
    for (int i = 0; i < m_buttons.size() && i < labels.size(); ++i) {
        m_segments[i].label = labels[i];
        m_buttons[i]->setText(labels[i]);
    }
}

QPushButton *SegmentedChoice::button(const QString &value) const
{
    for (int i = 0; i < m_segments.size(); ++i) {
        if (m_segments[i].value == value)
            return m_buttons[i];
    }
    return nullptr;
}

void SegmentedChoice::followTheme()
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &c = theme.colors();
    const int radius = segmentHeight / 2;
    setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; "
                       "border-radius: 0; min-height: %3px; max-height: %3px; padding: 0 12px; }"
                       "QPushButton:hover { background: %4; }"
                       "QPushButton:checked { background: %5; color: %6; }"
                       "QPushButton#middleSegment, QPushButton#lastSegment { border-left: none; }"
                       "QPushButton#firstSegment { border-top-left-radius: %7px; "
                       "border-bottom-left-radius: %7px; }"
                       "QPushButton#lastSegment { border-top-right-radius: %7px; "
                       "border-bottom-right-radius: %7px; }")
            .arg(css(c.onSurface), css(c.outline))
            .arg(segmentHeight - 2)
            .arg(css(color::withOpacity(c.onSurface, 0.08)), css(c.secondaryContainer),
                 css(c.onSecondaryContainer))
            .arg(radius));
    for (int i = 0; i < m_segments.size(); ++i) {
        const bool chosen = m_segments[i].value == m_value;
        const QColor colour = chosen ? c.onSecondaryContainer : c.onSurface;
        if (chosen)
            m_buttons[i]->setIcon(glyphIcon(glyph::check, segmentIconSize, colour));
        else if (m_segments[i].icon)
            m_buttons[i]->setIcon(glyphIcon(*m_segments[i].icon, segmentIconSize, colour));
        else
            m_buttons[i]->setIcon(QIcon());
        m_buttons[i]->setIconSize(QSize(segmentIconSize, segmentIconSize));
    }
}

} // namespace tavrik
