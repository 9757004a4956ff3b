#include "host/HostActivity.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "host/HostAnswer.h"

namespace cf {

std::string describeHostCall(const std::string& method, const std::vector<std::string>& args) {
    std::string s = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += "\"" + args[i] + "\"";
    }
    return s + ")";
}

bool isHostAnswerMethod(std::string_view method) {
    static constexpr std::array<std::string_view, 5> kAnswers{"RewardCallBack", "setEmail", "setMoreGame", "setPolicy",
                                                              "ShowTip"};
    for (auto m : kAnswers)
        if (m == method) return true;
    return false;
}

bool postHostAnswer(Engine& engine, std::string object, std::string method, std::string value) {
    if (!isHostAnswerMethod(method)) {
        // The host names the operation to run; anything outside its answers would let the
        // peer drive the game (win a battle, load a scene), so it is refused.
        Log::info("host answer " + method + " for " + object + " refused: not a host answer");
        return false;
    }
    engine.postMessage(std::move(object), std::move(method), std::move(value));
    return true;
}

}  // namespace cf
