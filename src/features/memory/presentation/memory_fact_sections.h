#pragma once

#include "features/memory/domain/memory_fact.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class MemoryFactCard;

// The facts under "About company", then under "About me", each section with its cards in the
// list's order or a card saying it is empty. A new list replaces only the cards whose fact
// changed and drops the cards of facts that are gone, so a change to one fact leaves the other
// cards (and the keyboard focus in them) as they are.
class MemoryFactSections : public QWidget
{
    Q_OBJECT
public:
    using CardFactory = std::function<MemoryFactCard *(const MemoryFact &)>;

    MemoryFactSections(const QList<MemoryFact> &facts, const AppLocalizations &l10n,
                       CardFactory factory, QWidget *parent = nullptr);

    void showFacts(const QList<MemoryFact> &facts);
    // Every card, company facts first.
    QList<MemoryFactCard *> cards() const;
    // The italic line of an empty section, or null while the section has facts.
    QLabel *emptyCompanyNote() const;
    QLabel *emptyUserNote() const;

private:
    struct Section
    {
        QVBoxLayout *cards = nullptr;
        QWidget *empty = nullptr;
        QLabel *note = nullptr;
        QList<MemoryFactCard *> shown;
    };

    void addSection(Section &section, const QString &title, const QString &emptyText);
    void sync(Section &section, const QList<MemoryFact> &facts);
    void refill(Section &section, const QList<MemoryFact> &facts);
    void replace(Section &section, qsizetype index, const MemoryFact &fact);

    CardFactory m_factory;
    Section m_company;
    Section m_user;
};

} // namespace tavrik
