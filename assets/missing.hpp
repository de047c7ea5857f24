#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.hpp"

namespace assets {

/// Every resource, template or scene path that the catalog's scenes and templates ask for
/// while they are built and started but the catalog lacks, sorted, each once. Each scene is
/// opened and run for a frame on a fresh device from make_device, and each template is built
/// into it; what they ask for and miss shows in the device's log.
std::vector<std::string> missing_resources(
    const std::function<std::unique_ptr<engine::Device>()>& make_device);

}  // namespace assets
