/*
 * Turns the loaded captures and the current choice into drop-down entries and reports the one the
 * user picks. entriesFor makes the list, keyOf condenses it and the choice into one string to
 * compare, and showEntries fills the box. Each item carries the capture's name as its data, so its
 * text can be shortened while picks and lookups still go by name.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_capture_selector.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/plain_text.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_parts.h"
#include "l10n/app_localizations.h"

#include <QBoxLayout>
#include <QComboBox>

#include <algorithm>

namespace tavrik {

namespace {

QString captureEntryText(const CaptureSummary &capture)
{
    return capture.customerHint.value_or(capture.spokenText) + QStringLiteral(" (") +
           capture.status + QStringLiteral(")");
}

} // namespace

QList<EnquiryRodoCaptureSelector::Entry>
EnquiryRodoCaptureSelector::entriesFor(const QList<CaptureSummary> &captures,
                                       const std::optional<QString> &chosen,
                                       const CaptureSummary *chosenRead)
{
    QList<Entry> entries;
    bool listed = false;
    for (const CaptureSummary &capture : captures) {
        entries.append({capture.name, captureEntryText(capture)});
        listed = listed || capture.name == chosen;
    }
    if (chosen && !listed) {
        // A `chosenRead` that belongs to another capture is ignored, and the bare name then serves
        // as the text.
        const bool read = chosenRead && chosenRead->name == *chosen;
        entries.prepend({*chosen, read ? captureEntryText(*chosenRead) : *chosen});
    }
    return entries;
}

QString EnquiryRodoCaptureSelector::keyOf(const QList<Entry> &entries,
                                          const std::optional<QString> &chosen)
{
    // The control characters keep neighbours apart: name "ab" with text "c" and name "a" with text
    // "bc" give different keys.
    QString key = chosen.value_or(QString());
    for (const Entry &entry : entries)
        key += QChar(0x1f) + entry.name + QChar(0x1e) + entry.text;
    return key;
}

EnquiryRodoCaptureSelector::EnquiryRodoCaptureSelector(const AppLocalizations &l10n,
                                                       QBoxLayout *into,
                                                       std::function<void(const QString &)> choose)
{
    auto *column = enquiryRodo::columnOf(this, 4);
    column->addWidget(enquiryRodo::iconRow(
        new AppIcon(glyph::chat, 18),
        TextBlock::styled(l10n.enquiryRodoSelectCapture(), TextRole::labelLarge)));
    into->insertWidget(0, this);
    m_box = new QComboBox(this);
    m_box->setObjectName(QStringLiteral("enquiryRodoCaptureSelector"));
    m_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_box->setMinimumContentsLength(12);
    // `activated` fires only for the user's own picks, so refilling the box in showEntries never
    // calls `choose`.
    connect(m_box, &QComboBox::activated, this,
            [box = m_box, choose = std::move(choose)](int index) {
                choose(box->itemData(index).toString());
            });
    column->addWidget(m_box);
}

void EnquiryRodoCaptureSelector::showEntries(const QList<Entry> &entries,
                                             const std::optional<QString> &chosen)
{
    m_box->clear();
    const QFontMetrics metrics(m_box->font());
    for (const Entry &entry : entries) {
        // Texts wider than 560 pixels are cut with an ellipsis; the tool tip set next holds the
        // full one.
        m_box->addItem(metrics.elidedText(entry.text, Qt::ElideRight, 560), entry.name);
        m_box->setItemData(m_box->count() - 1, plainText::toolTip(entry.text), Qt::ToolTipRole);
    }
    // findData gives -1 for a name that is not listed, which becomes the first entry.
    m_box->setCurrentIndex(std::max(0, m_box->findData(chosen.value_or(QString()))));
    setVisible(entries.size() >= 2);
}

} // namespace tavrik
