#pragma once

#include <QWidget>

namespace tavrik {

// A round 40 px avatar with one letter: in the primary container's colours for an active
// member, in muted surface colours for a revoked one.
class MemberAvatar : public QWidget
{
    Q_OBJECT
public:
    MemberAvatar(QString letter, bool active, QWidget *parent = nullptr);

    const QString &letter() const { return m_letter; }

    QSize sizeHint() const override { return {40, 40}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The first character of the first name, upper-cased; "?" without one.
    static QString letterOf(const QString &firstName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_letter;
    bool m_active;
};

} // namespace tavrik
