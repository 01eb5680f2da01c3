#pragma once

#include "engine/assets/assets.h"
#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/scene/template.h"
#include "engine/ui/sprite.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace StandIns {
using namespace Engine;

/// One invented thing to advertise.
struct Creative {
    static void Describe(Fields<Creative>& f);

    std::string headline;
    std::string slogan;
    Sprite picture;
    Color color;
};

/// What the stand-ins show, and in which frames.
class AdvertCatalog : public DataAsset {
public:
    static void Describe(Fields<AdvertCatalog>& f);
    static const AdvertCatalog& Get() { return Assets::Load<AdvertCatalog>("data/adverts/catalog"); }

    std::vector<Creative> creatives;
    Creative house;
    Template interstitial, appOpen, rewarded, banner, debugger;
};

/// An advert on screen. It runs on unscaled time and outlives scene loads.
class AdvertView : public Component {
public:
    static void Describe(Fields<AdvertView>& f);
    static AdvertView& Open(const Template& frame, const Creative& creative);

    void Show(const Creative& creative);
    void SetBackgroundColor(Color color);
    void Close();

    /// `Finished`: a video has been watched to its end.
    Event<> Clicked, Finished, Closed;

private:
    void OnUpdate() override;
    void Click();

    Handle<Image> background_, panel_, picture_, progress_;
    Handle<Text> headline_, slogan_, countdown_;
    Handle<Node> whilePlaying_, whenFinished_;
    Seconds duration_{};
    Seconds shownFor_{};
    bool isFinished_ = false;
};

}  // namespace StandIns
