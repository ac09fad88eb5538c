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

QWidget *SectionCard::kept(const QString &name, const std::function<QWidget *()> &make)
{
    QPointer<QWidget> &control = m_kept[name];
    if (!control)
        control = make();
    return control;
}

QWidget *SectionCard::drawnControl(const QString &name) const
{
    QWidget *control = m_kept.value(name);
    return control && m_card && m_card->isAncestorOf(control) ? control : nullptr;
}

BusyButton *SectionCard::button(ButtonLook look, char32_t glyph, const QString &label,
                                const char *name, const std::function<void()> &press)
{
    return keptButton(look, glyph, label, name, press, false);
}

BusyButton *SectionCard::commandButton(ButtonLook look, char32_t glyph, const QString &label,
                                       const char *name, const std::function<void()> &press)
{
    return keptButton(look, glyph, label, name, press, true);
}

BusyButton *SectionCard::keptButton(ButtonLook look, char32_t glyph, const QString &label,
                                    const char *name, const std::function<void()> &press,
                                    bool writes)
{
    auto *button = static_cast<BusyButton *>(kept(QString::fromLatin1(name), [&]() -> QWidget * {
        BusyButton *made = look(glyph, label, name);
        connect(made, &QPushButton::clicked, this, press);
        // The card's drawing shows the run busy.
        if (writes)
            writesFor(QString::fromLatin1(name))->bind(made, [](bool) {});
        return made;
    }));
    button->setLabel(label);
    return button;
}

void SectionCard::render()
{
    // The control of the drawing that has the focus: the new drawing places the same object
    // again. Moved there it is out of sight for a moment, and Qt would hand the focus on down
    // the chain (another block's control, the page scrolled to it): the focus waits on the card
    // meanwhile. A dialog opened over the card keeps its own.
    QPointer<QWidget> hadFocus = QApplication::focusWidget();
    if (!m_card || !m_card->isAncestorOf(hadFocus))
        hadFocus = nullptr;
    QPointer<QWidget> waiting = FocusPlace::waitingPlace(hadFocus, this);
    if (waiting)
        waiting->setFocus(Qt::OtherFocusReason);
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
    // Unless the user or the drawing's own code moved it meanwhile.
    QWidget *next = focusAfterDrawing(hadFocus);
    if (next && QApplication::focusWidget() == waiting && FocusPlace::standsShown(next) &&
        next->isEnabled())
        next->setFocus(Qt::OtherFocusReason);
}

} // namespace tavrik
