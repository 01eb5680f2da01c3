/*
 * Builds a modal dialog from a template, fades and grows it in, and reports the chosen button.
 * Show binds the new dialog to its owner and callback, fills it and poses it at the start of its
 * opening. Each update then advances the opening, and destroys the dialog if the owner has ended.
 * A button's click leads to Answer, which takes the dialog down before it runs the callback.
 */
#include "engine/ui/alert_dialog.h"

#include "engine/assets/fields.h"
#include "engine/base/strings.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

constexpr std::size_t kLongestRibbonTitle = 24;
/// A longer text shrinks instead, so that the buttons stay on the screen.
constexpr float kTallestText = 300;
constexpr float kOpeningSeconds = 0.25f;
constexpr float kSmallestScale = 0.6f;

void ShowText(Text& label, const std::string& text) {
    label.GetNode().SetActive(!text.empty());
    label.SetText(text);
    label.GetRect().SetHeight(std::min(std::ceil(label.PreferredSize().y), kTallestText));
}

}  // namespace

REGISTER_TYPE(AlertDialog);

void AlertDialog::Describe(Fields<AlertDialog>& f) {
    f.Required("window", &AlertDialog::window_);
    f.Required("group", &AlertDialog::group_);
    f.Required("ribbon", &AlertDialog::ribbon_);
    f.Required("ribbonText", &AlertDialog::ribbonText_);
    f.Required("heading", &AlertDialog::heading_);
    f.Required("icon", &AlertDialog::icon_);
    f.Required("body", &AlertDialog::body_);
    f.Required("buttonTemplates", &AlertDialog::buttonTemplates_);
    // Fill gives the last template to every surplus button, so it needs at least one to index.
    f.Check(!f.Self().buttonTemplates_.empty(), "buttonTemplates", "must not be empty");
    f.Optional("buttonSize", &AlertDialog::buttonSize_);
}

AlertDialog& AlertDialog::Show(const Object* owner, const Content& content, std::function<void(std::size_t)> onButton) {
    auto& dialog = Instantiate<AlertDialog>(content.layout, {.container = &Runtime::Current().RootContainer()});
    Scenes::KeepAcrossLoads(dialog.GetNode());
    dialog.owner_ = owner->Id();
    dialog.onButton_ = std::move(onButton);
    dialog.Fill(content);
    // Applies the pose for 0 at once; otherwise the dialog could appear at full size, or take a
    // press, before its first update.
    dialog.ShowOpening();
    return dialog;
}

void AlertDialog::Fill(const Content& content) {
    title_ = content.title;
    const bool hasRibbon = !title_.empty() && CharacterCount(title_) <= kLongestRibbonTitle;
    ribbon_->SetActive(hasRibbon);
    ribbonText_->SetText(title_);
    ShowText(*heading_, hasRibbon ? "" : title_);
    ShowText(*body_, content.body);
    icon_->GetNode().SetActive(!content.icon.empty());
    if (!content.icon.empty()) icon_->SetSprite(Assets::Resource<Texture>(content.icon));

    for (const std::string& label : content.buttons) {
        const std::size_t index = buttons_.size();
        auto& button =
            Instantiate<Button>(buttonTemplates_[std::min(index, buttonTemplates_.size() - 1)], window_.Get());
        button.GetNode().SetName(label);
        button.GetNode().Require<RectTransform>().SetSize(buttonSize_);
        button.GetNode().GetComponentInChildren<Text>()->SetText(label);
        button.OnClick.Subscribe(this, [this, index] { Answer(index); });
        buttons_.emplace_back(&button);
    }
    // Comes last, since the layout depends on the texts, sizes and active nodes set above.
    RectTransform::Rebuild(GetNode());
}

void AlertDialog::OnUpdate() {
    if (!owner_.IsAlive()) GetNode().Destroy();
    if (opening_ >= 1) return;
    // Unscaled time lets the dialog open even while the game's time is stopped.
    opening_ = Clamp01(opening_ + Time::UnscaledDelta() / kOpeningSeconds);
    ShowOpening();
}

void AlertDialog::ShowOpening() {
    group_->SetAlpha(EvaluateEase(Ease::OutCubic, opening_));
    // A finger that was already on its way down must not answer a question that nobody has read.
    group_->SetInteractable(opening_ >= 1);
    // Runs from 0.6 to 1. OutBack overshoots its end, so the window is briefly larger than its
    // full size.
    window_->SetLocalScale(Vec3(kSmallestScale + (1 - kSmallestScale) * EvaluateEase(Ease::OutBack, opening_)));
}

void AlertDialog::Answer(std::size_t button) {
    GetNode().SetActive(false);
    GetNode().Destroy();
    // Taking the callback out first means that a second call finds it empty, so there is one
    // answer at most.
    if (const auto onButton = std::exchange(onButton_, {}); onButton && owner_.IsAlive()) onButton(button);
}

}  // namespace Engine
