/*
 * Turns JSON values into the numbers, vectors, axes and colours of the baker, checking ranges on
 * the way and failing at the value that breaks a rule. Each entry pairs a source with a shared
 * origin, and the entries reached through it carry the same origin along. The readers that take a
 * key look it up first and hand a value that is there to the plain reader, so the fallback stands
 * in for a missing key and not for a bad value.
 */
#include "tools/bake/entry.h"

#include <fmt/core.h>

namespace Studio {
namespace {

constexpr float kGamma = 2.2f;
constexpr double kLargestNumber = 1e6;

}  // namespace

// Alpha is dropped and each channel is raised to the gamma: a channel of 0.5 becomes about 0.22.
Vec3 ToLinear(const Engine::Color& color) {
    return glm::pow(Vec3(color.ToVec4()), Vec3(kGamma));
}

// The origin sits on the heap so that copies of the entry share one. `origin_` must stay declared
// before `source_`, whose initialiser reads it.
Entry::Entry(const Json& value, std::string file, std::string field)
    : origin_(std::make_shared<const Engine::Source::Origin>(Engine::Source::Origin{std::move(file)})),
      source_(value, *origin_, std::move(field)) {}

Entry Entry::Child(Engine::Source source) const {
    Entry child = *this;
    child.source_ = std::move(source);
    return child;
}

std::optional<Entry> Entry::Find(std::string_view key) const {
    const auto found = source_.Find(key);
    return found ? std::optional(Child(*found)) : std::nullopt;
}

Entry Entry::operator[](std::string_view key) const {
    return Child(source_.Get(key));
}

std::vector<Entry> Entry::Items() const {
    std::vector<Entry> items;
    for (const auto& item : source_.Items()) items.push_back(Child(item));
    return items;
}

std::vector<Entry> Entry::Items(std::string_view key) const {
    const auto list = Find(key);
    return list ? list->Items() : std::vector<Entry>{};
}

void Entry::Allow(std::initializer_list<Keys> lists) const {
    for (const auto& member : source_.Members()) {
        const auto listed = [&](Keys keys) { return std::ranges::find(keys, member.first) != keys.end(); };
        if (std::ranges::none_of(lists, listed)) member.second.Fail("is not known here");
    }
}

// The limit is checked before narrowing, and it also keeps the value within what `Count` can hold
// in an int.
float Entry::Number() const {
    if (std::abs(source_.Number()) > kLargestNumber) Fail("is too large");
    return static_cast<float>(source_.Number());
}

float Entry::Positive() const {
    if (Number() <= 0) Fail("must be above 0");
    return Number();
}

int Entry::Count(int most) const {
    const int count = Engine::ToInt(Number());
    if (count < 1 || count > most) Fail(fmt::format("must be from 1 to {}", most));
    return count;
}

// `count` must be at most 4, the size of the result. With a count of 2, [3, 5] gives (3, 5, 0, 0).
Vec4 Entry::Numbers(int count) const {
    if (!IsList() || std::ssize(Items()) != count) Fail(fmt::format("must be a list of {} numbers", count));
    Vec4 numbers(0.0f);
    int index = 0;
    for (const auto& item : Items()) numbers[index++] = item.Number();
    return numbers;
}

Vec3 Entry::Vector() const {
    return IsList() ? Vec3(Numbers(3)) : Vec3(Number());
}

Vec3 Entry::Direction() const {
    const Vec3 direction = Engine::Normalized(Vec3(Numbers(3)));
    if (direction == Vec3(0.0f)) Fail("must not be zero");
    return direction;
}

int Entry::Axis() const {
    const std::string name = Text();
    if (name != "x" && name != "y" && name != "z") Fail("must be \"x\", \"y\" or \"z\"");
    return name[0] - 'x';
}

Vec3 Entry::Color() const {
    const auto color = Engine::Color::Parse(Text());
    if (!color) Fail("must be a colour such as \"#ff8800\"");
    return ToLinear(*color);
}

float Entry::Number(std::string_view key, float fallback) const {
    const auto found = Find(key);
    return found ? found->Number() : fallback;
}

// The fallback is not checked, so a caller can pass 0 to mean "absent", which no written value can
// be.
float Entry::Positive(std::string_view key, float fallback) const {
    const auto found = Find(key);
    return found ? found->Positive() : fallback;
}

bool Entry::Flag(std::string_view key, bool fallback) const {
    const auto found = Find(key);
    return found ? found->Flag() : fallback;
}

Vec3 Entry::Vector(std::string_view key, Vec3 fallback) const {
    const auto found = Find(key);
    return found ? found->Vector() : fallback;
}

}  // namespace Studio
