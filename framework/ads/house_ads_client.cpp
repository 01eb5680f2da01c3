/*
 * Keeps a state and a screen area for each placement and has the view prepare and present the
 * adverts. Placements are added first and shown later by name. The view's reports come back
 * through OnReport, which updates the stored state and then tells the handler.
 */
#include "framework/ads/house_ads_client.h"

#include "framework/backend/client/session.h"

namespace Harbex {
namespace {

Ads::State StateAfter(IHouseAdView::Report report) {
    switch (report) {
        case IHouseAdView::Report::Ready:
            return Ads::State::Ready;
        case IHouseAdView::Report::Shown:
            return Ads::State::Shown;
        case IHouseAdView::Report::Hidden:
            return Ads::State::Hidden;
        case IHouseAdView::Report::Failed:
            break;
    }
    // Reached by Failed and by a value outside the enumeration.
    return Ads::State::Failed;
}

}  // namespace

// The view is held by reference and must outlive this object.
Ads::Ads(Session& session, IHouseAdView& view) : session_(&session), view_(view) {
    view_.Reported.Subscribe(this, &Ads::OnReport);
}

void Ads::AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height) {
    if (placement.empty()) throw std::invalid_argument("Placement identifier cannot be null or empty");
    // Turns origin and size into two corners: x 0.25 with width 0.5 spans 0.25 to 0.75.
    const Rect area{{x, y}, {x + width, y + height}};
    // A repeated name keeps its first area and is not prepared again. The entry exists before
    // Prepare runs, so a report made during that call finds it.
    if (placements_.emplace(placement, Placement{area}).second) view_.Prepare(placement);
}

bool Ads::Show(const std::string& placement) {
    const Placement& found = Find(placement);
    // An unknown name throws in Find, whereas a failed placement or a missing session returns
    // false. True means only that the view was asked; what became of it arrives as a report.
    if (found.state == State::Failed || !session_) return false;
    view_.Present(placement, found.area);
    return true;
}

void Ads::SetStateChangedHandler(std::function<void(const std::string&, State)> handler) {
    onStateChanged_ = std::move(handler);
}

void Ads::SetSizeChangedHandler(std::function<void(const std::string&, Vec2)> handler) {
    // The previous handler is removed first, so that only the latest one hears a resize.
    view_.Resized.Unsubscribe(this);
    view_.Resized.Subscribe(this, std::move(handler));
}

const Ads::Placement& Ads::Find(const std::string& placement) const {
    const auto found = placements_.find(placement);
    if (found == placements_.end()) throw std::invalid_argument(placement + " is not a valid placement identifier");
    return found->second;
}

void Ads::OnReport(const std::string& placement, IHouseAdView::Report report) {
    const auto found = placements_.find(placement);
    // Reports for placements that were not added here are ignored.
    if (found == placements_.end()) return;
    found->second.state = StateAfter(report);
    if (onStateChanged_) onStateChanged_(placement, found->second.state);
}

}  // namespace Harbex
