/*
 * Fills a wall of frames with the titles the player holds, on plain or premium paper. The handler
 * draws the wall once at the start and again on each TitleUnlockedSignal, taking names from the
 * level service and status from the title service.
 */
#include "game/meta/titles/title_frame_handler.h"

#include "engine/assets/fields.h"
#include "engine/ui/text.h"
#include "game/levels/order/level_service.h"
#include "game/meta/titles/title_service.h"

namespace Sanavel {

REGISTER_TYPE(TitleFrameHandler);
REGISTER_TYPE(TitleFrame);

void TitleFrameHandler::Describe(Fields<TitleFrameHandler>& f) {
    f.Required("frames", &TitleFrameHandler::frames_);
    f.Inject(&TitleFrameHandler::levelService_);
    f.Inject(&TitleFrameHandler::titleService_);
    f.Inject(&TitleFrameHandler::Construct);
}

void TitleFrameHandler::Construct(SignalBus& signalBus) {
    signalBus.Subscribe<TitleUnlockedSignal>(this, &TitleFrameHandler::SetTitleFrames);
}

void TitleFrameHandler::SetTitleFrames() {
    const std::vector<Title>& titles = levelService_->Titles();
    // Stops at whichever list ends first. Four titles and five frames fill frames_[0] to
    // frames_[2] and leave the last two untouched.
    for (int i = 1; i < std::ssize(titles) && i <= std::ssize(frames_); ++i) {
        frames_[i - 1]->SetTitle(titles[i], StatusOf(i));
    }
}

// The reached index is tested first, so a premium mark on a later title does not show yet. With
// index 2 reached and marks on 2 and 4, title 1 is Normal, 2 is Premium and 4 is None.
TitleFrameHandler::TitleFrameStatus TitleFrameHandler::StatusOf(int titleIndex) const {
    if (titleIndex > titleService_->SaveData().currentTitleIndex) return TitleFrameStatus::None;
    return titleService_->IsPremium(titleIndex) ? TitleFrameStatus::Premium : TitleFrameStatus::Normal;
}

void TitleFrame::Describe(Fields<TitleFrame>& f) {
    f.Required("normalPaper", &TitleFrame::normalPaper_);
    f.Required("premiumPaper", &TitleFrame::premiumPaper_);
    f.Required("titleText", &TitleFrame::titleText_);
    f.Required("vipTitleText", &TitleFrame::vipTitleText_);
}

void TitleFrame::SetTitle(const Title& title, TitleFrameHandler::TitleFrameStatus status) {
    using enum TitleFrameHandler::TitleFrameStatus;
    normalPaper_->SetActive(status == Normal);
    premiumPaper_->SetActive(status == Premium);
    if (status != None) (status == Normal ? titleText_ : vipTitleText_)->SetText(title.name);
}

}  // namespace Sanavel
