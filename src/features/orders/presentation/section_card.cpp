#include "features/orders/presentation/section_card.h"

#include "core/design/cards/app_card.h"
#include "core/design/layout/focus_place.h"
#include "core/design/states/error_message.h"

#include <QApplication>
#include <QVBoxLayout>

namespace tavrik {

SectionCard::SectionCard(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

bool SectionCard::isBusy() const
{
    for (const WriteRun *run : m_writes)
        if (run->isBusy())
            return true;
    return false;
}

bool SectionCard::isBusy(const QString &command) const
{
    const WriteRun *run = m_writes.value(command);
    return run && run->isBusy();
}

WriteRun *SectionCard::writesFor(const QString &command)
{
    WriteRun *&run = m_writes[command];
    if (!run) {
        run = new WriteRun(this);
        run->bind(this, [this](bool busy) {
            if (busy)
                m_error.reset();
            redraw();
        });
    }
    return run;
}

void SectionCard::redraw()
{
    m_scope->render();
}

void SectionCard::setErrorText(std::optional<QString> text)
{
    m_error = std::move(text);
    redraw();
}

QString SectionCard::failureMessage(const std::exception_ptr &failure)
{
    return errorMessageOf(failure);
}

void SectionCard::render()
{
    // The control that had the focus gets it back in the new drawing, found by its name.
    QString focusedName;
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focusedName = focused->objectName();
    auto *card = new AppCard(buildContent());
    if (m_card) {
        // Out of the tree at once, so that nothing finds the old drawing's controls; deleted
        // later, as a click on one of them may be what drew the card anew.
        m_layout->removeWidget(m_card);
        m_card->hide();
        m_card->setParent(nullptr);
        m_card->deleteLater();
    }
    m_card = card;
    m_layout->addWidget(card);
    card->show();
    // Its controls joined the window's Tab order at its end: Tab goes on from them to what is
    // laid out below the card, not to the top of the window.
    FocusPlace::placeInTabOrder(card);
    if (!focusedName.isEmpty()) {
        if (auto *again = card->findChild<QWidget *>(focusedName))
            again->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace tavrik
