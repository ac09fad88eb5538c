/*
 * While m_saving is set, a transparent icon holds the place of the leading icon and a progress
 * ring is laid over it. setSaving() is the switch: it drives the enabled state, the icon and the
 * ring together. followTheme() draws the icon and runs again when the theme changes, and
 * placeRing() works out the ring's position and runs again on a resize or font change.
 */
#include "core/design/controls/saving_button.h"

#include "core/design/controls/circular_progress.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QPixmap>

namespace tavrik {

namespace {
constexpr int glyphSize = 20;
}

SavingButton::SavingButton(const QString &label, std::optional<char32_t> icon, QWidget *parent)
    : QPushButton(label, parent)
    , m_icon(icon)
    , m_ring(new CircularProgress(glyphSize, 2, this))
{
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    setAutoDefault(false);
    setIconSize(QSize(glyphSize, glyphSize));
    // The disabled button's label colour: the ring stands out on its fill in both themes.
    m_ring->setColor([](const AppTheme &theme) { return theme.colors().onSurfaceVariant; });
    m_ring->hide();
    followTheme();
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &SavingButton::followTheme);
}

void SavingButton::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    // followTheme() and placeRing() both read m_saving, so it must change before they run.
    m_saving = saving;
    setEnabled(!saving);
    followTheme();
    m_ring->setVisible(saving);
    placeRing();
}

void SavingButton::followTheme()
{
    if (m_saving) {
        // An empty icon of the same size keeps the label where it was; the ring covers it.
        QPixmap blank(glyphSize, glyphSize);
        blank.fill(Qt::transparent);
        setIcon(QIcon(blank));
    } else if (m_icon) {
        setIcon(glyphIcon(*m_icon, glyphSize, ThemeHost::current().colors().onPrimary));
    }
}

void SavingButton::placeRing()
{
    if (!m_saving)
        return;
    const QString label = text();
    const int labelWidth = fontMetrics().horizontalAdvance(label);
    const int gap = label.isEmpty() ? 0 : 8;
    const int contentWidth = glyphSize + gap + labelWidth;
    // Centres icon, gap and label as one group: at width 120 with a 52 px label the group is 20 +
    // 8 + 52 = 80, so the ring starts at 20. A group wider than the button starts at 0.
    const int x = std::max(0, (width() - contentWidth) / 2);
    m_ring->move(x, (height() - glyphSize) / 2);
    m_ring->raise();
}

void SavingButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        placeRing();
}

void SavingButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    placeRing();
}

} // namespace tavrik
