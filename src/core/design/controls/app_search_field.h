#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QGraphicsOpacityEffect;
class QLineEdit;

namespace tavrik {

class AppIcon;
class AppLocalizations;
class Container;
class IconButton;
class WatchScope;

// The search field of the lists. It reports the text once typing pauses for the debounce, and
// at once when the text is cleared or a recent search is picked. With a recent key it remembers
// what was searched (on submit, on leaving the field, on picking a recent one) and, while the
// field has the focus and is empty, offers those searches as chips with "Clear history".
class AppSearchField : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QString &)>;
    struct Options
    {
        std::optional<QString> hint; // "Search" when none
        QString initialValue;
        std::optional<QString> recentKey; // none: no recent searches
        std::chrono::milliseconds debounce{300};
        // Enter reports the text at once, in place of the pending one.
        bool reportOnSubmit = false;
    };

    AppSearchField(Container &container, OnChanged onChanged, Options options,
                   QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    // The search the list applies now, as its state holds it. When that changes to one the
    // field does not show (a filter cleared by a button, a list reset after an addition), the
    // field shows it, so what it shows is always the search in force; typing not yet reported
    // is left alone while the search in force stays what it was.
    void showSearchInForce(const QString &search);
    IconButton *clearButton() const { return m_clear; }
    // The strip of recent searches (its chips and "Clear history"); shown or not.
    QWidget *recentStrip() const { return m_strip; }
    bool isRecentStripShown() const { return m_stripWanted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void rebuildStrip();
    void edited(const QString &text);
    void clear();
    void apply(const QString &text);
    void record(const QString &text);
    void followText();
    void followStrip();
    void placeEditChildren();
    void placeStrip();

    OnChanged m_onChanged;
    Options m_options;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QLineEdit *m_edit;
    AppIcon *m_searchIcon;
    IconButton *m_clear;
    QGraphicsOpacityEffect *m_clearOpacity;
    QVariantAnimation m_clearFade;
    QWidget *m_stripHolder;
    QWidget *m_strip;
    QVariantAnimation m_stripSize;
    QTimer m_debounce;
    QString m_pending;
    QString m_inForce;
    QStringList m_recent;
    QStringList m_shownRecent;
    QString m_shownLanguage;
    bool m_stripWanted = false;
    bool m_clearWanted = false;
};

} // namespace tavrik
