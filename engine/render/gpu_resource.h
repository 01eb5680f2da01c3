#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Engine {

/// Data that lives in memory and is copied to the GPU when it is first drawn. The GPU renews its copy when the
/// revision moves on and drops it once the original is gone, so neither needs to outlive the other.
class GpuResource {
public:
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

    /// Never used twice. The pointer expires with the resource.
    const std::shared_ptr<const std::uint64_t>& Identity() const { return identity_; }
    /// Starts at 1.
    std::uint64_t Revision() const { return revision_; }

protected:
    GpuResource() = default;
    ~GpuResource() = default;

    void MarkChanged() { ++revision_; }

private:
    static inline std::atomic<std::uint64_t> nextIdentity_ = 1;

    std::shared_ptr<const std::uint64_t> identity_ = std::make_shared<std::uint64_t>(nextIdentity_++);
    std::uint64_t revision_ = 1;
};

}  // namespace Engine
