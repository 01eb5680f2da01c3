#pragma once

#include "game/core/popups/base_popup.h"

namespace Sanavel {

class LevelService;
class VideoOffer;

/// A popup that offers something for a rewarded video, with a "no thanks" that comes late. It takes one answer.
class OfferPopup : public BasePopup {
public:
    static void Describe(Fields<OfferPopup>& f);

    /// The group can be tapped as soon as it starts to fade in.
    void ShowNoThanksWithDelay();

protected:
    /// Makes each star swell and shrink for ever, at a size and pace of its own.
    static void Twinkle(const std::vector<Handle<Node>>& stars);

    /// True for the first answer only.
    bool TakeAnswer() { return !std::exchange(isAnswered_, true); }
    void HideNoThanks();

    LevelService* levelService_ = nullptr;
    VideoOffer* videoOffer_ = nullptr;

private:
    Handle<CanvasGroup> noThanksUiGroup_;
    Seconds noThanksDelay_ = 3s;
    bool isAnswered_ = false;
};

}  // namespace Sanavel
