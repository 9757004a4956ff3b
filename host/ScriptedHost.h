#pragma once
// A host for tests and scripts: records every call, succeeds unless told a
// method is missing, and answers only when the test says so.
#include <set>
#include <string>
#include <vector>

#include "host/HostActivity.h"

namespace cf {

class Engine;

class ScriptedHost : public HostActivity {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
    };

    /// Answers go to `engine`, which must outlive the host's use.
    explicit ScriptedHost(Engine& engine) : m_engine(engine) {}

    /// Records the call and logs it ("scripted host: Method(...)"); false for a method made to fail.
    bool call(const std::string& method, const std::vector<std::string>& args) override;
    const char* kind() const override { return "scripted"; }

    /// Every call so far, in order.
    const std::vector<Call>& calls() const { return m_calls; }
    /// How many calls named `method` were made.
    int count(const std::string& method) const;
    void clearCalls() { m_calls.clear(); }
    /// From now on calls of `method` fail, as on a host without that method.
    void failMethod(std::string method) { m_failing.insert(std::move(method)); }

    /// Answers as the host would: `method(value)` to object `object`, delivered at the start of
    /// the next frame. False when the method is not a host answer (see HostAnswer.h).
    bool answer(std::string object, std::string method, std::string value = {});
    /// Answers the latest three-string call named `request` (e.g. "ShowVideo") with the object,
    /// method and value it carried; false when there was none.
    bool answerLast(const std::string& request);

private:
    Engine& m_engine;
    std::vector<Call> m_calls;
    std::set<std::string> m_failing;
};

}  // namespace cf
