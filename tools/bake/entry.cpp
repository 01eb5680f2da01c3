#include "tools/bake/entry.h"

#include <fmt/core.h>

#include "engine/base/errors.h"
#include "engine/base/json.h"

namespace Studio {
namespace {

constexpr float kGamma = 2.2f;
constexpr double kLargestNumber = 1e6;

}  // namespace

Vec3 ToLinear(const Engine::Color& color) {
    return glm::pow(Vec3(color.ToVec4()), Vec3(kGamma));
}

Entry::Entry(const Json& value, std::string file, std::string field)
    : value_(&value), file_(std::move(file)), field_(std::move(field)) {}

std::optional<Entry> Entry::Find(std::string_view key) const {
    if (!value_->is_object()) Fail("must be an object");
    const auto found = value_->find(std::string(key));
    if (found == value_->end()) return std::nullopt;
    return Entry(*found, file_, field_.empty() ? std::string(key) : fmt::format("{}.{}", field_, key));
}

Entry Entry::operator[](std::string_view key) const {
    auto found = Find(key);
    if (!found) Fail(fmt::format("needs \"{}\"", key));
    return *std::move(found);
}

std::vector<Entry> Entry::Items() const {
    if (!IsList()) Fail("must be a list");
    std::vector<Entry> items;
    for (const auto& item : *value_) items.emplace_back(item, file_, fmt::format("{}[{}]", field_, items.size()));
    return items;
}

std::vector<Entry> Entry::Items(std::string_view key) const {
    const auto list = Find(key);
    return list ? list->Items() : std::vector<Entry>{};
}

void Entry::Allow(std::initializer_list<Keys> lists) const {
    if (!value_->is_object()) Fail("must be an object");
    for (const auto& item : value_->items()) {
        const auto listed = [&](Keys keys) { return std::ranges::find(keys, item.key()) != keys.end(); };
        if (std::ranges::none_of(lists, listed)) (*this)[item.key()].Fail("is not known here");
    }
}

bool Entry::IsList() const {
    return value_->is_array();
}

bool Entry::IsText() const {
    return value_->is_string();
}

bool Entry::IsFlag() const {
    return value_->is_boolean();
}

float Entry::Number() const {
    if (!value_->is_number()) Fail("must be a number");
    if (!(std::abs(value_->get<double>()) <= kLargestNumber)) Fail("is too large");
    return value_->get<float>();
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

bool Entry::Flag() const {
    if (!IsFlag()) Fail("must be true or false");
    return value_->get<bool>();
}

std::string Entry::Text() const {
    if (!IsText()) Fail("must be a text");
    return value_->get<std::string>();
}

Vec4 Entry::Numbers(int count) const {
    if (!IsList() || std::ssize(*value_) != count) Fail(fmt::format("must be a list of {} numbers", count));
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

void Entry::Fail(const std::string& problem) const {
    throw Engine::ContentError(file_, field_, problem);
}

}  // namespace Studio
