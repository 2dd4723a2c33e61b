/*
 * Checks TBitmap's size handling and PNG saving. A resize keeps the pixels that lie inside both
 * the old and the new size and paints the rest white. A size that cannot be allocated leaves the
 * bitmap as it was, a width of zero or less gives no pixels, and SavePng either writes a file Qt
 * reads back pixel for pixel or returns false.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "drawing/Bitmap.h"

TEST(BitmapTest, ResizingKeepsThePixelsThatStayAndWhitensNewOnes)
{
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Width(), 0);
    bitmap.SetWidth(448);
    bitmap.SetHeight(344);
    EXPECT_EQ(bitmap.Width(), 448);
    EXPECT_EQ(bitmap.Height(), 344);
    // A freshly sized bitmap starts white; (447, 343) is the last pixel of 448 x 344.
    EXPECT_EQ(bitmap.Canvas().Pixel(447, 343), clWhite);

    bitmap.Canvas().Brush.Color = clGreen;
    bitmap.Canvas().FillRect(TRect{0, 0, 448, 344});
    // Width grows to 500 and height shrinks to 10: column 447 of row 9 lies in both sizes and
    // keeps its green, while column 448 is new and comes back white.
    EXPECT_TRUE(bitmap.SetSize(500, 10));
    EXPECT_EQ(bitmap.Canvas().Pixel(447, 9), clGreen);
    EXPECT_EQ(bitmap.Canvas().Pixel(448, 9), clWhite);
}

TEST(BitmapTest, BadSizesHaveDefinedOutcomes)
{
    TBitmap bitmap(5, 5);
    bitmap.Canvas().Brush.Color = clGreen;
    bitmap.Canvas().FillRect(TRect{0, 0, 5, 5});

    // Too large to allocate: the bitmap stays as it was.
    EXPECT_FALSE(bitmap.SetSize(INT_MAX, INT_MAX));
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Canvas().Pixel(4, 4), clGreen);

    // No width, so no pixels, whatever the height.
    EXPECT_TRUE(bitmap.SetSize(-4, 7));
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 7);
    EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clInvalid);
    // Drawing on a bitmap without pixels is allowed and paints nothing, and saving such a bitmap
    // fails.
    bitmap.Canvas().FillRect(TRect{0, 0, 5, 5});
    EXPECT_FALSE(bitmap.SavePng((std::filesystem::temp_directory_path() / "quillory_empty.png").string()));
}

TEST(BitmapTest, SavesAPngThatReadsBack)
{
    TBitmap bitmap(6, 4);
    bitmap.Canvas().Brush.Color = clYellow;
    bitmap.Canvas().FillRect(TRect{1, 1, 3, 3});
    const auto path = std::filesystem::temp_directory_path() / "quillory_bitmap_test.png";
    ASSERT_TRUE(bitmap.SavePng(path.string()));
    const QImage back(QString::fromStdString(path.string()));
    std::filesystem::remove(path);
    ASSERT_EQ(back.size(), QSize(6, 4));
    // FillRect leaves out the right and bottom edges, so {1,1,3,3} covers columns 1 and 2: (2,2)
    // is yellow and (3,2) stays white.
    EXPECT_EQ(FromQRgb(back.pixel(2, 2)), clYellow);
    EXPECT_EQ(FromQRgb(back.pixel(3, 2)), clWhite);

    // A folder that does not exist makes SavePng return false rather than throw.
    EXPECT_FALSE(bitmap.SavePng("/nonexistent-folder/x.png"));
}
