#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace brackmoor {

/// Sets an environment variable for as long as it lives, and then puts back what was there before, so that a test
/// that changes one leaves the tests after it as it found them.
class EnvironmentVariable {
public:
    EnvironmentVariable(std::string name, const std::string& value) : mName(std::move(name)) {
        if (const char* former = std::getenv(mName.c_str())) mFormer = former;
        setenv(mName.c_str(), value.c_str(), 1);
    }

    ~EnvironmentVariable() {
        if (mFormer)
            setenv(mName.c_str(), mFormer->c_str(), 1);
        else
            unsetenv(mName.c_str());
    }

    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    std::string mName;
    std::optional<std::string> mFormer;
};

}  // namespace brackmoor
