/*
 * Manages the GUID of a data asset, whose replacement needs a permission that is used up, and
 * writes log lines for scene nodes.
 */
#include "game/levels/data/data_base.h"

#include "engine/assets/fields.h"
#include "engine/base/crypto.h"
#include "framework/core/common/yeln_log.h"
#include "game/core/extensions/color_extensions.h"
#include "game/core/extensions/string_extensions.h"
#include "game/levels/data/handler_base.h"

namespace Sanavel {

void DataBase::Describe(Fields<DataBase>& f) {
    f.Optional("guid", &DataBase::guid_);
    f.Optional("canClearGuid", &DataBase::canClearGuid_);
}

void DataBase::GenerateGuid() {
    guid_ = Crypto::NewGuid();
}

void DataBase::RegenerateGuid() {
    // The exchange reads the permission and withdraws it in one step, so a second call straight
    // after keeps the GUID that the first one made.
    if (std::exchange(canClearGuid_, false)) GenerateGuid();
}

Color DataBase::GuidToggleColor() {
    return Palette::Alizarin;
}

Color DataBase::GuidButtonColor() const {
    constexpr Color kGreyedOut{0.5f, 0.5f, 0.5f, 1};
    return canClearGuid_ ? Color() : kGreyedOut;
}

void LogFrom(const Node& node, std::string_view message) {
    YelnLog::Log(node.Name(), StringExtensions::ToColor(message, Palette::Turquoise));
}

}  // namespace Sanavel
