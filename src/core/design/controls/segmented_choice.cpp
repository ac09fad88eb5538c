/*
 * Builds one checkable button per segment and keeps the chosen value in m_value. A click or
 * setValue() changes m_value first and then calls followTheme(), which compares each segment with
 * it to pick the icon. m_segments and m_buttons run in parallel, and the button group uses the
 * same index as its id, so their order must stay the same.
 */
#include "core/design/controls/segmented_choice.h"

#include "core/design/controls/glyph_icon.h"
#include "core/design/theme/button_look.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace tavrik {

namespace {
constexpr int segmentIconSize = 18;

// The lone segment is tested first, since index 0 would otherwise make it "first". With three
// segments the results are first, middle and last.
QString positionOf(int index, int count)
{
    if (count == 1)
        return QStringLiteral("only");
    if (index == 0)
        return QStringLiteral("first");
    return index == count - 1 ? QStringLiteral("last") : QStringLiteral("middle");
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
        button->setProperty(design::buttonVariant, QStringLiteral("segment"));
        button->setProperty(design::segmentPosition, positionOf(i, int(m_segments.size())));
        button->setCheckable(true);
        button->setChecked(m_segments[i].value == value);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_group->addButton(button, i);
        m_buttons.append(button);
        row->addWidget(button);
    }
    // idClicked comes from clicks and not from setChecked(), so setValue() emits no valueChanged.
    // A click on the chosen segment only redraws the icons. m_value is stored before the signal,
    // so a slot that calls value() reads the new choice.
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
    // The group is exclusive: it ignores unchecking its checked button, and checking another one
    // releases it. The old and new segments may therefore come in either order.
    for (int i = 0; i < m_segments.size(); ++i)
        m_buttons[i]->setChecked(m_segments[i].value == value);
    followTheme();
}

void SegmentedChoice::setLabels(const QStringList &labels)
{
    // A shorter list leaves the remaining labels as they are, and surplus labels are ignored.
    // Values stay untouched, so the choice survives.
    for (int i = 0; i < m_buttons.size() && i < labels.size(); ++i) {
        m_segments[i].label = labels[i];
        m_buttons[i]->setText(labels[i]);
    }
}

// Returns the first match when values repeat, and null when no segment has the value.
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
    // The segments' own look is the style's; their icons are drawn here in the ink of theirs.
    for (int i = 0; i < m_segments.size(); ++i) {
        // Taken from m_value, not from the button's checked state, so m_value has to be current
        // before this runs.
        const bool chosen = m_segments[i].value == m_value;
        const QColor colour =
            ButtonLook::of(m_buttons[i], chosen ? ButtonState::checked : ButtonState::normal).ink;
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
