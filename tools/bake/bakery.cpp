/*
 * Turns source files into baked ones and redoes only what changed. `FindJobs` makes one job for
 * each source, and `Bakery::Run` plans it, compares fingerprints with the manifest of the last
 * run, then takes the result from the cache or bakes it. `Finish` must come after all jobs have
 * run, since it removes every recorded output that no job claims and writes the new manifest.
 * While jobs run they share only the bakery, which they do not change, so they can run in
 * parallel.
 */
#include "tools/bake/bakery.h"

#include <fmt/core.h>
#include <tbb/parallel_for_each.h>

#include <array>
#include <functional>
#include <map>

#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/host/process.h"
#include "tools/bake/model_baker.h"
#include "tools/bake/recipe.h"
#include "tools/bake/synthesiser.h"

namespace Studio {
namespace {

namespace fs = std::filesystem;
using Engine::ContentError;

/// Part of every fingerprint. Raise one when the same source would now bake differently.
constexpr int kModelVersion = 3;
constexpr int kSoundVersion = 1;
constexpr int kPictureVersion = 1;

constexpr const char* kManifestName = "manifest.json";
// This is not part of the fingerprint, so a new value needs a higher `kPictureVersion`, or
// pictures that are up to date will stay as they are.
constexpr const char* kPixelsPerUnit = "2";

std::string Read(const fs::path& file) {
    auto bytes = Engine::ReadFile(file);
    if (!bytes) throw ContentError(file.string(), "", "cannot be read");
    return *std::move(bytes);
}

void Write(const fs::path& file, std::string_view bytes) {
    if (!Engine::WriteFile(file, bytes)) throw ContentError(file.string(), "", "cannot be written");
}

BakePlan PlanModel(const fs::path& assets, const fs::path& source) {
    const Json recipe = ExpandRecipe(assets, source);
    // A plan without endings has no outputs. Its job counts as neither baked nor reused, and files
    // an earlier run made from the source are removed.
    if (recipe.empty()) return {};
    // The flag is read while planning because it decides which outputs exist.
    const bool gold = Entry(recipe, source.string()).Flag("gold", false);
    // The fingerprint covers the expanded recipe, so a change in anything that was expanded into
    // it also causes a new bake.
    BakePlan plan{Fingerprint(kModelVersion, Engine::DumpJson(recipe)), {".glb"}};
    if (gold) plan.endings.emplace_back("_gold.glb");
    // The captures are copies, since the function is called after this one has returned. It must
    // write each ending in the plan, because `Bake` reads them all back.
    plan.bake = [=](const std::string& stem) {
        const Engine::Model model = BakeModel(Entry(recipe, source.string()));
        model.Save(stem + ".glb");
        if (gold) Gilded(model).Save(stem + "_gold.glb");
        return fmt::format("{} triangles", model.TriangleCount());
    };
    return plan;
}

BakePlan PlanSound(const fs::path& assets, const fs::path& source) {
    const Json recipe = ExpandRecipe(assets, source);
    if (recipe.empty()) return {};
    return {Fingerprint(kSoundVersion, Engine::DumpJson(recipe)), {".wav"}, [=](const std::string& stem) {
                const Engine::Wave wave = Synthesise(Entry(recipe, source.string()));
                Write(stem + ".wav", EncodeWave(wave));
                return fmt::format("{:.2f} s of sound", wave.Length());
            }};
}

BakePlan PlanPicture(const fs::path&, const fs::path& source) {
    return {Fingerprint(kPictureVersion, Read(source)), {".png"}, [=](const std::string& stem) {
                if (!Engine::RunProgram({"rsvg-convert", "--zoom", kPixelsPerUnit, "--output", stem + ".png",
                                         fs::absolute(source).string()})) {
                    throw ContentError(source.string(), "", "rsvg-convert could not draw it");
                }
                return std::string("picture");
            }};
}

/// A file from a modelling, drawing or sound program is taken as it is.
BakePlan PlanCopy(const fs::path&, const fs::path& source) {
    // The bytes are kept, so that what gets written is exactly what the fingerprint was made from.
    const std::string bytes = Read(source);
    const std::string ending = source.extension().string();
    return {Fingerprint(0, bytes), {ending}, [=](const std::string& stem) {
                Write(stem + ending, bytes);
                return std::string("copy");
            }};
}

using Planner = BakePlan (*)(const fs::path& assets, const fs::path& source);

struct Kind {
    const char* folder;
    const char* sourceExtension;
    const char* bakedExtension;
    Planner plan;
};

constexpr std::array kKinds{Kind{"models", ".json", ".glb", PlanModel}, Kind{"sounds", ".json", ".wav", PlanSound},
                            Kind{"sprites", ".svg", ".png", PlanPicture},
                            Kind{"textures", ".svg", ".png", PlanPicture}};

struct Job {
    BakeOrder order;
    std::map<std::string, std::string> outputs;  ///< Fingerprints by path within the output folder.
    std::string summary;
    std::string error;
};

std::vector<Job> FindJobs(const fs::path& assets) {
    std::vector<Job> jobs;
    const auto add = [&](const fs::path& source, Planner planner) {
        // The source "models/props/chair.json" gets the name "models/props/chair", to which each
        // ending is added.
        const std::string name = source.lexically_relative(assets).replace_extension().generic_string();
        // Planning is put off until the job runs, so that reading happens in parallel and a bad
        // source fails only its own job.
        jobs.push_back({{name, [=] { return planner(assets, source); }}});
    };
    for (const Kind& kind : kKinds) {
        if (!fs::is_directory(assets / kind.folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(assets / kind.folder)) {
            const fs::path& file = entry.path();
            // A ready file wins over a source of the same name. With both chair.glb and chair.json
            // only the first becomes a job, so no two jobs write the same output.
            if (file.extension() == kind.bakedExtension) {
                add(file, PlanCopy);
            } else if (file.extension() == kind.sourceExtension &&
                       !fs::exists(fs::path(file).replace_extension(kind.bakedExtension))) {
                add(file, kind.plan);
            }
        }
    }
    // Folders are listed in no fixed order, so sorting keeps the report the same from run to run.
    std::ranges::sort(jobs, {}, [](const Job& job) { return job.order.name; });
    return jobs;
}

class Bakery {
public:
    Bakery(const BakeFolders& folders, std::string_view manifestName)
        : folders_(folders), manifest_(folders.output / manifestName) {
        const auto text = Engine::ReadFile(manifest_);
        // A manifest that is missing or cannot be parsed counts as empty. Nothing is then up to
        // date, and nothing is removed.
        const Json manifest = Engine::ParseJson(text.value_or("")).value_or(Json());
        if (!manifest.is_object()) return;
        for (const auto& [name, fingerprint] : manifest.items()) {
            // `Finish` deletes files by these names, so those that could lead out of the output
            // folder are ignored.
            const bool staysInside = fs::path(name).is_relative() && name.find("..") == std::string::npos;
            if (staysInside && fingerprint.is_string()) before_.emplace(name, fingerprint.get<std::string>());
        }
    }

    /// Any thread.
    void Run(Job& job) const {
        try {
            Bake(job);
        } catch (const std::exception& error) {
            // Without outputs, `Finish` removes what an earlier run made from this source and
            // forgets its fingerprint, so no old result stands in for a bad source and the next
            // run tries again.
            job.outputs.clear();
            job.error = error.what();
        }
    }

    /// Removes what these jobs no longer make, and records the rest.
    BakeReport Finish(std::vector<Job>& jobs) const {
        BakeReport report;
        std::map<std::string, std::string> now;
        for (Job& job : jobs) {
            if (!job.summary.empty()) report.baked.push_back(job.summary);
            if (!job.error.empty()) report.errors.push_back(job.error);
            // A job that failed or had nothing to make has no outputs, so it is not counted as
            // reused.
            report.reused += job.summary.empty() && !job.outputs.empty();
            now.merge(job.outputs);
        }
        for (const auto& [name, fingerprint] : before_) {
            if (!now.contains(name)) report.removed += fs::remove(folders_.output / name);
        }
        if (now != before_) Write(manifest_, Engine::DumpJson(now, 1));
        return report;
    }

private:
    void Bake(Job& job) const {
        const BakePlan plan = job.order.plan();
        const std::string& name = job.order.name;
        for (const std::string& ending : plan.endings) job.outputs[name + ending] = plan.fingerprint;
        // One missing or outdated output is enough to redo all outputs of the source.
        if (std::ranges::all_of(job.outputs, [this](const auto& output) { return IsCurrent(output); })) return;

        // Cached files are named by fingerprint and not by source, so a renamed source still finds
        // its result.
        const std::string cached = (folders_.cache / plan.fingerprint).string();
        const bool hasCache = !folders_.cache.empty();
        const auto isCached = [&](const std::string& ending) { return fs::exists(cached + ending); };
        const bool reuse = hasCache && std::ranges::all_of(plan.endings, isCached);
        // Jobs share the scratch folder, so each needs a name of its own. Baking there leaves the
        // output folder alone until the bake has succeeded.
        const std::string fresh = (scratch_.Path() / Engine::Crypto::NewGuid()).string();
        // The summary is set only by a real bake, and `Finish` relies on that to tell baked from
        // reused.
        if (!reuse) job.summary = fmt::format("{}: {}", name, plan.bake(fresh));
        for (const std::string& ending : plan.endings) {
            const std::string bytes = Read((reuse ? cached : fresh) + ending);
            Write(folders_.output / (name + ending), bytes);
            // The cache only saves time, so one that cannot be written is no error.
            if (hasCache && !reuse) std::ignore = Engine::WriteFile(cached + ending, bytes);
        }
    }

    bool IsCurrent(const std::pair<const std::string, std::string>& output) const {
        // Looking for the file as well brings back an output that was deleted by hand.
        const auto found = before_.find(output.first);
        return found != before_.end() && found->second == output.second && fs::exists(folders_.output / output.first);
    }

    BakeFolders folders_;
    fs::path manifest_;
    Engine::TemporaryFolder scratch_;
    std::map<std::string, std::string> before_;
};

}  // namespace

BakeReport BakeContent(const BakeFolders& folders) {
    if (!fs::is_directory(folders.source)) throw ContentError(folders.source.string(), "", "is not a folder");
    const Bakery bakery(folders, kManifestName);
    auto jobs = FindJobs(folders.source);
    // Each task changes only its own job, and the list does not grow meanwhile.
    tbb::parallel_for_each(jobs, [&](Job& job) { bakery.Run(job); });
    return bakery.Finish(jobs);
}

BakeReport BakeInTurn(const std::vector<BakeOrder>& orders, const BakeFolders& folders, std::string_view manifestName) {
    // The manifest name must differ from that of other bakes into the same folder. `Finish`
    // removes all recorded outputs that these jobs did not make, so with a shared manifest each
    // would delete the other's files.
    const Bakery bakery(folders, manifestName);
    std::vector<Job> jobs;
    for (const BakeOrder& order : orders) bakery.Run(jobs.emplace_back(Job{order}));
    return bakery.Finish(jobs);
}

std::string Fingerprint(int version, std::string_view content) {
    return Engine::ToHex(Engine::Crypto::Sha1(fmt::format("{} {}", version, content)));
}

}  // namespace Studio
