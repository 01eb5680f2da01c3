#pragma once

#include "engine/base/event.h"
#include "game/meta/currency/currency_data.h"
#include "game/meta/currency/yeln_flow_piece.h"

namespace Sanavel {

/// Organises gem flights. Its node is the pieces' parent and lies at the centre of its root canvas.
class YelnFlowHandler : public Component {
public:
    /// What every flight needs besides its amount and its number of pieces.
    struct Flight {
        FlightStart start;
        const Node& target;
        PoolableYelnFlowPiece::Factory& factory;
        /// Runs once, as the last piece arrives and before its gems are passed on.
        std::function<void()> onComplete;
        /// None gives a quick burst.
        const DistortedMovementSettings* settings = nullptr;
    };

    /// Shares `totalValue` out among `count` pieces. Gems for which no piece can be had arrive at once.
    void SpawnYelnFlowDistorted(double totalValue, unsigned count, Flight flight);
    /// With about `yelnPerPoint` gems on each piece, and at most `maxYeln` pieces.
    void SpawnYelnFlowDistorted(double totalValue, double yelnPerPoint, unsigned maxYeln, Flight flight);
    void SpawnYelnFlow(double totalValue, unsigned count, Flight flight) {
        SpawnYelnFlowDistorted(totalValue, count, std::move(flight));
    }
    void SpawnYelnFlow(double totalValue, double yelnPerPoint, unsigned maxYeln, Flight flight) {
        SpawnYelnFlowDistorted(totalValue, yelnPerPoint, maxYeln, std::move(flight));
    }

    static double VariableYelnAmount(double totalValue, double yelnPerPoint) {
        return CurrencyData::GetVariableYelnAmount(totalValue, yelnPerPoint);
    }
    /// Where a node of any canvas lies on this root canvas.
    static Vec2 TransformToScreenPosition(const Node& point);

    /// The gems of a piece that has arrived, and the node that it flew to; none if that is gone.
    Event<double, const Node*> OnYelnReach;
};

}  // namespace Sanavel
