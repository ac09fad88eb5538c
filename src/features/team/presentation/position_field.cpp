/*
 * Stacks three pages, a loading text, a failure row and a drop-down, and shows one at a time.
 * setOptions picks the page and fills m_options and the drop-down together, so a row index in one
 * is valid in the other; shownId, validate and describeShown then work from the page and index it
 * left. A user's pick goes out through the chosen signal, while changes made by a refill are muted
 * with m_filling, so callers can refill without hearing an echo.
 */
#include "features/team/presentation/position_field.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrik {

// The localizations are kept by reference and read again on later calls, so they must outlive the
// field. The widgets are created without a parent here; the layouts and the stack adopt them as
// they are added.
PositionField::PositionField(const AppLocalizations &l10n, bool describe, QWidget *parent)
    : QWidget(parent)
    , m_l10n(l10n)
    , m_describe(describe)
    , m_states(new QStackedWidget)
    , m_loading(new TextBlock(l10n.teamPositionsLoading(), TextRole::bodyLarge))
    , m_failure(new QWidget)
    , m_combo(new QComboBox)
    , m_description(new TextBlock({}, TextRole::bodySmall))
    , m_message(new TextBlock(l10n.teamPositionLabel(), TextRole::bodySmall))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *label = new TextBlock(l10n.teamPositionLabel(), TextRole::labelMedium);
    label->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(label);

    m_loading->setObjectName(QStringLiteral("positionsLoading"));
    m_loading->setColorRole(TextColor::onSurfaceVariant);
    m_failure->setObjectName(QStringLiteral("positionsFailed"));
    auto *failureRow = new QHBoxLayout(m_failure);
    failureRow->setContentsMargins(0, 4, 0, 4);
    failureRow->setSpacing(8);
    auto *failureIcon = new AppIcon(glyph::error, 20);
    failureIcon->setColorRole(TextColor::error);
    auto *failureText = new TextBlock(l10n.teamPositionsFailed(), TextRole::bodyMedium);
    failureText->setColorRole(TextColor::error);
    failureRow->addWidget(failureIcon, 0, Qt::AlignTop);
    failureRow->addWidget(failureText, 1);

    m_combo->setObjectName(QStringLiteral("positionChoice"));
    m_combo->setAccessibleName(l10n.teamPositionLabel());
    m_combo->setPlaceholderText(l10n.teamPositionLabel());
    // The width hint follows a fixed minimum of 12 characters instead of the longest option, so a
    // long position name does not widen the surrounding form.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(12);
    m_states->addWidget(m_loading);
    m_states->addWidget(m_failure);
    m_states->addWidget(m_combo);
    column->addWidget(m_states);

    m_description->setObjectName(QStringLiteral("positionDescription"));
    m_description->setColorRole(TextColor::onSurfaceVariant);
    m_description->hide();
    column->addWidget(m_description);
    m_message->setColorRole(TextColor::error);
    m_message->hide();
    column->addWidget(m_message);

    connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Runs before the guard so that the description follows the index even when the change is
        // not reported. An index of -1 means no entry and must not reach m_options.at below.
        describeShown();
        if (m_filling || index < 0)
            return;
        m_message->hide();
        Q_EMIT chosen(m_options.at(index).id);
    });
}

void PositionField::setOptions(const AsyncValue<QList<PositionOption>> &options,
                               const std::optional<QString> &preferred, bool noEntryUnlessPreferred)
{
    const QList<PositionOption> *loaded = options.valueOrNull();
    // A list that is being reloaded, or that carries an error, does not count as loaded: the
    // drop-down appears only for a settled result.
    if (!loaded || options.isLoading() || options.hasError()) {
        m_options.clear();
        // Loading wins over an old error, so a retry after a failure shows the loading text again
        // and not the failure row.
        m_states->setCurrentWidget(options.hasError() && !options.isLoading() ? m_failure
                                                                              : m_loading);
        // A stack asks for the height of its tallest page; fixing it to the shown page avoids
        // empty space under a shorter one.
        m_states->setFixedHeight(m_states->currentWidget()->sizeHint().height());
        describeShown();
        return;
    }
    // clear, addItem and setCurrentIndex can each change the current index, and without this flag
    // each such change could be reported as a user's choice.
    m_filling = true;
    // Two options the list would show alike ("manager" and "Manager " both read "Manager")
    // cannot be told apart: the first stands for both.
    m_options.clear();
    QSet<QString> shownNames;
    for (const PositionOption &option : *loaded)
        if (const QString name = option.localizedName(m_l10n); !shownNames.contains(name)) {
            shownNames.insert(name);
            m_options.append(option);
        }
    m_combo->clear();
    // Starts from the fallback row, which the loop replaces when it meets the preferred id. With
    // ids a, b, c and b preferred, 0 becomes 1; with an unknown preferred id it stays 0, or -1
    // under noEntryUnlessPreferred, which leaves the placeholder showing.
    int shown = m_options.isEmpty() || noEntryUnlessPreferred ? -1 : 0;
    for (int i = 0; i < m_options.size(); ++i) {
        m_combo->addItem(m_options.at(i).localizedName(m_l10n), m_options.at(i).id);
        if (preferred && m_options.at(i).id == *preferred)
            shown = i;
    }
    m_combo->setCurrentIndex(shown);
    m_filling = false;
    m_states->setCurrentWidget(m_combo);
    m_states->setFixedHeight(m_combo->sizeHint().height());
    // Needed although the index signal also does this: no signal comes when the index stays the
    // same, and during the fill the stack may still be on another page, where shownId gives
    // nothing.
    describeShown();
}

std::optional<QString> PositionField::shownId() const
{
    // The drop-down keeps its old rows while another page is shown, but m_options is empty then,
    // so the page has to be checked before the index is used.
    if (m_states->currentWidget() != m_combo || m_combo->currentIndex() < 0)
        return std::nullopt;
    return m_options.at(m_combo->currentIndex()).id;
}

// A true result does not promise an id, since it is also given on the loading and failure pages; a
// caller that needs one must still look at shownId. The message raised here goes away with the
// next pick or the next successful check.
bool PositionField::validate()
{
    // While the positions load or after they failed there is nothing to judge.
    const bool valid = m_states->currentWidget() != m_combo || shownId().has_value();
    m_message->setVisible(!valid);
    return valid;
}

void PositionField::setChoiceEnabled(bool enabled)
{
    m_combo->setEnabled(enabled);
}

void PositionField::describeShown()
{
    const std::optional<QString> id = shownId();
    QString description;
    if (id)
        description = m_options.at(m_combo->currentIndex()).localizedDescription(m_l10n);
    m_description->setText(description);
    // An empty description hides the line altogether, because a visible empty label would still
    // take up space in the column.
    m_description->setVisible(m_describe && id && !description.isEmpty());
}

} // namespace tavrik
