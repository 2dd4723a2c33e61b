#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QFont>
#include <QFontMetrics>

#include "desktop/FontWarmUp.h"
#include "support/QtApp.h"

namespace {

QFont BoldPixels(int size)
{
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    font.setPixelSize(size);
    return font;
}

struct TWarmUpCase {
    const char* name;
    std::function<void(TFontWarmUp&, const std::vector<QFont>&)> use;
};

// Every order a start may call in ends, with nothing left running and no font harmed: the
// start that only answers never prepares, a failed start may finish before it prepared.
TEST(FontWarmUpTest, EveryOrderOfCallsEnds)
{
    TestApplication();
    const TWarmUpCase cases[] = {
        {"never started", [](TFontWarmUp&, const std::vector<QFont>&) {}},
        {"never started, prepared", [](TFontWarmUp& w, const std::vector<QFont>& f) { w.Prepare(f); }},
        {"started only", [](TFontWarmUp& w, const std::vector<QFont>&) { w.Start(); }},
        {"started twice", [](TFontWarmUp& w, const std::vector<QFont>&) { w.Start(); w.Start(); }},
        {"prepared with no fonts", [](TFontWarmUp& w, const std::vector<QFont>&) { w.Start(); w.Prepare({}); }},
        {"prepared", [](TFontWarmUp& w, const std::vector<QFont>& f) { w.Start(); w.Prepare(f); }},
        {"prepared twice", [](TFontWarmUp& w, const std::vector<QFont>& f) { w.Start(); w.Prepare(f); w.Prepare(f); }},
        {"finished, then prepared", [](TFontWarmUp& w, const std::vector<QFont>& f) { w.Start(); w.Finish(); w.Prepare(f); }},
        {"finished twice", [](TFontWarmUp& w, const std::vector<QFont>& f) { w.Start(); w.Prepare(f); w.Finish(); w.Finish(); }},
    };
    for (const TWarmUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QFont> fonts = {BoldPixels(17), QFont()};
        const int before = QFontMetrics(fonts[0]).height();
        {
            TFontWarmUp warmUp;
            c.use(warmUp, fonts);
        }
        EXPECT_EQ(QFontMetrics(fonts[0]).height(), before);
    }
}

// The main thread measures the very fonts it handed over while the thread looks them up.
TEST(FontWarmUpTest, FontsHandedOverStayUsableMeanwhile)
{
    TestApplication();
    for (int size = 9; size < 30; ++size) {
        const std::vector<QFont> fonts = {BoldPixels(size), QFont(QStringLiteral("Serif"), size)};
        TFontWarmUp warmUp;
        warmUp.Start();
        warmUp.Prepare(fonts);
        for (const QFont& font : fonts) {
            EXPECT_GT(QFontMetrics(font).horizontalAdvance(QStringLiteral("Quillory")), 0);
        }
        warmUp.Finish();
    }
}

} // namespace
