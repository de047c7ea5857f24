#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

/// How many connections the process's descriptor limit leaves room for.
struct DescriptorBudget {
    std::uint64_t limit = 0;          // the soft limit, after raising it
    bool raised = false;              // the soft limit was raised to the hard one
    std::size_t max_connections = 0;  // the smaller of those wanted and those that fit
};

/// Raises the soft limit of open descriptors to the hard one where the system allows, then
/// fits `wanted` connections of `per_connection` descriptors each into what is left beside
/// the descriptors open now and `spare` more for files the process opens later. At least one
/// connection is always allowed.
DescriptorBudget fit_connections(std::size_t wanted, std::size_t per_connection, std::size_t spare);

/// The line partyd logs about it.
std::string describe(const DescriptorBudget& budget, std::size_t wanted);

}  // namespace server
