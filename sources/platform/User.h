// The user the process runs as.
#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// From the password database for the effective user, else the USER variable,
// else empty.
std::string GetUserName();

// The effective user's number.
uint32_t GetUserId();

}  // namespace Platform
