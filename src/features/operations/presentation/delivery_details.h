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
    // Shows another reading of the same delivery in place.
    void setDelivery(const NotificationDelivery &delivery, const AppLocalizations &l10n);

    // The actions its status offers; none when it offers no such action.
    QPushButton *cancelButton() const { return m_delivery.canCancel() ? m_cancel : nullptr; }
    QPushButton *retryButton() const { return m_delivery.canRetry() ? m_retry : nullptr; }
    void setBusy(bool busy);

Q_SIGNALS:
    void cancelClicked();
    void retryClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showReading(const NotificationDelivery &delivery, const AppLocalizations &l10n);

    NotificationDelivery m_delivery;
    QWidget *m_content;
    QWidget *m_texts; // drawn anew for each reading
    QPushButton *m_cancel;
    QPushButton *m_retry;
};

} // namespace tavrik
