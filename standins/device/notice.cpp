#include "standins/device/notice.h"

#include "engine/assets/fields.h"
#include "engine/host/device.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace StandIns {
namespace {

constexpr float kFadeTime = 0.25f;

/// The address without its scheme or query, which is what a player recognises.
std::string ShortForm(std::string_view url) {
    url = url.substr(url.find("//") + 2);
    return std::string(url.substr(0, url.find_first_of("?#")));
}

}  // namespace

REGISTER_TYPE(Notice);

void Notice::Describe(Fields<Notice>& f) {
    f.Required("label", &Notice::label_);
    f.Required("group", &Notice::group_);
    f.Optional("duration", &Notice::duration_);
}

Notice& Notice::Show(const std::string& text) {
    if (current_) current_->GetNode().DestroyNow();
    auto& notice =
        Instantiate<Notice>(Template("templates/ui/notice"), {.container = &Runtime::Current().RootContainer()});
    Scenes::KeepAcrossLoads(notice.GetNode());
    notice.label_->SetText(text);
    notice.group_->SetAlpha(0);
    notice.group_->SetBlocksRaycasts(false);
    current_ = &notice;
    return notice;
}

const std::string& Notice::GetText() const {
    return label_->GetText();
}

void Notice::OnUpdate() {
    shownFor_ += Seconds(Time::UnscaledDelta());
    const float shown = shownFor_.count();
    const float left = (duration_ - shownFor_).count();
    group_->SetAlpha(std::min({shown / kFadeTime, left / kFadeTime, 1.f}));
    if (left <= 0) GetNode().Destroy();
}

void ShowOpenedLinks() {
    // It lives as long as the process, and the device drops its listeners when it is set up again.
    static const Object* const listener = new Object();
    Device::LinkOpened().Subscribe(
        listener, [](const std::string& url) { Notice::Show("Opening in your browser: " + ShortForm(url)); });
}

}  // namespace StandIns
