// The "btnManager" reader on arbitrary text: it never fails, always gives the
// nine entries, reports a problem in one line of bounded length, and reads the
// same text the same way twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/adbridge/ADList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const cf::ADList list = cf::ADList::parse(text, problem);
    if (list.按钮列表.size() != static_cast<size_t>(cf::kADTypeCount)) std::abort();
    if (problem.find('\n') != std::string::npos) std::abort();
    // Six named problems at most, each naming an entry and a count: a line, not a flood.
    if (problem.size() > 1000) std::abort();
    std::string again;
    const cf::ADList second = cf::ADList::parse(text, again);
    if (again != problem) std::abort();
    for (int i = 0; i < cf::kADTypeCount; ++i) {
        const auto kind = static_cast<cf::ADType>(i);
        if (list.entry(kind).按钮列表 != second.entry(kind).按钮列表) std::abort();
        for (const std::string& name : list.entry(kind).按钮列表)
            if (!list.lists(kind, name)) std::abort();
    }
    return 0;
}
