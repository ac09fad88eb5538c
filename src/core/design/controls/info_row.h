#pragma once

#include <QWidget>

namespace tavrik {

class TextBlock;

// An icon (20 px, outline colour), the label in bodyMedium taking the remaining width, and the
// value in labelMedium coloured onSurfaceVariant at the end, allowed to shrink.
class InfoRow : public QWidget
{
    Q_OBJECT
public:
    InfoRow(char32_t icon, const QString &label, const QString &value, QWidget *parent = nullptr);

    QString label() const;
    QString value() const;

private:
    TextBlock *m_label;
    TextBlock *m_value;
};

} // namespace tavrik
