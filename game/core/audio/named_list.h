#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/strings.h"
#include "game/prelude.h"

// The sound and music services both keep their components in lists and find them by name.
namespace Sanavel {

template <class T>
bool Holds(const std::vector<Handle<T>>& list, const T& item) {
    return std::ranges::any_of(list, [&item](const Handle<T>& entry) { return entry == &item; });
}

/// Drops the destroyed entries too.
template <class T>
void Drop(std::vector<Handle<T>>& list, const T& item) {
    std::erase_if(list, [&item](const Handle<T>& entry) { return !entry || entry == &item; });
}

/// The first whose name is `name`, white space at the ends aside.
template <class T>
T* FindNamed(const std::vector<Handle<T>>& list, const std::string& (T::*nameOf)() const, std::string_view name) {
    for (const Handle<T>& entry : list) {
        if (entry && Trim((entry.Get()->*nameOf)()) == Trim(name)) return entry.Get();
    }
    return nullptr;
}

/// Takes a copy, since `action` may change the list.
template <class T, class Action>
void ForEachLiving(std::vector<Handle<T>> list, Action action) {
    for (const Handle<T>& entry : list) {
        if (entry) action(*entry);
    }
}

}  // namespace Sanavel
