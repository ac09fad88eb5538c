#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QPushButton;

namespace tavrik {

// A row of segments of which exactly one is chosen: an outlined pill, the chosen segment filled
// in the secondary-container colour with a check mark in place of its icon.
class SegmentedChoice : public QWidget
{
    Q_OBJECT
public:
    struct Segment
    {
        QString value;
        QString label;
        std::optional<char32_t> icon;
    };

    explicit SegmentedChoice(QList<Segment> segments, const QString &value,
                             QWidget *parent = nullptr);

    QString value() const { return m_value; }
    void setValue(const QString &value);
    // New labels for the same segments (another interface language).
    void setLabels(const QStringList &labels);
    QPushButton *button(const QString &value) const;

Q_SIGNALS:
    void valueChanged(const QString &value);

private:
    void followTheme();

    QList<Segment> m_segments;
    QString m_value;
    QButtonGroup *m_group;
    QList<QPushButton *> m_buttons;
};

} // namespace tavrik
