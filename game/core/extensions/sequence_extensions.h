#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "engine/base/random.h"
#include "game/prelude.h"

namespace Sanavel {

/// Random picks from collections, and walks along them.
///
/// Draws go to the shared generator. Their number and order are part of the contract, because the endless level order
/// is rebuilt from a seed. An empty choice gives the zero element (none, transparent black) and draws nothing.
struct SequenceExtensions {
    template <class Range>
    using Element = std::ranges::range_value_t<Range>;

    template <class Range>
    static Element<Range> GetRandom(const Range& list) {
        const auto count = static_cast<int>(std::ranges::distance(list));
        return At(list, count == 0 ? -1 : Random::Range(0, count));
    }

    template <class Range, class Predicate>
    static Element<Range> GetRandom(const Range& list, Predicate predicate) {
        return GetRandom(Where(list, predicate));
    }

    /// Avoids `selectedList` for up to `trials` picks, then settles for the last one.
    template <class Range, class Selected>
    static Element<Range> GetRandomDistinct(const Range& list, const Selected& selectedList, int trials = 50) {
        Element<Range> pick = At(list, -1);
        for (int trial = 0; trial < trials; ++trial) {
            pick = GetRandom(list);
            if (IndexOf(selectedList, pick) < 0) break;
        }
        return pick;
    }

    /// Distinct positions in random order. Leaves the shared generator untouched.
    template <class Range>
    static std::vector<Element<Range>> GetRandomElements(const Range& list, int elementsCount) {
        std::vector<Element<Range>> elements(std::ranges::begin(list), std::ranges::end(list));
        std::shuffle(elements.begin(), elements.end(), std::random_device());
        elements.erase(elements.begin() + Bounded(elementsCount, elements), elements.end());
        return elements;
    }

    /// -1 when no element passes.
    template <class Range, class Predicate>
    static int GetRandomIndex(const Range& list, Predicate predicate) {
        const auto passing = Where(list, predicate);
        return passing.empty() ? -1 : IndexOf(list, GetRandom(passing));
    }

    /// One draw from 0 to the sum of the weights; the first index whose running sum reaches it wins. A weight of 0 is
    /// picked only when all are 0. -1 for no weights.
    static int GetPriorityRandomIndex(const std::vector<int>& args) {
        if (args.empty()) return -1;
        std::int64_t total = 0;
        for (const int weight : args) total += weight;
        constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
        const int draw = Random::Range(0, static_cast<int>(std::clamp<std::int64_t>(total + 1, 1, kLargest)));

        std::int64_t runningSum = 0;
        for (std::size_t i = 0; i < args.size(); ++i) {
            runningSum += args[i];
            if (args[i] > 0 && runningSum >= draw) return static_cast<int>(i);
        }
        return total == 0 ? 0 : -1;
    }

    template <class Range, class Priority>
    static Element<Range> GetRandomPriority(const Range& list, Priority priorityPredicate) {
        std::vector<int> weights;
        for (const auto& element : list) weights.push_back(std::invoke(priorityPredicate, element));
        return At(list, GetPriorityRandomIndex(weights));
    }

    template <class Range, class Predicate, class Priority>
    static Element<Range> GetRandomPriority(const Range& list, Predicate selectPredicate, Priority priorityPredicate) {
        return GetRandomPriority(Where(list, selectPredicate), priorityPredicate);
    }

    /// In place, from the back: one draw for each element but the first.
    template <std::ranges::random_access_range Range>
    static void Shuffle(Range&& list) {
        const auto first = std::ranges::begin(list);
        for (auto n = static_cast<int>(std::ranges::distance(list)); n > 1; --n) {
            std::iter_swap(first + Random::Range(0, n), first + (n - 1));
        }
    }

    template <class Range>
    static std::vector<Element<Range>> TakeLast(const Range& source, int n) {
        return {std::ranges::prev(std::ranges::end(source), Bounded(n, source)), std::ranges::end(source)};
    }

    template <class Range>
    static Element<Range> GetNext(const Range& source, const Element<Range>& current, bool loop = false) {
        const int index = IndexOf(source, current);
        if (index < 0) return At(source, -1);
        return At(source, loop && index + 1 == std::ranges::distance(source) ? 0 : index + 1);
    }

    /// An absent `current` gives the last element.
    template <class Range>
    static Element<Range> GetPrevious(const Range& source, const Element<Range>& current, bool loop = false) {
        const int index = IndexOf(source, current);
        const bool wraps = index < 0 || (loop && index == 0);
        return At(source, (wraps ? static_cast<int>(std::ranges::distance(source)) : index) - 1);
    }

    /// Keeps the first occurrence of every element.
    template <class Range>
    static std::vector<Element<Range>> RemoveDuplicates(const Range& list) {
        std::vector<Element<Range>> distinct;
        for (const auto& element : list) {
            if (IndexOf(distinct, element) < 0) distinct.push_back(element);
        }
        return distinct;
    }

    /// In single precision; 0 for no numbers.
    template <class Range>
    static float Average(const Range& numbers) {
        float sum = 0;
        for (const auto number : numbers) sum += static_cast<float>(number);
        return std::ranges::empty(numbers) ? 0 : sum / static_cast<float>(std::ranges::distance(numbers));
    }

    /// Draws in [minVal, maxVal).
    static std::vector<int> RandomInts(int length, int minVal, int maxVal) { return Draws(length, minVal, maxVal); }

    /// Draws in [minVal, maxVal].
    static std::vector<float> RandomFloats(int length, float minVal, float maxVal) {
        return Draws(length, minVal, maxVal);
    }

private:
    template <class Range, class Predicate>
    static std::vector<Element<Range>> Where(const Range& list, Predicate& predicate) {
        std::vector<Element<Range>> passing;
        std::ranges::copy_if(list, std::back_inserter(passing), std::ref(predicate));
        return passing;
    }

    template <class Range, class T>
    static int IndexOf(const Range& list, const T& element) {
        const auto found = std::find(std::ranges::begin(list), std::ranges::end(list), element);
        return found == std::ranges::end(list) ? -1 : static_cast<int>(std::distance(std::ranges::begin(list), found));
    }

    /// The zero element for an index out of range.
    template <class Range>
    static Element<Range> At(const Range& list, int index) {
        if (index >= 0 && index < std::ranges::distance(list)) return *std::next(std::ranges::begin(list), index);
        if constexpr (std::is_same_v<Element<Range>, Color>) return {0, 0, 0, 0};
        return {};
    }

    template <class Range>
    static int Bounded(int count, const Range& list) {
        return std::clamp(count, 0, static_cast<int>(std::ranges::distance(list)));
    }

    template <class T>
    static std::vector<T> Draws(int length, T minVal, T maxVal) {
        if (length < 0) throw std::invalid_argument("The number of draws cannot be negative");
        std::vector<T> draws(static_cast<std::size_t>(length));
        for (T& draw : draws) draw = Random::Range(minVal, maxVal);
        return draws;
    }
};

}  // namespace Sanavel
