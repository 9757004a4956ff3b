#pragma once
// No host at all: every call fails, as on a build without a host application.
#include "host/HostActivity.h"

namespace cf {

class NoHost : public HostActivity {
public:
    /// Always false: there is nobody to call.
    bool call(const std::string&, const std::vector<std::string>&) override { return false; }
    const char* kind() const override { return "none"; }
};

}  // namespace cf
