#pragma once

#include <unordered_map>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/scene/authored_event.h"
#include "game/prelude.h"

namespace Engine {
class AudioClip;
class Texture;
}  // namespace Engine

namespace Sanavel {

/// A map that a file writes as two lists: `{"keyData": [...], "valueData": [...]}`. Of two equal keys the later wins,
/// and what one list has beyond the other is ignored.
template <class TKey, class TValue>
class SerializedDictionary : public std::unordered_map<TKey, TValue> {
public:
    struct Stored {
        static void Describe(Fields<Stored>& f) {
            f.Optional("keyData", &Stored::keyData);
            f.Optional("valueData", &Stored::valueData);
        }

        std::vector<TKey> keyData;
        std::vector<TValue> valueData;
    };

    Stored Store() const {
        Stored stored;
        for (const auto& [key, value] : *this) {
            stored.keyData.push_back(key);
            stored.valueData.push_back(value);
        }
        return stored;
    }

    void Load(Stored stored) {
        this->clear();
        for (std::size_t i = 0; i < std::min(stored.keyData.size(), stored.valueData.size()); ++i) {
            this->insert_or_assign(stored.keyData[i], std::move(stored.valueData[i]));
        }
    }

    friend void ReadValue(const Source& source, SerializedDictionary& value) { value.Load(Read<Stored>(source)); }
};

/// An event with one argument, whose listeners a file can add as it does to an `AuthoredEvent`. Those run first, with
/// the argument that the file gives them; subscribers in code get the value.
template <class T>
class ValueEvent : public Event<const T&> {
public:
    void Fire(const T& value) const {
        authored_.Fire();
        Event<const T&>::Fire(value);
    }

    friend void ReadValue(const Source& source, ValueEvent& value) { ReadValue(source, value.authored_); }

private:
    AuthoredEvent authored_;
};

using IntEvent = ValueEvent<int>;
using FloatEvent = ValueEvent<float>;
using StringEvent = ValueEvent<std::string>;
using BoolEvent = ValueEvent<bool>;
using Vector2Event = ValueEvent<Vec2>;
using Vector3Event = ValueEvent<Vec3>;
using QuaternionEvent = ValueEvent<Quat>;
using ColorEvent = ValueEvent<Color>;
using SceneObjectEvent = ValueEvent<Handle<Node>>;
using TransformEvent = ValueEvent<Handle<Node>>;
using TextureEvent = ValueEvent<std::shared_ptr<Texture>>;
using AudioClipEvent = ValueEvent<std::shared_ptr<AudioClip>>;

}  // namespace Sanavel
