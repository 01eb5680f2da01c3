#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/source.h"
#include "engine/base/math.h"

namespace Studio {

using Engine::Json;
using Engine::Mat4;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

/// A value in a recipe, read in the baker's own terms. Every read of the wrong type throws a `ContentError` that names
/// the file and the field. It refers to the JSON, which must outlive it.
class Entry {
public:
    using Keys = std::span<const std::string_view>;

    Entry(const Json& value, std::string file, std::string field = {});

    std::optional<Entry> Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key).has_value(); }
    Entry operator[](std::string_view key) const;
    /// The items of a list.
    std::vector<Entry> Items() const;
    /// The items of the list under `key`, or none without it.
    std::vector<Entry> Items(std::string_view key) const;
    /// Fails on a key that is in none of the lists, so that a typing slip is not passed over.
    void Allow(std::initializer_list<Keys> lists) const;

    bool IsList() const { return source_.IsArray(); }
    bool IsText() const { return source_.IsString(); }
    bool IsFlag() const { return source_.IsBool(); }

    float Number() const;
    float Positive() const;
    /// A whole number from 1 to `most`.
    int Count(int most) const;
    bool Flag() const { return source_.Bool(); }
    std::string Text() const { return source_.String(); }
    /// A list of exactly `count` numbers, padded with zeros.
    Vec4 Numbers(int count) const;
    /// Three numbers, or one that stands for all three.
    Vec3 Vector() const;
    /// A vector made unit length.
    Vec3 Direction() const;
    /// "x", "y" or "z" as 0, 1 or 2.
    int Axis() const;
    /// "#RRGGBB" in linear light.
    Vec3 Color() const;

    float Number(std::string_view key, float fallback) const;
    float Positive(std::string_view key, float fallback) const;
    bool Flag(std::string_view key, bool fallback) const;
    Vec3 Vector(std::string_view key, Vec3 fallback) const;

    [[noreturn]] void Fail(const std::string& problem) const { source_.Fail(problem); }

private:
    Entry Child(Engine::Source source) const;

    std::shared_ptr<const Engine::Source::Origin> origin_;
    Engine::Source source_;
};

Vec3 ToLinear(const Engine::Color& color);

}  // namespace Studio
