/*
 * Splits the facts by scope into two stacked sections and keeps one card for each fact, built by
 * the factory the owner passes in. A new list goes through showFacts() to sync(), which compares
 * it by fact name with the cards on show and then drops, replaces or rebuilds cards. The shown
 * list of a section and its card layout must hold the same cards in the same order, as indexes
 * into one stand for the other. The card for an empty section is built once and only shown or
 * hidden.
 */
#include "features/memory/presentation/memory_fact_sections.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/section_label.h"
#include "core/design/theme/design_properties.h"
#include "features/memory/presentation/memory_fact_card.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

namespace tavrik {

namespace {

constexpr int cardGap = 8;

QList<MemoryFact> factsOf(const QList<MemoryFact> &facts, MemoryScope scope)
{
    QList<MemoryFact> result;
    for (const MemoryFact &fact : facts)
        if (fact.scope == scope)
            result.append(fact);
    return result;
}

// The card of an empty section: one italic line in the muted colour.
QWidget *emptyCard(const QString &text, QLabel *&note)
{
    note = new QLabel(text);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setProperty(design::textColor, QStringLiteral("onSurfaceVariant"));
    QFont font = note->font();
    font.setItalic(true);
    note->setFont(font);
    return new AppCard(note);
}

// A card leaves at once but is deleted only after the event being handled now.
void discard(QWidget *card)
{
    card->hide();
    // Once detached, the card is no longer deleted along with its old parent, so the deferred
    // delete below is what frees it.
    card->setParent(nullptr);
    card->deleteLater();
}

} // namespace

MemoryFactSections::MemoryFactSections(const QList<MemoryFact> &facts, const AppLocalizations &l10n,
                                       CardFactory factory, QWidget *parent)
    : QWidget(parent)
    , m_factory(std::move(factory))
{
    setObjectName(QStringLiteral("memoryFactSections"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    addSection(m_company, l10n.memoryAboutCompany(), l10n.memoryNoCompanyFacts());
    column->addSpacing(24);
    addSection(m_user, l10n.memoryAboutMe(), l10n.memoryNoUserFacts());
    // Comes after both addSection() calls, because sync() uses the section's layout and its empty
    // card.
    showFacts(facts);
}

void MemoryFactSections::addSection(Section &section, const QString &title,
                                    const QString &emptyText)
{
    // The cast relies on the constructor having installed a QVBoxLayout before the first section
    // is added.
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addWidget(new SectionLabel(title));
    section.cards = new QVBoxLayout;
    section.cards->setContentsMargins(0, 0, 0, 0);
    section.cards->setSpacing(cardGap);
    column->addLayout(section.cards);
    section.empty = emptyCard(emptyText, section.note);
    column->addWidget(section.empty);
}

void MemoryFactSections::showFacts(const QList<MemoryFact> &facts)
{
    sync(m_company, factsOf(facts, MemoryScope::company));
    sync(m_user, factsOf(facts, MemoryScope::user));
}

void MemoryFactSections::sync(Section &section, const QList<MemoryFact> &facts)
{
    // The usual change keeps the shown facts in order, with some changed or gone: walk both
    // lists and touch only those. Anything else (a fact added or moved) fills the section anew.
    std::vector<bool> kept(section.shown.size(), false);
    // With A, B, C shown and A, C wanted, the walk keeps A and C and next ends at 2, the full
    // size. With A, B shown and B, A wanted, only B is matched, next stops at 1 and the section is
    // refilled.
    qsizetype next = 0;
    for (qsizetype i = 0; i < section.shown.size() && next < facts.size(); ++i)
        if (section.shown.at(i)->fact().name == facts.at(next).name) {
            kept[i] = true;
            ++next;
        }
    if (next < facts.size()) {
        refill(section, facts);
        return;
    }
    // Goes from the back so that taking a card out does not shift the indexes still to be checked
    // against kept.
    for (qsizetype i = section.shown.size() - 1; i >= 0; --i)
        if (!kept[i])
            discard(section.shown.takeAt(i));
    // By now shown and facts have equal length and the same names at each index, so they can be
    // compared pairwise.
    for (qsizetype i = 0; i < facts.size(); ++i)
        if (!(section.shown.at(i)->fact() == facts.at(i)))
            replace(section, i, facts.at(i));
    section.empty->setVisible(facts.isEmpty());
}

void MemoryFactSections::refill(Section &section, const QList<MemoryFact> &facts)
{
    for (MemoryFactCard *card : std::as_const(section.shown))
        discard(card);
    section.shown.clear();
    for (const MemoryFact &fact : facts) {
        MemoryFactCard *card = m_factory(fact);
        section.cards->addWidget(card);
        section.shown.append(card);
    }
    section.empty->setVisible(facts.isEmpty());
}

void MemoryFactSections::replace(Section &section, qsizetype index, const MemoryFact &fact)
{
    MemoryFactCard *old = section.shown.at(index);
    // Asked before the old card is hidden, since hiding it takes the focus away. isAncestorOf()
    // does not count the card itself, hence the second test.
    const bool hadFocus = old->isAncestorOf(QApplication::focusWidget()) || old->hasFocus();
    MemoryFactCard *card = m_factory(fact);
    // replaceWidget() hands back the old layout item, which the caller owns; deleting it leaves
    // the old card alive for discard().
    delete section.cards->replaceWidget(old, card);
    section.shown[index] = card;
    discard(old);
    if (hadFocus)
        card->setFocus(Qt::OtherFocusReason);
}

QList<MemoryFactCard *> MemoryFactSections::cards() const
{
    return m_company.shown + m_user.shown;
}

QLabel *MemoryFactSections::emptyCompanyNote() const
{
    // isVisibleTo() asks about the card's own state, so the answer holds even while the window is
    // not shown.
    return m_company.empty->isVisibleTo(this) ? m_company.note : nullptr;
}

QLabel *MemoryFactSections::emptyUserNote() const
{
    return m_user.empty->isVisibleTo(this) ? m_user.note : nullptr;
}

} // namespace tavrik
