#pragma once

#include "core/design/detail/detail_field.h"

#include <QWidget>

#include <vector>

namespace tavrik {

// A titled card of detail fields. Only the fields with a value are shown (an empty text is a
// value); a section with none takes no space at all, title included.
class DetailSection : public QWidget
{
    Q_OBJECT
public:
    DetailSection(const QString &title, std::vector<DetailField::Content> fields,
                  QWidget *parent = nullptr);

    // The fields shown, in their given order.
    QList<DetailField *> fields() const { return m_fields; }

private:
    QList<DetailField *> m_fields;
};

} // namespace tavrik
