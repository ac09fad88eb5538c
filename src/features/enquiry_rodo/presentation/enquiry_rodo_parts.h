#pragma once

#include "core/design/theme/glyphs.h"
#include "core/status/status_intent.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_step.h"

#include <QMargins>
#include <QString>
#include <Qt>

#include <exception>
#include <optional>

class QVBoxLayout;
class QWidget;

namespace tavrik {

class AppLocalizations;
class BusyButton;
class ErrorBox;
class FormField;
class StatusChip;

// The small pieces the enquiry pipeline's page and its step sections are made of, one copy for
// all of them.
namespace enquiryRodo {

QVBoxLayout *columnOf(QWidget *widget, int spacing = 12, QMargins margins = {});

// An icon before a text that takes the rest of the line.
QWidget *iconRow(QWidget *icon, QWidget *text, Qt::Alignment iconAlignment = {});

// Two controls side by side, 12 px apart, sharing the width by their stretches.
QWidget *pairRow(QWidget *first, int firstStretch, QWidget *second, int secondStretch);

// A done box: an optional icon and bold text, then optional lines below.
QWidget *doneBox(const QString &value, std::optional<char32_t> icon = glyph::done,
                 QWidget *below = nullptr);

ErrorBox *errorBanner(const std::optional<QString> &message, const QString &name);

// A done box's line: the head, then " · " and the detail only when there is one.
QString doneLineWithDetail(const QString &head, const QString &detail);

BusyButton *mainButton(const QString &label, const QString &name, bool busy, char32_t glyph);

// A text field whose edits go into `target`.
FormField *field(const QString &label, const QString &hint, QString &target, const QString &name,
                 std::optional<char32_t> icon = std::nullopt);

std::optional<QString> nonEmpty(const QString &value);

// A failure to show: a photo that cannot be read and the picker's own message are worded
// already, in the interface language; everything else the shared way.
QString failureMessage(std::exception_ptr failure);

QString stepName(const AppLocalizations &l10n, EnquiryRodoStep step);
// "2. Measurement": the step's number and name, as a section's title begins.
QString stepTitle(const AppLocalizations &l10n, EnquiryRodoStep step);

StatusChip *chipOf(EnquiryRodoStep step, const QString &label, StatusIntent intent);

// An active section: a card with the header row and the content, entering with the motion.
QWidget *activeSection(EnquiryRodoStep step, const QString &title, QWidget *trailing, QWidget *chip,
                       QWidget *content, bool enter);

// A step not reached yet: its icon and name, faint.
QWidget *inactiveSection(const AppLocalizations &l10n, EnquiryRodoStep step);

} // namespace enquiryRodo

} // namespace tavrik
