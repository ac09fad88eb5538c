#pragma once

#include "features/assistant/domain/assistant_event.h"
#include "features/assistant/presentation/call_description.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QVBoxLayout;

namespace tavrik {

class AppCard;
class AppIcon;
class AppLocalizations;
class TextBlock;

// The card under the messages while the assistant waits for the user to approve the actions it
// proposed: a clock in the warning colour and "Confirm this action", the note that nothing has
// happened yet, one block per proposed call (its tool in bold and its arguments, as the server
// named them), then "Cancel" and "Approve" at the end side. Both buttons are disabled while the
// assistant is busy. One row of the message list, a widget of its own.
class ConfirmationCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int iconSize = 20;
    static constexpr int lineIndent = 12;

    explicit ConfirmationCard(QWidget *parent = nullptr);

    void setTexts(const AppLocalizations &l10n);
    void setRequest(const AssistantNeedsConfirmation &request);
    void setBusy(bool busy);
    // Fonts and colours of the installed theme.
    void restyle();

    QPushButton *approveButton() const { return m_approve; }
    QPushButton *rejectButton() const { return m_reject; }
    // The tool names and argument lines as shown, indented lines led by two spaces.
    QStringList callTexts() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void approveClicked();
    void rejectClicked();

private:
    AppCard *m_card;
    AppIcon *m_icon;
    TextBlock *m_title;
    TextBlock *m_note;
    QWidget *m_calls;
    QVBoxLayout *m_callsLayout;
    QWidget *m_callsContent = nullptr;
    QList<CallLine> m_lines;
    QPushButton *m_reject;
    QPushButton *m_approve;
    std::optional<AssistantNeedsConfirmation> m_request;
};

} // namespace tavrik
