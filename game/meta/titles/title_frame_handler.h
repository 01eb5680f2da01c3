#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/prelude.h"

namespace Engine {
class SignalBus;
class Text;
}  // namespace Engine

namespace Sanavel {

class LevelService;
class TitleFrame;
class TitleService;
struct Title;

/// The wall of certificates. The first title has none, so frame k shows title k + 1.
class TitleFrameHandler : public Component {
public:
    enum class TitleFrameStatus { None, Normal, Premium };

    static void Describe(Fields<TitleFrameHandler>& f);

    void Construct(SignalBus& signalBus);
    /// Titles beyond the last frame are not shown.
    void SetTitleFrames();

private:
    void OnStart() override { SetTitleFrames(); }
    TitleFrameStatus StatusOf(int titleIndex) const;

    std::vector<Handle<TitleFrame>> frames_;
    LevelService* levelService_ = nullptr;
    TitleService* titleService_ = nullptr;
};

class TitleFrame : public Component {
public:
    static void Describe(Fields<TitleFrame>& f);

    void SetTitle(const Title& title, TitleFrameHandler::TitleFrameStatus status);

private:
    Handle<Node> normalPaper_, premiumPaper_;
    Handle<Text> titleText_, vipTitleText_;
};

}  // namespace Sanavel
