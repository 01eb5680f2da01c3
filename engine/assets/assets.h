#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json_fwd.h"
#include "engine/base/object.h"

namespace Engine {

template <class T>
class Fields;

/// Authored data: a JSON file whose "type" names the class. It is shared, compared by identity and mutable, and lives
/// as long as the runtime, so a plain pointer holds it.
class DataAsset : public Object {
public:
    static void Describe(Fields<DataAsset>&) {}

    /// "data/tools/tweezers"
    const std::string& Path() const { return path_; }
    /// "tweezers"
    std::string Name() const { return path_.substr(path_.rfind('/') + 1); }

protected:
    /// After its fields are read. An asset that refers back to this one may not be complete yet.
    virtual void OnLoaded() {}

private:
    friend class Assets;
    std::string path_;
};

/// Finds and caches content. An asset's path is relative to the content folders and has no extension. Whatever is
/// missing or malformed throws ContentError. Main thread only.
class Assets {
public:
    /// Searches `folder` before the authored and the baked content.
    static void AddFolder(const std::filesystem::path& folder);
    /// Makes `json` the document at `path`, in place of any file.
    static void Define(const std::string& path, std::string_view json);

    /// Where a file is, given with its extension: "sprites/ui/gem.png". An authored file hides a baked one.
    static std::optional<std::filesystem::path> Find(std::string_view file);
    static std::filesystem::path Locate(std::string_view file);
    /// The paths of the files with this extension under `folder`, sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension = ".json");

    static bool HasDocument(const std::string& path);
    /// The parsed "`path`.json".
    static std::shared_ptr<const Json> Document(const std::string& path);

    template <std::derived_from<DataAsset> T>
    static T& Load(const std::string& path) {
        return Checked<T>(LoadData(path));
    }
    /// A new instance as authored, apart from the shared one.
    template <std::derived_from<DataAsset> T>
    static std::unique_ptr<T> LoadCopy(const std::string& path) {
        auto copy = CopyData(path);
        Checked<T>(*copy);
        return std::unique_ptr<T>(static_cast<T*>(copy.release()));
    }

    /// A mesh, texture, sound or the like, made once by `static std::shared_ptr<T> T::Load(const std::string& path)`.
    template <class T>
    static std::shared_ptr<T> Resource(const std::string& path) {
        using Plain = std::remove_const_t<T>;
        const auto load = [](const std::string& from) -> std::shared_ptr<const void> { return Plain::Load(from); };
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(Cached(typeid(T), path, load)));
    }
    /// Frees the resources and documents that nothing else holds.
    static void ReleaseUnused();

private:
    using Loader = std::shared_ptr<const void> (*)(const std::string&);

    template <class T>
    static T& Checked(DataAsset& asset) {
        if (auto* typed = dynamic_cast<T*>(&asset)) return *typed;
        ThrowWrongType(asset, typeid(T));
    }
    [[noreturn]] static void ThrowWrongType(const DataAsset& asset, const std::type_info& wanted);
    static DataAsset& LoadData(const std::string& path);
    static std::unique_ptr<DataAsset> CopyData(const std::string& path);
    static std::unique_ptr<DataAsset> NewData(const std::string& path);
    static void ReadData(DataAsset& asset);
    static std::shared_ptr<const void> Cached(const std::type_info& type, const std::string& path, Loader load);
};

}  // namespace Engine
