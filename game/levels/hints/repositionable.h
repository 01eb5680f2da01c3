#pragma once

namespace Sanavel {

/// Something that can be told to return to its anchor, as before a screenshot for the store.
class IRepositionable {
public:
    virtual ~IRepositionable() = default;
    virtual void Reposition() = 0;
};

}  // namespace Sanavel
