# Precompiled headers: the Qt, QCoro, GoogleTest and standard headers most files include, parsed
# once per layer instead of once per file. The sets stay slim on purpose: every header in a set
# is read into every file of the targets that use it, so a header enters only when most files
# of its layer include it anyway, and never a whole-module header such as <QtWidgets>. A layer
# with a handful of files (l10n, main, the benchmarks) gains nothing and has none.

# Core: values, JSON, tasks.
set(TAVRIK_PCH_CORE
  <QByteArray> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QJsonValue> <QList>
  <QObject> <QPointer> <QString> <QStringList> <QTimer> <QUrl>
  <QCoro/QCoroTask>
  <chrono> <exception> <functional> <memory> <optional> <stdexcept> <utility> <vector>)

# Widgets: what the design system, the shell and the screens draw and lay out with.
set(TAVRIK_PCH_WIDGETS
  <QColor> <QEvent> <QHBoxLayout> <QPainter> <QPushButton> <QVBoxLayout> <QVariantAnimation>
  <QWidget>)

# Tests: GoogleTest and Qt's test helpers, on top of the two above.
set(TAVRIK_PCH_TESTS <QTest> <gtest/gtest.h>)
