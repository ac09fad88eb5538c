#pragma once

#include "features/operations/domain/delivery.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tavrik {

class AppLocalizations;

// The opened part of a delivery card, laid over the painted card below its header: the
// message, the attempts, the next attempt, the last error in the danger colour, the event key
// as selectable text, and "Cancel" / "Retry" as the status allows. A click on its empty part
// goes through to the list, so the card closes as it opened.
class DeliveryDetails : public QWidget
{
    Q_OBJECT
public:
    DeliveryDetails(const NotificationDelivery &delivery, const AppLocalizations &l10n,
                    QWidget *parent = nullptr);

    // The height of the details at that card width (inside the card's padding).
    int contentHeight(int cardWidth) const;
    const NotificationDelivery &delivery() const { return m_delivery; }

    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *retryButton() const { return m_retry; }
    void setBusy(bool busy);

Q_SIGNALS:
    void cancelClicked();
    void retryClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    NotificationDelivery m_delivery;
    QWidget *m_content;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_retry = nullptr;
};

} // namespace tavrik
