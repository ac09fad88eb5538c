/*
 * Asks the user to approve or reject proposed tool calls and passes the answer on as signals. The
 * constructor builds a fixed frame of heading, note and buttons around an empty place for the
 * calls. setTexts() fills in the wording and setRequest() the calls, independently of each other,
 * so a change of language leaves the call blocks alone. The card decides nothing itself: its owner
 * handles the signals and calls setBusy().
 */
#include "features/assistant/presentation/confirmation_card.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "features/assistant/presentation/call_description.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

ConfirmationCard::ConfirmationCard(QWidget *parent)
    : QWidget(parent)
    , m_icon(new AppIcon(glyph::schedule, iconSize))
    , m_title(new TextBlock({}, TextRole::titleSmall))
    , m_note(new TextBlock({}, TextRole::bodyMedium))
    , m_calls(new QWidget)
    , m_callsLayout(new QVBoxLayout(m_calls))
    , m_reject(new QPushButton)
    , m_approve(new QPushButton)
{
    setObjectName(QStringLiteral("confirmationCard"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(m_icon, 0, Qt::AlignTop);
    heading->addWidget(m_title, 1);
    column->addLayout(heading);
    m_note->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(m_note);
    m_callsLayout->setContentsMargins(0, 0, 0, 0);
    // This widget stays for the life of the card and holds the place between the note and the
    // buttons; setRequest() swaps only what is inside it.
    column->addWidget(m_calls);
    m_reject->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_approve->setProperty(design::buttonVariant, QStringLiteral("filled"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_reject);
    buttons->addWidget(m_approve);
    column->addLayout(buttons);

    m_card = new AppCard(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    connect(m_approve, &QPushButton::clicked, this, &ConfirmationCard::approveClicked);
    connect(m_reject, &QPushButton::clicked, this, &ConfirmationCard::rejectClicked);
    // Gives the icon its first colour; a later change of theme needs another call.
    restyle();
}

void ConfirmationCard::setTexts(const AppLocalizations &l10n)
{
    m_title->setText(l10n.chatConfirmTitle());
    m_note->setText(l10n.chatConfirmNote());
    m_reject->setText(l10n.chatConfirmReject());
    m_approve->setText(l10n.chatConfirmApprove());
    // One container for assistive technology, named by its title.
    setAccessibleName(l10n.chatConfirmTitle());
    m_card->setAccessibleName(l10n.chatConfirmTitle());
}

// Only the calls are compared, as they are all the card displays of a request. An equal list keeps
// the existing blocks, so repeating a request costs no rebuild.
void ConfirmationCard::setRequest(const AssistantNeedsConfirmation &request)
{
    if (m_request && m_request->calls == request.calls)
        return;
    m_request = request;
    m_lines.clear();
    // The calls are built anew in a fresh container: nothing of the last request stays.
    delete m_callsContent;
    // The deleted container took its text blocks with it and left m_callsLayout by itself. At the
    // first request the pointer was null, and deleting null does nothing.
    m_callsContent = new QWidget;
    auto *column = new QVBoxLayout(m_callsContent);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    for (const PendingToolCall &call : request.calls) {
        auto *tool = new TextBlock(call.tool, TextRole::bodyMedium);
        tool->setWeight(600);
        column->addWidget(tool);
        // m_lines records what is displayed, in the same order, for callTexts() to read. A call
        // with two argument lines adds three entries: the tool, then the two lines.
        m_lines.append({call.tool, false});
        for (const CallLine &line : describeCall(call)) {
            auto *text = new TextBlock(line.text, TextRole::bodySmall);
            text->setColorRole(TextColor::onSurfaceVariant);
            auto *indent = new QHBoxLayout;
            // The indent is the margin of a row made for this one text, 12 pixels or none.
            indent->setContentsMargins(line.indented ? lineIndent : 0, 0, 0, 0);
            indent->addWidget(text);
            column->addLayout(indent);
            m_lines.append(line);
        }
    }
    m_callsLayout->addWidget(m_callsContent);
    updateGeometry();
}

QStringList ConfirmationCard::callTexts() const
{
    QStringList texts;
    for (const CallLine &line : m_lines)
        texts.append((line.indented ? QStringLiteral("  ") : QString()) + line.text);
    return texts;
}

// Touches the buttons only. setRequest() does not enable them again, so they stay disabled across
// requests until this is called with false.
void ConfirmationCard::setBusy(bool busy)
{
    m_reject->setEnabled(!busy);
    m_approve->setEnabled(!busy);
}

void ConfirmationCard::restyle()
{
    m_icon->setColor(ThemeHost::current().statusColors().warning);
}

// The texts wrap, so the layout works out the height for the given width.
int ConfirmationCard::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

} // namespace tavrik
