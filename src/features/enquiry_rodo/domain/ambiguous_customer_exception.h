#pragma once

#include "features/enquiry_rodo/domain/customer_candidate.h"

#include <QList>
#include <QString>

#include <exception>
#include <string>

namespace tavrik {

// The server found several customers matching a conversion and wants the user to choose one.
// Not a FrappeException: the screen shows the candidates rather than a failure.
class AmbiguousCustomerException : public std::exception
{
public:
    static inline const QString defaultMessage = QStringLiteral("Ambiguous customer");

    AmbiguousCustomerException(QString message, QList<CustomerCandidate> candidates);

    const QString &message() const { return m_message; }
    const QList<CustomerCandidate> &candidates() const { return m_candidates; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    QList<CustomerCandidate> m_candidates;
    std::string m_what;
};

} // namespace tavrik
