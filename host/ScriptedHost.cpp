/*
 * Keeps a record of calls that count and answerLast read back, and posts answers to the engine
 * through postHostAnswer.
 */
#include "host/ScriptedHost.h"

#include "engine/core/Log.h"
#include "host/HostAnswer.h"

namespace cf {

bool ScriptedHost::call(const std::string& method, const std::vector<std::string>& args) {
    // Recorded before the failure check, so calls of a failing method are counted too.
    m_calls.push_back({method, args});
    Log::info("scripted host: " + describeHostCall(method, args));
    return m_failing.count(method) == 0;
}

int ScriptedHost::count(const std::string& method) const {
    int n = 0;
    for (const Call& c : m_calls) n += c.method == method;
    return n;
}

bool ScriptedHost::answer(std::string object, std::string method, std::string value) {
    return postHostAnswer(m_engine, std::move(object), std::move(method), std::move(value));
}

bool ScriptedHost::answerLast(const std::string& request) {
    // Newest first, skipping calls without exactly three arguments. The record is kept, so asking
    // again answers the same call again.
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->method == request && it->args.size() == 3) return answer(it->args[0], it->args[1], it->args[2]);
    return false;
}

}  // namespace cf
