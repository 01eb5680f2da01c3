/*
 * Checks the pure size calculations of the screen and the filter for links that may be opened.
 */
#include <gtest/gtest.h>

#include "engine/host/device.h"
#include "engine/host/screen.h"

namespace Engine {
namespace {

TEST(Screen, LetterboxesWhatIsNoUprightPhoneOrTablet) {
    EXPECT_EQ(Screen::Letterbox({540, 960}), (Rect{{0, 0}, {540, 960}}));
    // The limits are 3:4 at the widest and 3:7 at the narrowest. A height of 1080 allows 810
    // pixels, from 555 to 1365; below, a width of 300 allows 700 rows, from 150 to 850.
    EXPECT_EQ(Screen::Letterbox({1920, 1080}), (Rect{{555, 0}, {1365, 1080}}));
    EXPECT_EQ(Screen::Letterbox({300, 1000}), (Rect{{0, 150}, {300, 850}}));
}

TEST(Screen, RefusesMalformedSizes) {
    EXPECT_EQ(Screen::ParseSize("1080x2400"), glm::ivec2(1080, 2400));
    // The whole text must match, and the last number overflows an int.
    for (const char* text : {"", "540", "x960", "0x0", "-540x960", "540x960x2", "540x99999999999"}) {
        EXPECT_FALSE(Screen::ParseSize(text)) << text;
    }
}

TEST(Device, OpensOnlyWebLinks) {
    Device::Reset();
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "--help", " https://a.example", "http://a\nb"}) {
        EXPECT_FALSE(Device::OpenUrl(url)) << url;
    }
    // A refused link leaves no trace. The scheme is compared without regard to case.
    EXPECT_EQ(Device::LastOpenedUrl(), "");
    EXPECT_TRUE(Device::OpenUrl("HTTPS://store.example/app"));
    EXPECT_EQ(Device::LastOpenedUrl(), "HTTPS://store.example/app");
}

}  // namespace
}  // namespace Engine
