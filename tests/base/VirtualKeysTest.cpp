/*
 * Checks that VirtualKeyFromQt gives the expected key codes. Both Return and Enter map to 13, and
 * Qt keys with no counterpart map to 0.
 */
#include <gtest/gtest.h>

#include <Qt>

#include "base/VirtualKeys.h"

TEST(VirtualKeysTest, QtKeysMapToVirtualKeyCodes)
{
    struct Case {
        int qt;
        uint16_t vk;
    } cases[] = {
        {Qt::Key_Space, 32}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_A, 65},
        {Qt::Key_Z, 90},     {Qt::Key_0, 48},      {Qt::Key_9, 57},     {Qt::Key_F1, 112},
        {Qt::Key_F4, 115},   {Qt::Key_Escape, 27}, {Qt::Key_Left, 37},  {Qt::Key_Down, 40},
        {Qt::Key_unknown, 0}, {Qt::Key_VolumeUp, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyFromQt(c.qt), c.vk) << std::hex << c.qt;
    }
}
