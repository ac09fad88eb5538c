#pragma once

#include <QWidget>

namespace tavrik {

// A round avatar in the primary colour with initials in bold, in the colour on primary.
class InitialsAvatar : public QWidget
{
    Q_OBJECT
public:
    InitialsAvatar(int radius, int fontSize, QWidget *parent = nullptr);

    void setInitials(const QString &initials);
    QString initials() const { return m_initials; }

    QSize sizeHint() const override { return {2 * m_radius, 2 * m_radius}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_radius;
    int m_fontSize;
    QString m_initials;
};

} // namespace tavrik
