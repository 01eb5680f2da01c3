#pragma once

#include <map>

#include "engine/sdk/advert_sdks.h"
#include "framework/prelude.h"

namespace Harbex {

class Session;

/// The backend's house-advert client. A placement that was never added is a std::invalid_argument.
class Ads : public Object {
public:
    enum class State { Hidden, Shown, Expanded, Ready, Failed };

    Ads(Session& session, IHouseAdView& view);

    /// The rectangle is in fractions of the screen. Adding a placement again changes nothing.
    void AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height);
    bool HasPlacement(const std::string& placement) const { return placements_.contains(placement); }
    /// False when the placement has failed or the session has gone.
    bool Show(const std::string& placement);
    State GetState(const std::string& placement) const { return Find(placement).state; }

    void SetStateChangedHandler(std::function<void(const std::string&, State)> handler);
    /// The size is in points.
    void SetSizeChangedHandler(std::function<void(const std::string&, Vec2)> handler);

private:
    struct Placement {
        Rect area;
        State state = State::Hidden;
    };

    const Placement& Find(const std::string& placement) const;
    void OnReport(const std::string& placement, IHouseAdView::Report report);

    Handle<Session> session_;
    IHouseAdView& view_;
    std::map<std::string, Placement> placements_;
    std::function<void(const std::string&, State)> onStateChanged_;
};

}  // namespace Harbex
