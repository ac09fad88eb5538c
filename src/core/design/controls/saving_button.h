#pragma once

#include <QPushButton>

#include <optional>

namespace tavrik {

class CircularProgress;

// A form's filled confirming button with an optional leading icon of the icon font. While
// saving it is disabled and a small progress ring (20 px, stroke 2) stands where the icon was
// (before the label); the label stays, so the button keeps its size.
class SavingButton : public QPushButton
{
    Q_OBJECT
public:
    explicit SavingButton(const QString &label, std::optional<char32_t> icon = std::nullopt,
                          QWidget *parent = nullptr);

    void setSaving(bool saving);
    bool isSaving() const { return m_saving; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followTheme();
    void placeRing();

    std::optional<char32_t> m_icon;
    bool m_saving = false;
    CircularProgress *m_ring;
};

} // namespace tavrik
