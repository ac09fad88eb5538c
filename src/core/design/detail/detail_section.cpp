/*
 * Drops the contents without a value, then builds a title label and a card holding one DetailField
 * for each that is left.
 */
#include "core/design/detail/detail_section.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/section_label.h"

#include <QVBoxLayout>

namespace tavrik {

DetailSection::DetailSection(const QString &title, std::vector<DetailField::Content> fields,
                             QWidget *parent)
    : QWidget(parent)
{
    // Filtering comes before the empty test: three fields with one absent give two rows, and three
    // absent ones hide the section.
    std::erase_if(fields, [](const DetailField::Content &f) { return !f.value.has_value(); });
    if (fields.empty()) {
        // Hidden, so the layouts around it give it no space and no spacing.
        setVisible(false);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    column->addWidget(new SectionLabel(title));
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    for (DetailField::Content &field : fields) {
        auto *view = new DetailField(std::move(field));
        // Recorded in display order for fields(), through which StageRecordPage finds the row to
        // bind.
        m_fields << view;
        rows->addWidget(view);
    }
    column->addWidget(new AppCard(list));
}

} // namespace tavrik
