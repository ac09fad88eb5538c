/*
 * Shows the outcome of an invitation: who was invited to which position, the server's next step if
 * there is one, and a warning if no password was set. The constructor builds the content once from
 * the result, adding the two optional parts independently of each other. Each way of closing
 * offered here leads to accept(), and resizeEvent() fits the panel's width to the space around it.
 */
#include "features/team/presentation/invite_success_dialog.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrik {

namespace {

constexpr int inviteSuccessMaxWidth = 600;

// The next-step box: the highest surface container with rounded corners.
class NextStepBox : public QWidget
{
protected:
    // The colour is looked up at each paint instead of being stored, so a repaint after a theme
    // change picks up the new one.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeHost::current().colors().surfaceContainerHighest);
        // With no pen there is no outline to keep inside, so the fill may use the full rectangle
        // without an inset.
        painter.drawRoundedRect(QRectF(rect()), tokens::controlRadius, tokens::controlRadius);
    }
};

QWidget *nextStepBox(const QString &nextStep, const AppLocalizations &l10n)
{
    // Made without a parent: the layout the caller adds the box to gives it one, and with it an
    // owner.
    auto *box = new NextStepBox;
    box->setObjectName(QStringLiteral("inviteNextStep"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    auto *icon = new AppIcon(glyph::info, 20);
    icon->setColorRole(TextColor::primary);
    auto *title = new TextBlock(l10n.teamNextStep(), TextRole::titleSmall);
    title->setWeight(700);
    heading->addWidget(icon);
    heading->addWidget(title, 1);
    column->addLayout(heading);
    auto *text = new TextBlock(nextStep, TextRole::bodySmall); // the server's text, as sent
    text->setObjectName(QStringLiteral("inviteNextStepText"));
    text->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(text);
    return box;
}

} // namespace

InviteSuccessDialog::InviteSuccessDialog(const TeamInviteResult &result,
                                         const AppLocalizations &l10n, QWidget *parent)
    : ModalPanel(parent)
{
    setObjectName(QStringLiteral("inviteSuccessDialog"));
    setAccessibleName(l10n.teamInvitedTitle());
    // A first upper limit; the first resize replaces it with a fixed width.
    panel()->setMaximumWidth(inviteSuccessMaxWidth);
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    auto *icon = new AppIcon(glyph::checkCircle, 24);
    icon->setColorRole(TextColor::primary);
    auto *title = new TextBlock(l10n.teamInvitedTitle(), TextRole::titleLarge);
    title->setWeight(700);
    auto *close = new IconButton(glyph::close, l10n.teamClose());
    connect(close, &IconButton::clicked, this, &ModalPanel::accept);
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    // The position is named by the application from the reply, in the user's language.
    auto *sentence =
        new TextBlock(l10n.teamInvitedMessage(result.user, result.position.localizedName(l10n)),
                      TextRole::bodyLarge);
    sentence->setObjectName(QStringLiteral("inviteSentence"));
    column->addWidget(sentence);
    // A next step of blanks only would leave an empty box, so it counts as none. Trimming serves
    // this test alone; the box gets the text unchanged.
    if (result.nextStep && !result.nextStep->trimmed().isEmpty())
        column->addWidget(nextStepBox(*result.nextStep, l10n));
    // The warning depends on the flag alone, so it can appear below a next step as well as without
    // one.
    if (!result.passwordSet) {
        auto *warning = new QWidget;
        warning->setObjectName(QStringLiteral("invitePasswordNotSet"));
        auto *row = new QHBoxLayout(warning);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto *warningIcon = new AppIcon(glyph::warning, 16);
        warningIcon->setColorRole(TextColor::error);
        auto *text = new TextBlock(l10n.teamPasswordNotSet(), TextRole::bodySmall);
        text->setColorRole(TextColor::error);
        row->addWidget(warningIcon);
        row->addWidget(text, 1);
        column->addWidget(warning);
    }
    auto *closeButton = new QPushButton(l10n.teamClose());
    closeButton->setObjectName(QStringLiteral("inviteSuccessClose"));
    // As the default button it reacts to Enter even when the focus is elsewhere in the dialog, for
    // example on a text.
    setDefaultButton(closeButton); // Enter closes it
    connect(closeButton, &QPushButton::clicked, this, &ModalPanel::accept);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(closeButton);
    column->addLayout(actions);
    // Focus is set last, when the button has been placed in the panel, so the keyboard starts at
    // the closing action.
    closeButton->setFocus();
}

void InviteSuccessDialog::resizeEvent(QResizeEvent *event)
{
    ModalPanel::resizeEvent(event);
    // Leaves 24 pixels on either side within the limits of 280 and 600: a width of 1000 gives 952
    // and is cut to 600, 500 gives 452, and 300 gives 252 and is raised to 280, which leaves only
    // 10 on either side.
    panel()->setFixedWidth(std::clamp(width() - 48, 280, inviteSuccessMaxWidth));
}

} // namespace tavrik
