#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/time.h"
#include "game/prelude.h"

namespace Sanavel {

/// Stores what the preference store has no slot for. Arrays are base64 blobs that start with an `ArrayType` byte.
///
/// Setters return false when the store refuses. A damaged value is logged and read as the default, or as an empty
/// array. The getters with a `defaultSize` give that many `defaultValue`s for a key that is absent.
class PreferenceArrays {
public:
    enum class ArrayType : std::uint8_t { Float, Int32, Bool, String, Vector2, Vector3, Quaternion, Color };
    using Key = std::string_view;

    static bool SetBool(Key name, bool value);
    static bool GetBool(Key name, bool defaultValue = false);
    static bool SetLong(Key key, std::int64_t value);
    static std::int64_t GetLong(Key key, std::int64_t defaultValue = 0);
    /// Written with a point whatever the culture; read with a point or a comma.
    static bool SetDouble(Key key, double value);
    static double GetDouble(Key key, double defaultReturn);
    static bool SetTimestamp(Key key, WallTime time);
    /// One year ago for a key that is absent.
    static WallTime GetTimestamp(Key key);

    static bool SetVector2(Key key, Vec2 vector);
    static bool SetVector3(Key key, Vec3 vector);
    static bool SetQuaternion(Key key, Quat rotation);
    static bool SetColor(Key key, Color color);
    /// The default is for an absent key. A stored array too short for the value reads as zero, as the identity
    /// rotation, or as transparent black.
    static Vec2 GetVector2(Key key, Vec2 defaultValue = {});
    static Vec3 GetVector3(Key key, Vec3 defaultValue = {});
    static Quat GetQuaternion(Key key, Quat defaultValue = {});
    static Color GetColor(Key key, Color defaultValue = {0, 0, 0, 0});

    static bool SetIntArray(Key key, std::span<const int> values);
    static bool SetFloatArray(Key key, std::span<const float> values);
    static bool SetVector2Array(Key key, std::span<const Vec2> values);
    static bool SetVector3Array(Key key, std::span<const Vec3> values);
    static bool SetQuaternionArray(Key key, std::span<const Quat> values);
    static bool SetColorArray(Key key, std::span<const Color> values);
    static bool SetBoolArray(Key key, const std::vector<bool>& boolArray);
    /// Refuses a string of more than 255 UTF-16 units.
    static bool SetStringArray(Key key, std::span<const std::string> stringArray);

    static std::vector<int> GetIntArray(Key key, int defaultValue = 0, std::size_t defaultSize = 0);
    static std::vector<float> GetFloatArray(Key key, float defaultValue = 0, std::size_t defaultSize = 0);
    static std::vector<Vec2> GetVector2Array(Key key, Vec2 defaultValue = {}, std::size_t defaultSize = 0);
    static std::vector<Vec3> GetVector3Array(Key key, Vec3 defaultValue = {}, std::size_t defaultSize = 0);
    static std::vector<Quat> GetQuaternionArray(Key key, Quat defaultValue = {}, std::size_t defaultSize = 0);
    static std::vector<Color> GetColorArray(Key key, Color defaultValue = {}, std::size_t defaultSize = 0);
    static std::vector<bool> GetBoolArray(Key key, bool defaultValue = false, std::size_t defaultSize = 0);
    static std::vector<std::string> GetStringArray(Key key, const std::string& defaultValue = {},
                                                   std::size_t defaultSize = 0);

    /// Logs which kind of array the key holds.
    static void ShowArrayType(Key key);
};

}  // namespace Sanavel
