#pragma once

#include <string_view>

#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "game/prelude.h"

namespace Sanavel {

/// Writes to the framework's log, with the node's name as the tag.
void LogFrom(const Node& node, std::string_view message);

/// A scene component that stands for one data asset, authored as "Data".
template <class T>
class HandlerBase : public Component {
public:
    static void Describe(Fields<HandlerBase>& f) { f.Optional("Data", &HandlerBase::data_); }

    virtual T* Data() const { return data_; }
    void SetData(T* data) { data_ = data; }

protected:
    void Log(std::string_view message) const { LogFrom(GetNode(), message); }

private:
    T* data_ = nullptr;
};

}  // namespace Sanavel
