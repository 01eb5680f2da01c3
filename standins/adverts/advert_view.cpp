/*
 * Shows an invented advert in an authored template and times how long it has been up. Open creates
 * the view, keeps it across scene loads and fills it from a creative; OnUpdate then runs the clock
 * and fires Finished once. Click and Close are started by authored events and report through
 * Clicked and Closed.
 */
#include "standins/adverts/advert_view.h"

#include "engine/assets/fields.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "standins/device/notice.h"

namespace StandIns {

REGISTER_TYPE(AdvertCatalog);
REGISTER_TYPE(AdvertView);

void Creative::Describe(Fields<Creative>& f) {
    f.Required("headline", &Creative::headline);
    f.Required("slogan", &Creative::slogan);
    f.Required("picture", &Creative::picture);
    f.Required("color", &Creative::color);
}

void AdvertCatalog::Describe(Fields<AdvertCatalog>& f) {
    f.Required("creatives", &AdvertCatalog::creatives);
    f.Check(!f.Self().creatives.empty(), "creatives", "needs at least one");
    f.Required("house", &AdvertCatalog::house);
    f.Required("interstitial", &AdvertCatalog::interstitial);
    f.Required("appOpen", &AdvertCatalog::appOpen);
    f.Required("rewarded", &AdvertCatalog::rewarded);
    f.Required("banner", &AdvertCatalog::banner);
    f.Required("debugger", &AdvertCatalog::debugger);
}

// Most parts are optional, so templates of different layouts can share this class; the headline
// and the slogan are the two that each one needs.
void AdvertView::Describe(Fields<AdvertView>& f) {
    f.Optional("background", &AdvertView::background_);
    f.Optional("panel", &AdvertView::panel_);
    f.Optional("picture", &AdvertView::picture_);
    f.Required("headline", &AdvertView::headline_);
    f.Required("slogan", &AdvertView::slogan_);
    f.Optional("duration", &AdvertView::duration_);
    f.Optional("progress", &AdvertView::progress_);
    f.Optional("countdown", &AdvertView::countdown_);
    f.Optional("whilePlaying", &AdvertView::whilePlaying_);
    f.Optional("whenFinished", &AdvertView::whenFinished_);
    f.Action("Click", &AdvertView::Click);
    f.Action("Close", &AdvertView::Close);
}

AdvertView& AdvertView::Open(const Template& frame, const Creative& creative) {
    auto& view = Instantiate<AdvertView>(frame, {.container = &Runtime::Current().RootContainer()});
    Scenes::KeepAcrossLoads(view.GetNode());
    view.Show(creative);
    return view;
}

void AdvertView::Click() {
    // What is advertised is invented, so there is no store page to go to, and the player is told so.
    Notice::Show(
        fmt::format("The store page of \"{}\" would open here, but it is an invented thing.", headline_->GetText()));
    Clicked.Fire();
}

void AdvertView::Show(const Creative& creative) {
    headline_->SetText(creative.headline);
    slogan_->SetText(creative.slogan);
    if (picture_) picture_->SetSprite(creative.picture);
    if (panel_) panel_->SetColor(creative.color);
}

void AdvertView::SetBackgroundColor(Color color) {
    background_->SetColor(color);
}

// The event is moved out first because destroying the node takes the view and its members with it.
// Listeners therefore run when the view has already gone, and nothing after DestroyNow may touch a
// member.
void AdvertView::Close() {
    const Event<> closed = std::move(Closed);
    GetNode().DestroyNow();
    closed.Fire();
}

// Counts unscaled time, so the advert runs on while the game's time is slowed or stopped.
void AdvertView::OnUpdate() {
    if (isFinished_) return;
    shownFor_ += Seconds(Time::UnscaledDelta());
    if (progress_) progress_->SetFillAmount(shownFor_ / duration_);
    // Rounds up, so the count reaches 0 only when the time is over: 1.2 s into 5 s leaves 3.8 s
    // and shows 4.
    if (countdown_) countdown_->SetText(std::to_string(ToInt(std::ceil((duration_ - shownFor_).count()))));
    if (shownFor_ < duration_) return;

    // Set before Finished fires, so the event comes only once. Firing is the last step, after the
    // parts have been switched.
    isFinished_ = true;
    if (whilePlaying_) whilePlaying_->SetActive(false);
    if (whenFinished_) whenFinished_->SetActive(true);
    Finished.Fire();
}

}  // namespace StandIns
