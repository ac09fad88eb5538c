#include "core/design/theme/text_fit.h"

#include "core/design/design_fixture.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using TextFitTest = test::ThemedTest;

// The quick answer must be the shaped one at every width, right around the limit too.
TEST_F(TextFitTest, AnswersAsShapingDoes)
{
    const QFont font = ThemeHost::current().font(TextRole::titleMedium);
    const QFontMetricsF metrics(font);
    const TextFit fit(font);
    const QStringList texts{
        "Aigerim Nurlanovna 1234",
        "AVAVAVAVAVAV To Ty Yo",
        "Айгерім Нұрланқызы",
        "ООО «Мебельная фабрика»",
        "مرحبا بالعالم",
        "e\u0301e\u0301e\u0301 combining",
        "🙂 WWW",
        "",
    };
    for (const QString &text : texts) {
        const qreal exact = metrics.horizontalAdvance(text);
        for (qreal width = 20; width < 400; width += 0.5)
            ASSERT_EQ(fit.fitsOneLine(text, width), exact <= width)
                << text.toStdString() << " at " << width;
    }
}

} // namespace
} // namespace tavrik
