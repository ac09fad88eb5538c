/*
 * Adds stage changes to RecordPage: stageTap() makes the tap action and showStageChanges() binds
 * the tappable field, both on the same WriteRun.
 */
#include "core/design/detail/stage_record_page.h"

#include "core/design/detail/detail_section.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/stage_sheet.h"
#include "core/design/overlays/write_run.h"

namespace tavrik {

StageRecordPage::StageRecordPage(Container &container, QString id, QWidget *parent)
    : RecordPage(container, parent)
    , m_id(std::move(id))
    , m_stageWrites(new WriteRun(this))
{
}

std::function<void()> StageRecordPage::stageTap(QString current,
                                                std::function<QCoro::Task<>(QString stage)> save)
{
    return [this, current = std::move(current), save = std::move(save)] {
        // Copied, not moved, into the inner closure, because the field can be tapped again and
        // needs both values each time.
        runUnawaited([this, current, save] {
            return changeStage(m_stageWrites, this, l10n(), m_catalog, current, save);
        });
    };
}

void StageRecordPage::showStageChanges(DetailSection *section)
{
    // A chevron means a tap action is set, which picks out the stage field without knowing its
    // label.
    for (DetailField *field : section->fields())
        if (field->hasChevron())
            bindStageField(m_stageWrites, field);
}

} // namespace tavrik
