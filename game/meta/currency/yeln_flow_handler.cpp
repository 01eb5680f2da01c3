/*
 * Splits an amount into whole shares, takes a piece for each from the flight's factory and starts
 * the pieces one after another. Each piece reports back through one shared callback, which counts
 * arrivals, runs the flight's completion and then fires OnYelnReach with the share. The overload
 * with gems per piece just works out a count and hands over to the first one.
 */
#include "game/meta/currency/yeln_flow_handler.h"

#include "engine/assets/fields.h"
#include "game/core/extensions/node_extensions.h"

namespace Sanavel {
namespace {

const DistortedMovementSettings kFallBackMotion{
    .minXA = -1, .maxXA = 1, .minYA = -2, .maxYA = 1, .timeToGenerate = 0.5f, .scale = 2, .speedFactor = 2};

}  // namespace

REGISTER_TYPE(YelnFlowHandler);

void YelnFlowHandler::SpawnYelnFlowDistorted(double totalValue, unsigned count, Flight flight) {
    // Each piece gets its own copy of this function, but the copies share one countdown, so
    // onComplete runs at the last arrival, whichever piece that is. With a count of 0 the
    // countdown starts at 1, which the single direct call below uses up.
    const auto onReach = [this, awaited = std::make_shared<unsigned>(std::max(count, 1u)),
                          onComplete = std::move(flight.onComplete),
                          target = Handle<const Node>(&flight.target)](double value) {
        if (--*awaited == 0 && onComplete) Guarded(onComplete);
        OnYelnReach.Fire(value, target.Get());
    };
    if (count == 0) {
        onReach(totalValue);
        return;
    }

    const DistortedMovementSettings& settings = flight.settings ? *flight.settings : kFallBackMotion;
    // For 17 gems on 5 pieces the base is 3 and the remainder 2, so the shares are 4, 4, 3, 3, 3.
    // For -17 both are negative and the shares are -4, -4, -3, -3, -3.
    const double base = std::trunc(totalValue / count);
    const int extra = ToInt(std::fmod(totalValue, count));
    // With the fallback motion, 5 pieces leave 0.1 s apart, while a single piece would give 0.5 s
    // and is held to maxTimeStep.
    const Seconds step(std::min(settings.maxTimeStep, settings.timeToGenerate / static_cast<float>(count)));
    const auto* startNode = std::get_if<const Node*>(&flight.start);
    const Vec2 start = startNode ? TransformToScreenPosition(**startNode) : std::get<Vec2>(flight.start);
    const Vec2 target = TransformToScreenPosition(flight.target);

    Seconds delay{};
    for (unsigned i = 0; i < count; ++i) {
        // A loss is shared out as a gain is, so that the pieces add up to it and the counter ends at the balance.
        const double value = base + (std::cmp_less(i, std::abs(extra)) ? std::copysign(1.0, totalValue) : 0);
        PoolableYelnFlowPiece* piece = flight.factory.Create(GetNode());
        // A share without a piece still has to count as arrived, or the countdown would not reach
        // 0 and onComplete would not run.
        if (!piece) {
            onReach(value);
            continue;
        }
        piece->GetNode().SetLocalPosition({start, 0});
        piece->OnYelnReach = onReach;
        piece->Start(delay, value, target, settings);
        delay += step;
    }
}

void YelnFlowHandler::SpawnYelnFlowDistorted(double totalValue, double yelnPerPoint, unsigned maxYeln, Flight flight) {
    const int count = ToInt(CurrencyData::GetVariableYelnAmountClamped(totalValue, yelnPerPoint, maxYeln));
    SpawnYelnFlowDistorted(totalValue, static_cast<unsigned>(count), std::move(flight));
}

Vec2 YelnFlowHandler::TransformToScreenPosition(const Node& point) {
    // Every root canvas spans the screen in the same units, whichever camera it is drawn through.
    return TransformExtensions::GetRootCanvasPosition(point);
}

}  // namespace Sanavel
