#pragma once

#include "core/design/motion/count_up.h"
#include "core/design/theme/tabular_text.h"
#include "core/status/status_intent.h"

#include <QWidget>

#include <optional>

namespace tavrik {

// The painted inside of a KpiTile; one widget, so the tile is one node for assistive technology.
class KpiBody : public QWidget
{
    Q_OBJECT
public:
    KpiBody(QString label, std::optional<long long> value, char32_t icon,
            std::optional<StatusIntent> intent, bool loading, QWidget *parent = nullptr);

    void setValue(std::optional<long long> value);
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    const QString &label() const { return m_label; }
    QString figureText() const { return m_loading ? QString() : m_count.text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A label longer than the tile wraps onto further lines and the tile grows to hold them.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QColor colour() const;
    void describe();
    const TabularText &figures() const;
    double labelLeft() const;
    double labelHeight(double width) const;

    QString m_label;
    char32_t m_icon;
    std::optional<StatusIntent> m_intent;
    bool m_loading;
    CountUp m_count;
    mutable std::optional<TabularText> m_figures;
    mutable QFont m_figuresFont;
};

} // namespace tavrik
