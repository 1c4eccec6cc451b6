#include "ZazorKit/figures/HexColor.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct HexCase {
    const char* text;
    int red;
    int green;
    int blue;
};

class HexColorRule : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexColorRule, ReadsTheTextAsAnOpaqueSrgbColour)
{
    const HexCase c = GetParam();
    const QColor color = HexColor::color(QString::fromUtf8(c.text));
    EXPECT_EQ(color.red(), c.red) << c.text;
    EXPECT_EQ(color.green(), c.green) << c.text;
    EXPECT_EQ(color.blue(), c.blue) << c.text;
    EXPECT_EQ(color.alpha(), 255) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HexColorRule,
    ::testing::Values(HexCase{"#FBF7F1", 251, 247, 241},
                      HexCase{"FBF7F1", 251, 247, 241},          // the number sign is optional
                      HexCase{"#fbf7f1", 251, 247, 241},         // either case
                      HexCase{"#FFF", 0, 15, 255},               // no three-digit expansion
                      HexCase{"#12345678", 0x34, 0x56, 0x78},    // no alpha: higher bits dropped
                      HexCase{"AB#CD", 0x00, 0xAB, 0xCD},        // a sign between digits is dropped
                      HexCase{"##B0#4E2A", 0xB0, 0x4E, 0x2A},    // every sign, wherever it stands
                      HexCase{"", 0, 0, 0},                      // nothing: black
                      HexCase{"#", 0, 0, 0},
                      HexCase{"zebra", 0, 0, 0},                 // no hex digit: black
                      HexCase{"  \n\t#15110E", 21, 17, 14},      // leading white space skipped
                      HexCase{"0x1F5B4B", 0x1F, 0x5B, 0x4B},     // 0x prefix accepted
                      HexCase{"0X1f5b4b", 0x1F, 0x5B, 0x4B},
                      HexCase{"#2B211Bzz99", 0x2B, 0x21, 0x1B},  // stops at the first non-digit
                      HexCase{"#F2 B84B", 0, 0, 0xF2},           // white space ends the number
                      HexCase{"#FFFFFFFFFFFFFFFFFF", 255, 255, 255})); // overflow saturates

TEST(HexColorScan, SaturatesBeyondSixtyFourBits)
{
    EXPECT_EQ(HexColor::scan(u"FFFFFFFFFFFFFFFF"), std::numeric_limits<quint64>::max());
    EXPECT_EQ(HexColor::scan(u"10000000000000000"), std::numeric_limits<quint64>::max());
    EXPECT_EQ(HexColor::scan(u"123456789ABCDEF0"), 0x123456789ABCDEF0ull);
    EXPECT_EQ(HexColor::scan(u"0x"), 0u);
}

} // namespace
