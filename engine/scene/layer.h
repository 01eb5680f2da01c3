#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Source;

/// A named group of nodes, for casts, triggers and cameras. Using a name defines it; there can be 32.
class Layer {
public:
    /// "Default".
    Layer() = default;
    explicit Layer(std::string_view name);

    int Index() const { return index_; }
    const std::string& Name() const;
    bool operator==(const Layer&) const = default;

private:
    int index_ = 0;
};

struct LayerMask {
    static LayerMask Everything() { return {~0u}; }
    static LayerMask Of(Layer layer) { return {1u << layer.Index()}; }

    bool Contains(Layer layer) const { return (bits & Of(layer).bits) != 0; }
    LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    LayerMask operator~() const { return {~bits}; }

    std::uint32_t bits = 0;
};

void ReadValue(const Source& source, Layer& value);
/// A layer's name, a list of names, or "Everything".
void ReadValue(const Source& source, LayerMask& value);

}  // namespace Engine
