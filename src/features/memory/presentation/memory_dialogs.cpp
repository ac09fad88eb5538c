/*
 * Builds the two dialogs for a remembered fact, one showing it whole and one correcting its text,
 * along with the functions that open them. The correction dialog reports through its `answered`
 * signal, which fires once at most: from `finished` when the dialog is closed, or from the
 * destructor when it goes away without that. `askFactCorrection` waits for this signal, so its
 * caller sees a single optional text. The height of the edit field follows its content through
 * `fitField`, which runs at construction, on each text change and after each resize.
 */
#include "features/memory/presentation/memory_dialogs.h"

#include "core/async/next_signal.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_tokens.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrik {

namespace {

constexpr int fieldWidth = 420;

// The leading stretch pushes the buttons to the end of the row in the order given. The returned
// layout has no owner until the caller adds it to another.
QHBoxLayout *actionRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace

MemoryFactViewDialog::MemoryFactViewDialog(QWidget *parent, const MemoryFact &fact,
                                           const AppLocalizations &l10n)
    : ModalPanel(parent)
    , m_close(new QPushButton(l10n.memoryClose()))
{
    setObjectName(QStringLiteral("memoryFactView"));
    const QString title =
        fact.scope == MemoryScope::company ? l10n.memoryAboutCompany() : l10n.memoryAboutMe();
    setAccessibleName(title);
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(new TextBlock(title, TextRole::headlineSmall));
    column->addSpacing(16);
    auto *text = new TextBlock(fact.text, TextRole::bodyLarge);
    text->setObjectName(QStringLiteral("memoryViewText"));
    column->addWidget(text);
    column->addSpacing(12);
    auto *chip =
        new StatusChip(fact.confirmed ? l10n.memoryConfirmed() : l10n.memorySystemInferred(),
                       fact.confirmed ? StatusIntent::success : StatusIntent::neutral);
    column->addWidget(chip, 0, Qt::AlignLeft);
    column->addSpacing(12);
    auto *source = new TextBlock(l10n.memorySource(fact.sourceLabel), TextRole::bodySmall);
    source->setObjectName(QStringLiteral("memoryViewSource"));
    source->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(source);
    column->addSpacing(24);

    m_close->setProperty(design::buttonVariant, QStringLiteral("text"));
    setDefaultButton(m_close);
    column->addLayout(actionRow({m_close}));
    connect(m_close, &QPushButton::clicked, this, &ModalPanel::accept);
}

EditFactDialog::EditFactDialog(QWidget *parent, const QString &text, const AppLocalizations &l10n)
    : ModalPanel(parent)
    , m_field(new QPlainTextEdit(text))
    , m_cancel(new QPushButton(l10n.memoryCancel()))
    , m_save(new QPushButton(l10n.memorySave()))
{
    setObjectName(QStringLiteral("memoryEditDialog"));
    setAccessibleName(l10n.memoryEditTitle());
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(new TextBlock(l10n.memoryEditTitle(), TextRole::headlineSmall));
    column->addSpacing(16);
    m_field->setObjectName(QStringLiteral("memoryEditField"));
    m_field->setPlaceholderText(l10n.memoryFactHint());
    m_field->setAccessibleName(l10n.memoryFactHint());
    // Tab moves on to the buttons instead of typing a tab character, so the dialog can be used
    // from the keyboard.
    m_field->setTabChangesFocus(true);
    m_field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_field->moveCursor(QTextCursor::End);
    m_field->setMinimumWidth(fieldWidth);
    m_field->installEventFilter(this);
    column->addWidget(m_field);
    column->addSpacing(24);

    m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    setDefaultButton(m_save);
    column->addLayout(actionRow({m_cancel, m_save}));

    connect(m_cancel, &QPushButton::clicked, this, &ModalPanel::reject);
    connect(m_save, &QPushButton::clicked, this, &ModalPanel::accept);
    connect(m_field->document(), &QTextDocument::contentsChanged, this, &EditFactDialog::fitField);
    // Every way of closing ends here, with anything but acceptance giving no text. Saving an
    // emptied field answers with an empty string, which is not the same as none.
    connect(this, &ModalPanel::finished, this, [this](int result) {
        answer(result == ModalPanel::Accepted ? std::optional(m_field->toPlainText().trimmed())
                                              : std::nullopt);
    });
    // The text was set before `contentsChanged` was connected, so the first fit has to be made by
    // hand.
    fitField();
}

EditFactDialog::~EditFactDialog()
{
    // Covers a dialog destroyed before it finished, for example together with its parent: whoever
    // awaits the answer gets none instead of waiting on. After a normal close this does nothing.
    answer(std::nullopt);
}

bool EditFactDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A new width wraps the text anew.
    if (watched == m_field && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &EditFactDialog::fitField);
    return ModalPanel::eventFilter(watched, event);
}

void EditFactDialog::fitField()
{
    // Two lines at least, four at most; longer texts scroll inside the field. The chrome is
    // the theme's field padding and its border (one pixel wider while focused).
    m_field->ensurePolished();
    // Read after polishing, so that the metrics belong to the styled font.
    const int lineHeight = m_field->fontMetrics().lineSpacing();
    // `QPlainTextEdit` gives its document height in lines, not pixels. One line is raised to 2,
    // three stay 3 and nine are cut to 4; at a line height of 20, three lines take 60 pixels plus
    // the chrome.
    const int lines = std::clamp(static_cast<int>(m_field->document()->size().height()), 2, 4);
    const int chrome = 2 * (tokens::fieldVerticalPadding + 2) +
                       2 * static_cast<int>(m_field->document()->documentMargin());
    m_field->setFixedHeight(lines * lineHeight + chrome);
}

void EditFactDialog::answer(std::optional<QString> text)
{
    if (m_answered)
        return;
    // Set before the signal goes out, so a listener that closes or deletes the dialog cannot cause
    // a second answer.
    m_answered = true;
    Q_EMIT answered(std::move(text));
}

void showMemoryFact(QWidget *parent, const MemoryFact &fact, const AppLocalizations &l10n)
{
    auto *dialog = new MemoryFactViewDialog(parent, fact, l10n);
    // No one keeps the pointer: the dialog deletes itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

QCoro::Task<std::optional<QString>> askFactCorrection(QWidget *parent, QString text,
                                                      const AppLocalizations &l10n)
{
    auto *dialog = new EditFactDialog(parent, text, l10n);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->field()->setFocus();
    dialog->open();
    NextSignal answer(dialog, &EditFactDialog::answered);
    // The dialog must not be touched after this wait, as it deletes itself on closing. `l10n` is
    // used only before it.
    co_return co_await answer;
}

} // namespace tavrik
