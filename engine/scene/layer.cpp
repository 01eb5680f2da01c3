/*
 * Maps layer names to small indices, kept in one table for the whole program, and reads layers and
 * masks from files. The first use of a name appends it, so indices follow the order of use, after
 * "Default" at 0.
 */
#include "engine/scene/layer.h"

#include <algorithm>
#include <deque>

#include "engine/assets/read_value.h"

namespace Engine {
namespace {

constexpr int kMostLayers = 32;

// A deque does not move its elements when it grows at the end, so references from `Name` stay
// valid.
std::deque<std::string>& Names() {
    static std::deque<std::string> names{"Default"};
    return names;
}

}  // namespace

Layer::Layer(std::string_view name) {
    auto& names = Names();
    index_ = static_cast<int>(std::ranges::find(names, name) - names.begin());
    // An unknown name gets the table's size as its index, so 32 means that the table is full.
    if (index_ == kMostLayers) throw std::length_error("There is no room for the layer " + std::string(name) + ".");
    if (index_ == std::ssize(names)) names.emplace_back(name);
}

const std::string& Layer::Name() const {
    return Names()[index_];
}

void ReadValue(const Source& source, Layer& value) {
    value = Layer(source.String());
}

void ReadValue(const Source& source, LayerMask& value) {
    value = {};
    if (source.IsString()) {
        value = source.String() == "Everything" ? LayerMask::Everything() : LayerMask::Of(Read<Layer>(source));
        return;
    }
    for (const Source& item : source.Items()) value = value | Read<LayerMask>(item);
}

}  // namespace Engine
