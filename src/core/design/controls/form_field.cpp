#include "core/design/controls/form_field.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace tavrik {

namespace {
constexpr int fieldIconSize = 20;
constexpr int trailingButtonSize = 40;
} // namespace

FormField::FormField(QWidget *parent)
    : QWidget(parent)
    , m_label(new TextBlock({}, TextRole::labelMedium))
    , m_edit(new QLineEdit)
    , m_message(new TextBlock({}, TextRole::bodySmall))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_label->setColorRole(TextColor::onSurfaceVariant);
    m_label->hide();
    m_message->hide();
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(m_message);
    m_edit->installEventFilter(this);
    // A refusal shown after a submission goes once the text is put right: a message that no
    // longer holds would send the user looking for a fault that is gone. Typing never shows
    // a new one; that waits for the next submission.
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        if (m_error && !(m_validator && m_validator(m_edit->text())))
            clearError();
    });
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &FormField::followTheme);
}

QString FormField::text() const
{
    return m_edit->text();
}

void FormField::setText(const QString &text)
{
    m_edit->setText(text);
    // A text put into the field (loaded, or set by the screen) shows its start, as a reader
    // begins: QLineEdit leaves the cursor at the end and shows a long text's tail.
    m_edit->setCursorPosition(0);
}

void FormField::setLabel(const QString &label)
{
    m_label->setText(label);
    m_label->setVisible(!label.isEmpty());
    m_edit->setAccessibleName(label);
}

void FormField::setHint(const QString &hint)
{
    m_edit->setPlaceholderText(hint);
}

void FormField::setHelp(const QString &help)
{
    m_help = help;
    showMessage();
}

void FormField::setLeadingIcon(char32_t icon)
{
    if (!m_leading) {
        m_leading = new AppIcon(icon, fieldIconSize, m_edit);
        m_leading->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_leading->setIcon(icon);
    m_leading->show();
    followTheme();
}

void FormField::setEditTextStyle(double size, int weight, double letterSpacing)
{
    m_editText = EditText{size, weight, letterSpacing};
    followTheme();
}

IconButton *FormField::addTrailingButton(char32_t icon, const QString &toolTip)
{
    auto *button = new IconButton(icon, toolTip, fieldIconSize, m_edit);
    button->setFocusPolicy(Qt::NoFocus); // the field keeps the focus; Tab goes to the next one
    m_trailing.append(button);
    button->show();
    followTheme();
    return button;
}

void FormField::setPasswordToggle(const QString &showTip, const QString &hideTip, ToggleFace face)
{
    if (!m_showButton) {
        // Two buttons in one place, one shown at a time.
        const bool action = face == ToggleFace::action;
        m_showButton = new IconButton(action ? glyph::visibility : glyph::visibilityOff, showTip,
                                      fieldIconSize, m_edit);
        m_hideButton = new IconButton(action ? glyph::visibilityOff : glyph::visibility, hideTip,
                                      fieldIconSize, m_edit);
        for (IconButton *button : {m_showButton, m_hideButton}) {
            // Reached with Tab right after the field; a click leaves the focus in the field.
            button->setFocusPolicy(Qt::TabFocus);
            connect(button, &QToolButton::clicked, this, [this, button] {
                const bool hadFocus = button->hasFocus();
                setTextHidden(!isTextHidden());
                // The other button takes the place, and the focus, of the one pressed.
                if (hadFocus)
                    passwordToggle()->setFocus(Qt::TabFocusReason);
            });
        }
        QWidget::setTabOrder(m_edit, m_showButton);
        QWidget::setTabOrder(m_showButton, m_hideButton);
        setTextHidden(true);
    }
    for (auto [button, tip] :
         {std::pair{m_showButton, showTip}, std::pair{m_hideButton, hideTip}}) {
        button->setToolTip(tip);
        button->setAccessibleName(tip);
    }
}

IconButton *FormField::passwordToggle() const
{
    if (!m_showButton)
        return nullptr;
    return isTextHidden() ? m_showButton : m_hideButton;
}

bool FormField::isTextHidden() const
{
    return m_edit->echoMode() == QLineEdit::Password;
}

void FormField::setTextHidden(bool hidden)
{
    m_edit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    if (m_showButton) {
        m_showButton->setVisible(hidden);
        m_hideButton->setVisible(!hidden);
    }
    placeIcons();
}

bool FormField::validate()
{
    m_error = m_validator ? m_validator(m_edit->text()) : std::nullopt;
    showMessage();
    followTheme();
    return !m_error;
}

void FormField::clearError()
{
    m_error.reset();
    showMessage();
    followTheme();
}

void FormField::showMessage()
{
    m_message->setText(m_error.value_or(m_help));
    m_message->setColorRole(m_error ? TextColor::error : TextColor::onSurfaceVariant);
    m_message->setMaxLines(m_error ? std::nullopt : std::optional(2));
    m_message->setVisible(m_error || !m_help.isEmpty());
}

bool FormField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::Resize)
        placeIcons();
    if (watched == m_edit && event->type() == QEvent::EnabledChange)
        followTheme();
    return QWidget::eventFilter(watched, event);
}

void FormField::placeIcons()
{
    // Icons sit in the field's padding; the text keeps clear of them.
    const int h = m_edit->height();
    int left = 0;
    if (m_leading) {
        m_leading->setGeometry(12, (h - fieldIconSize) / 2, fieldIconSize, fieldIconSize);
        left = 12 + fieldIconSize + 8 - tokens::fieldHorizontalPadding;
    }
    int right = m_edit->width() - 4;
    const auto place = [&](std::initializer_list<IconButton *> buttons) {
        right -= trailingButtonSize;
        for (IconButton *button : buttons)
            button->setGeometry(right, (h - trailingButtonSize) / 2, trailingButtonSize,
                                trailingButtonSize);
    };
    if (m_showButton)
        place({m_showButton, m_hideButton});
    for (auto it = m_trailing.rbegin(); it != m_trailing.rend(); ++it)
        place({*it});
    const int rightMargin = right == m_edit->width() - 4
                                ? 0
                                : m_edit->width() - right - tokens::fieldHorizontalPadding + 4;
    m_edit->setTextMargins(std::max(left, 0), 0, std::max(rightMargin, 0), 0);
}

void FormField::followTheme()
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &colors = theme.colors();
    if (m_leading)
        m_leading->setColor(m_edit->isEnabled() ? colors.onSurfaceVariant
                                                : color::withOpacity(colors.onSurface, 0.38));
    if (m_editText) {
        QFont font = theme.font(TextRole::bodyLarge);
        font.setPixelSize(std::max(1, int(std::lround(m_editText->size * theme.textScale()))));
        font.setWeight(static_cast<QFont::Weight>(m_editText->weight));
        font.setLetterSpacing(QFont::AbsoluteSpacing, m_editText->letterSpacing);
        m_edit->setFont(font);
    }
    // A refused field keeps the error colour, focused or not.
    m_edit->setProperty(design::fieldError, m_error.has_value());
    m_edit->update();
    placeIcons();
}

} // namespace tavrik
