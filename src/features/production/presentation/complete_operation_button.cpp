/*
 * A button that holds a work order's operation and opens the completion dialog for it. The
 * constructor sets up the look, ties the enabled state to the write run if there is one, and draws
 * the icon. A click builds a new dialog from the values held at that moment, so setOperation
 * affects the dialogs opened after it.
 */
#include "features/production/presentation/complete_operation_button.h"

#include "core/design/overlays/write_run.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/container.h"
#include "l10n/app_localizations.h"

#include <QPainter>

namespace tavrik {

namespace {

constexpr int glyphSize = 18;

} // namespace

CompleteOperationButton::CompleteOperationButton(Container &container, QString workOrder,
                                                 WorkOrderOperation operation, double quantity,
                                                 OperationCompletedAction onCompleted,
                                                 WriteRun *run, QWidget *parent)
    : QPushButton(container.read(appLocalizationsProvider)->operationComplete(), parent)
    , m_container(container)
    , m_workOrder(std::move(workOrder))
    , m_operation(std::move(operation))
    , m_quantity(quantity)
    , m_onCompleted(std::move(onCompleted))
    , m_run(run)
{
    setObjectName(QStringLiteral("completeOperationButton"));
    setProperty(design::buttonVariant, QStringLiteral("tonal"));
    // Inside a dialog a push button is auto-default, and Enter could then press it.
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(glyphSize, glyphSize));
    // The icon's colour is fixed in its pixels, so a theme change needs a new drawing.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this,
            &CompleteOperationButton::paintGlyph);
    connect(this, &QPushButton::clicked, this, [this] { openDialog(); });
    // The run is optional. Without one, nothing here disables the button.
    if (m_run)
        m_run->bind(this, [this](bool busy) { setEnabled(!busy); });
    paintGlyph();
}

void CompleteOperationButton::paintGlyph()
{
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels but drawn in logical ones: at a ratio of 2 it has 36 by
    // 36 pixels, and the glyph is still painted into 18 by 18.
    QPixmap pixmap(QSize(glyphSize, glyphSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, QRectF(0, 0, glyphSize, glyphSize), glyph::check, glyphSize,
              ThemeHost::current().colors().onSecondaryContainer);
    // Painting must end before the pixmap is handed on as an icon.
    painter.end();
    setIcon(QIcon(pixmap));
}

void CompleteOperationButton::setOperation(WorkOrderOperation operation, double quantity)
{
    m_operation = std::move(operation);
    m_quantity = quantity;
}

CompleteOperationDialog *CompleteOperationButton::openDialog()
{
    // Over the window, not the button: a card rebuilt meanwhile must not take the dialog along.
    auto *dialog = new CompleteOperationDialog(m_container, window(), m_workOrder, m_operation,
                                               m_quantity, m_onCompleted, m_run);
    // The dialog deletes itself once closed, so the returned pointer must not be used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog modal to its window and returns at once, without waiting for an
    // answer.
    dialog->open();
    return dialog;
}

} // namespace tavrik
