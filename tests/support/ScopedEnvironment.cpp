/*
 * Changes this process's environment variables and, on destruction, gives each one back the value
 * it had before its first change.
 */
#include "support/ScopedEnvironment.h"

#include <cstdlib>

namespace TestSupport {
namespace {

void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
}

}  // namespace

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) Apply(name, value);
}

void ScopedEnvironment::Set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first Set of a name records the old value, so repeated sets still restore the
    // original one, and a variable that was absent is unset again.
    if (!saved_.contains(name)) {
        const char* old = std::getenv(name.c_str());
        saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    Apply(name, value);
}

}  // namespace TestSupport
