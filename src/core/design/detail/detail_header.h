#pragma once

#include "core/status/status_intent.h"

#include <QWidget>

#include <optional>

namespace tavrik {

class HeroTitle;
class StatusChip;

// The head of a detail page: the title in headlineMedium (the same hero tag as the list card's
// title, so it flies here), the subtitle, the status chip when both label and intent are given,
// and 24 px of space.
class DetailHeader : public QWidget
{
    Q_OBJECT
public:
    struct Content
    {
        QString title;
        std::optional<QString> subtitle;
        std::optional<QString> statusLabel;
        std::optional<StatusIntent> statusIntent;
        QString heroTag;
    };

    explicit DetailHeader(Content content, QWidget *parent = nullptr);

    HeroTitle *title() const { return m_title; }
    StatusChip *chip() const { return m_chip; }

private:
    HeroTitle *m_title;
    StatusChip *m_chip = nullptr;
};

} // namespace tavrik
