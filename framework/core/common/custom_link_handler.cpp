/*
 * Looks up the link under a tap in the node's text and hands its address to the device.
 */
#include "framework/core/common/custom_link_handler.h"

#include "engine/assets/fields.h"
#include "engine/host/device.h"

namespace YelnGames::Framework {

REGISTER_TYPE(CustomLinkHandler);

void CustomLinkHandler::OnPointerClick(const PointerEvent& pointer) {
    const std::string address = text_->LinkAt(pointer.position);
    if (!address.empty()) Device::OpenUrl(address);
}

}  // namespace YelnGames::Framework
