/*
 * Builds a dialog with a title, a message, optional lines and one button, and reports its end
 * through closed without saying how it ended. The button, Esc and a click on the scrim reach
 * finish() by way of ModalPanel's finished signal, and the destructor calls it as well.
 */
#include "core/design/overlays/info_panel.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

InfoPanel::InfoPanel(QWidget *parent, const QString &title, const QString &message,
                     const QStringList &lines, const QString &closeLabel)
    : ModalPanel(parent)
    , m_close(new QPushButton(closeLabel))
{
    setAccessibleName(title);
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(new TextBlock(title, TextRole::headlineSmall));
    column->addSpacing(16);
    auto *body = new TextBlock(message, TextRole::bodyMedium);
    body->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(body);
    if (!lines.isEmpty())
        column->addSpacing(8);
    for (const QString &line : lines) {
        column->addWidget(new TextBlock(line, TextRole::bodyMedium));
        column->addSpacing(4);
    }
    // Adds to the 4 left after the last line: the buttons stand 28 below a list, but 24 below a
    // bare message.
    column->addSpacing(24);

    m_close->setProperty(design::buttonVariant, QStringLiteral("text"));
    setDefaultButton(m_close);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(m_close);
    column->addLayout(actions);

    connect(m_close, &QPushButton::clicked, this, &ModalPanel::accept);
    connect(this, &ModalPanel::finished, this, &InfoPanel::finish);
}

InfoPanel::~InfoPanel()
{
    finish();
}

void InfoPanel::finish()
{
    if (m_finished)
        return;
    // Set first, so a slot that deletes the panel does not make the destructor emit again.
    m_finished = true;
    Q_EMIT closed();
}

} // namespace tavrik
