/*
 * Looks up content by path and keeps what it has loaded in the current runtime's AssetStore. Files
 * are searched folder by folder, documents defined in memory come before files, and parsed JSON
 * files and resources share one cache. Data assets are made in two steps, NewData for an object of
 * the class that the document names and ReadData for its fields, so that LoadData can file the
 * object in between.
 */
#include "engine/assets/assets.h"

#include <set>

#include "engine/assets/asset_store.h"
#include "engine/assets/fields.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

AssetStore& Store() {
    return Runtime::Current().Store();
}

}  // namespace

AssetStore::AssetStore() {
    const fs::path content = (ProgramFolder() / CONTENT_FOLDER).lexically_normal();
    folders = {content / "assets", content / "baked"};
}

void Assets::AddFolder(const fs::path& folder) {
    // At the front, so the folder added last is searched first.
    Store().folders.insert(Store().folders.begin(), folder);
}

void Assets::Define(const std::string& path, std::string_view json) {
    auto parsed = ParseJson(json);
    if (!parsed) throw ContentError(path, "", "is not JSON");
    Store().defined[path] = std::make_shared<const Json>(*std::move(parsed));
}

std::optional<fs::path> Assets::Find(std::string_view file) {
    // Two dots in a row are refused anywhere in the name, so "a..b.png" is not found either.
    if (file.starts_with('/') || file.find("..") != std::string_view::npos) return std::nullopt;
    std::error_code ignored;
    for (const fs::path& folder : Store().folders) {
        if (fs::path path = folder / file; fs::is_regular_file(path, ignored)) return path;
    }
    return std::nullopt;
}

fs::path Assets::Locate(std::string_view file) {
    if (auto path = Find(file)) return *std::move(path);
    throw ContentError(std::string(file), "", "does not exist");
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
    std::set<std::string> paths;
    std::error_code ignored;
    for (const fs::path& root : Store().folders) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, ignored)) {
            if (entry.path().extension() != extension) continue;
            // The set sorts the paths and lists a file once even if it lies in several folders.
            paths.insert(entry.path().lexically_relative(root).replace_extension());
        }
    }
    for (const auto& [path, json] : Store().defined) {
        // "data/tools/pin" relative to "data/tools" is "pin" and is listed; relative to
        // "data/maps" it begins with ".." and is not.
        if (extension == ".json" && fs::path(path).lexically_relative(folder).string().find("..") != 0)
            paths.insert(path);
    }
    return {paths.begin(), paths.end()};
}

bool Assets::HasDocument(const std::string& path) {
    return Store().defined.contains(path) || Find(path + ".json");
}

std::shared_ptr<const Json> Assets::Document(const std::string& path) {
    // Looked up before the cache, so a definition also replaces a file that was read earlier.
    if (const auto found = Store().defined.find(path); found != Store().defined.end()) return found->second;
    const auto read = [](const std::string& from) -> std::shared_ptr<const void> {
        return std::make_shared<const Json>(ReadJsonFile(Locate(from + ".json")));
    };
    return std::static_pointer_cast<const Json>(Cached(typeid(Json), path, read));
}

// A use count of 1 means that the cache alone holds the entry. Defined documents and data assets
// lie in other maps and stay.
void Assets::ReleaseUnused() {
    // Freeing a material can leave its textures unused.
    while (std::erase_if(Store().resources, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
}

void Assets::ThrowWrongType(const DataAsset& asset, const std::type_info& wanted) {
    throw ContentError(asset.Path() + ".json", "type", "expected a " + TypeName(wanted));
}

DataAsset& Assets::LoadData(const std::string& path) {
    auto& data = Store().data;
    if (const auto found = data.find(path); found != data.end()) return *found->second;
    // Filed before it is read, because assets refer to each other in circles.
    DataAsset& asset = *data.emplace(path, NewData(path)).first->second;
    try {
        ReadData(asset);
    } catch (...) {
        // Frees the path, so the next load starts over with a new object, while pointers to this
        // one stay valid.
        Store().broken.push_back(std::move(data.extract(path).mapped()));
        throw;
    }
    return asset;
}

std::unique_ptr<DataAsset> Assets::CopyData(const std::string& path) {
    auto copy = NewData(path);
    ReadData(*copy);
    return copy;
}

std::unique_ptr<DataAsset> Assets::NewData(const std::string& path) {
    const auto document = Document(path);
    const Source::Origin origin{path + ".json"};
    const Source type = Source(*document, origin).Get("type");
    auto asset = CreateObject<DataAsset>(type.String(), type);
    asset->path_ = path;
    return asset;
}

void Assets::ReadData(DataAsset& asset) {
    const auto document = Document(asset.Path());
    const Source::Origin origin{asset.Path() + ".json"};
    // NewData has already used "type", which would otherwise be refused as an unknown field.
    ReadObject(Source(*document, origin), asset, {"type"});
    asset.OnLoaded();
}

std::shared_ptr<const void> Assets::Cached(const std::type_info& type, const std::string& path, Loader load) {
    auto& resources = Store().resources;
    // The type is part of the key, so one path can stand for different kinds of resource.
    std::pair key{std::type_index(type), path};
    if (const auto found = resources.find(key); found != resources.end()) return found->second;
    // A loader that throws leaves no entry, so the next call tries again.
    return resources.emplace(std::move(key), load(path)).first->second;
}

}  // namespace Engine
