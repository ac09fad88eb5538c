/*
 * Supplies the building blocks the step sections share: small layouts, bound text fields, buttons,
 * error texts and the card frames for active and inactive steps. The functions keep no state of
 * their own; the widgets they return pass to the caller, who places them in a parent. Object names
 * and the "active" property are set here, so that a step's card can be found and its state read in
 * the same way for each step.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_parts.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/motion/entrance.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/theme_host.h"
#include "features/enquiry_rodo/data/platform_image_picker.h"
#include "features/enquiry_rodo/domain/unreadable_photo_exception.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_tinted_box.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrik::enquiryRodo {

// The layout is installed on the widget and owned by it, so the widget must not have a layout yet.
QVBoxLayout *columnOf(QWidget *widget, int spacing, QMargins margins)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

// The text takes the spare width, and the icon keeps its own.
QWidget *iconRow(QWidget *icon, QWidget *text, Qt::Alignment iconAlignment)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(icon, 0, iconAlignment);
    layout->addWidget(text, 1);
    return row;
}

// The stretches divide the width left after the gap. At 312 pixels, stretches 2 and 1 give 200 and
// 100 if the widgets' size limits allow it.
QWidget *pairRow(QWidget *first, int firstStretch, QWidget *second, int secondStretch)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(first, firstStretch);
    layout->addWidget(second, secondStretch);
    return row;
}

// Both the icon and the widget below are optional; a widget that is passed in becomes a child of
// the box.
QWidget *doneBox(const QString &value, std::optional<char32_t> icon, QWidget *below)
{
    auto *box = new EnquiryRodoTintedBox(EnquiryRodoTintedBox::Tone::done);
    box->setObjectName(QStringLiteral("enquiryRodoDoneBox"));
    auto *column = columnOf(box, 6, {14, 12, 14, 12});
    auto *line = new QWidget;
    auto *lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(8);
    // Aligned to the top, so the icon stays beside the first line when the text wraps.
    if (icon) {
        auto *mark = new AppIcon(*icon, 20);
        mark->setColorRole(TextColor::primary);
        lineLayout->addWidget(mark, 0, Qt::AlignTop);
    }
    auto *label = TextBlock::styled(value, TextRole::bodyMedium, TextColor::normal, 700);
    label->setObjectName(QStringLiteral("enquiryRodoDoneText"));
    lineLayout->addWidget(label, 1);
    column->addWidget(line);
    if (below)
        column->addWidget(below);
    return box;
}

// The message may be absent when the box is built; the sections set it again on each refresh.
ErrorBox *errorBanner(const std::optional<QString> &message, const QString &name)
{
    auto *box = new ErrorBox;
    box->setObjectName(name);
    box->setIcon(glyph::error);
    box->setText(message);
    return box;
}

// A detail that is empty or only spaces leaves the head alone, without a dangling dot. Otherwise
// "Order: 7" and "Monday" give "Order: 7 · Monday", with the detail untrimmed.
QString doneLineWithDetail(const QString &head, const QString &detail)
{
    return detail.trimmed().isEmpty() ? head : head + QStringLiteral(" · ") + detail;
}

BusyButton *mainButton(const QString &label, const QString &name, bool busy, char32_t glyph)
{
    auto *button = new BusyButton(label);
    button->setObjectName(name);
    button->setGlyph(glyph);
    button->setBusy(busy);
    button->setAutoDefault(true);
    return button;
}

// Binds a field to a string of the caller. The target is kept by reference, so it must outlive the
// field.
FormField *field(const QString &label, const QString &hint, QString &target, const QString &name,
                 std::optional<char32_t> icon)
{
    auto *formField = new FormField;
    formField->setObjectName(name);
    formField->setLabel(label);
    formField->setHint(hint);
    if (icon)
        formField->setLeadingIcon(*icon);
    // Set before the connection is made, so filling in the stored text doesn't write back to the
    // target. With the field as context, the connection ends when the field is deleted.
    formField->setText(target);
    QObject::connect(formField->edit(), &QLineEdit::textChanged, formField,
                     [&target](const QString &value) { target = value; });
    return formField;
}

// Only a truly empty string becomes nullopt; spaces count as a value, so callers trim first.
std::optional<QString> nonEmpty(const QString &value)
{
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

// Rethrows the failure to find its type, as an exception_ptr can't be inspected directly. It must
// hold an exception, because rethrowing a null one is undefined.
QString failureMessage(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const UnreadablePhotoException &unreadable) {
        return unreadable.message();
    } catch (const PlatformPickerException &refused) {
        // A picker failure without a message leaves this handler and gets the general text at the
        // end, like the types not named here.
        if (refused.message())
            return *refused.message();
    } catch (...) {
    }
    return errorMessageOf(failure);
}

QString stepName(const AppLocalizations &l10n, EnquiryRodoStep step)
{
    switch (step) {
    case EnquiryRodoStep::Enquiry:
        return l10n.enquiryRodoStepEnquiry();
    case EnquiryRodoStep::Measurement:
        return l10n.enquiryRodoStepMeasurement();
    case EnquiryRodoStep::Proposal:
        return l10n.enquiryRodoStepProposal();
    case EnquiryRodoStep::Order:
        return l10n.enquiryRodoStepOrder();
    }
    // Reached only by a value outside the four steps. With no default case, the compiler can warn
    // when a new step is not handled.
    return {};
}

QString stepTitle(const AppLocalizations &l10n, EnquiryRodoStep step)
{
    return QString::number(stepNumber(step)) + QStringLiteral(". ") + stepName(l10n, step);
}

StatusChip *chipOf(EnquiryRodoStep step, const QString &label, StatusIntent intent)
{
    auto *status = new StatusChip(label, intent);
    status->setObjectName(QStringLiteral("enquiryRodoChip%1").arg(stepNumber(step)));
    return status;
}

// Frames a step's content under a header with title, optional trailing widget and chip. Only
// trailing may be null.
QWidget *activeSection(EnquiryRodoStep step, const QString &title, QWidget *trailing, QWidget *chip,
                       QWidget *content, bool enter)
{
    auto *inner = new QWidget;
    auto *column = columnOf(inner, 12);
    auto *header = new QWidget;
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(new SectionLabel(title), 1);
    if (trailing)
        headerLayout->addWidget(trailing);
    headerLayout->addWidget(chip);
    column->addWidget(header);
    column->addWidget(content);
    auto *card = new AppCard(inner);
    card->setObjectName(QStringLiteral("enquiryRodoSection%1").arg(stepNumber(step)));
    card->setProperty("active", true);
    // With enter set, the caller gets the Entrance wrapper, while the object name and "active"
    // property stay on the card inside it.
    return enter ? static_cast<QWidget *>(new Entrance(card, 0)) : card;
}

namespace {

char32_t stepIcon(EnquiryRodoStep step)
{
    switch (step) {
    case EnquiryRodoStep::Enquiry:
        return glyph::chat;
    case EnquiryRodoStep::Measurement:
        return glyph::straighten;
    case EnquiryRodoStep::Proposal:
        return glyph::receipt;
    case EnquiryRodoStep::Order:
        return glyph::shoppingCart;
    }
    return glyph::chat;
}

} // namespace

// Shows just the step's icon and title, for a step that can't be worked on yet. The card has the
// same object name as the active one, and only the "active" property tells them apart.
QWidget *inactiveSection(const AppLocalizations &l10n, EnquiryRodoStep step)
{
    auto *inner = new QWidget;
    auto *layout = new QHBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // At 40 % opacity: the colours carry it (a card already draws through an effect).
    QColor faint = ThemeHost::current().colors().onSurface;
    faint.setAlphaF(0.4);
    auto *icon = new AppIcon(stepIcon(step), 22);
    icon->setColor(faint);
    layout->addWidget(icon);
    auto *name = TextBlock::styled(stepTitle(l10n, step), TextRole::titleMedium);
    name->setColor(faint);
    layout->addWidget(name, 1);
    auto *card = new AppCard(inner);
    card->setObjectName(QStringLiteral("enquiryRodoSection%1").arg(stepNumber(step)));
    card->setProperty("active", false);
    return card;
}

} // namespace tavrik::enquiryRodo
