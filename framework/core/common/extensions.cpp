/*
 * Scales heights, stacks bitmaps, writes the clipboard and answers the icon calls with a log line.
 * `CombineTextures` works through `Paste`, which turns a position counted from the bottom into
 * rows counted from the top.
 */
#include "framework/core/common/extensions.h"

#include "engine/host/device.h"
#include "engine/host/screen.h"
#include "engine/render/bitmap.h"
#include "engine/ui/canvas.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {
namespace {

/// `left` and `bottom` place the picture's lower left corner. What falls outside is cut off.
void Paste(Bitmap& target, const Bitmap& picture, int left, int bottom) {
    // Target height 10, `bottom` 3 and picture height 4 give row 3.
    const int top = target.height - bottom - picture.height;
    for (int y = std::max(0, -top); y < std::min(picture.height, target.height - top); ++y) {
        for (int x = 0; x < std::min(picture.width, target.width - left); ++x) {
            target.At(left + x, top + y) = picture.At(x, y);
        }
    }
}

void LogUnsupported(std::string_view operation) {
    YelnLog::Log("AppIcon", fmt::format("{} is not supported on this device.", operation));
}

}  // namespace

float Extensions::HeightForCanvas(const Canvas& canvas, float height) {
    return height * canvas.Size().y / Screen::Size().y;
}

void Extensions::CombineTextures(Bitmap& combined, const Bitmap& first, const Bitmap& second) {
    // With widths 4 and 10 and a second height of 5, `first` lands at left 3, bottom 4, on the top
    // row of `second`. Pasting `second` last makes its pixels win there.
    Paste(combined, first, std::max(second.width - first.width, 0) / 2, second.height - 1);
    Paste(combined, second, std::max(first.width - second.width, 0) / 2, 0);
}

void Extensions::CopyToClipboard(std::string_view text) {
    Device::SetClipboard(text);
}

bool iOS::SupportsAlternateIcons() {
    LogUnsupported("SupportsAlternateIcons");
    return false;
}

std::string iOS::AlternateIconName() {
    LogUnsupported("AlternateIconName");
    return {};
}

void iOS::SetAlternateIconName(std::string_view /*iconName*/) {
    LogUnsupported("SetAlternateIconName");
}

}  // namespace YelnGames::Framework
