#pragma once

#include <QWidget>

namespace tavrik {

class AppLocalizations;

// Tells a user who may not manage staff why no actions are offered: a lock beside "Owner only"
// over the reason, in an outlined box of the highest surface container.
class ForbiddenNoticeBanner : public QWidget
{
    Q_OBJECT
public:
    explicit ForbiddenNoticeBanner(const AppLocalizations &l10n, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrik
