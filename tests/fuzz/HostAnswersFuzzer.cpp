// What a host may send back, fuzzed: answers with any object name, any method
// (the allowed ones and others) and any value, mixed with the requests that
// leave a rewarded video pending, on the menu and the battle scene.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "host/HostAnswer.h"
#include "tests/fuzz/FuzzGame.h"

using namespace cf;

namespace {

const char* const kMethods[] = {"RewardCallBack", "setEmail", "setMoreGame", "setPolicy", "ShowTip",
                                "BtnClicked",     "GameWon",  "",            "Reset"};

struct Request {
    const char* type;
    const char* op;
    const char* arg;
};
// Operations that ask the host for a video or an advert, so an answer has something to pay.
const Request kRequests[] = {{"GameManager", "OnTroopsSpawn", "0"}, {"GameManager", "OnTroopsSpawn", "24"},
                             {"AdsManager", "PlayRewardedAd", "gold"}, {"AdsManager", "PlayRewardedAd", "troops"},
                             {"AdsManager", "PlayRewardedAd", "multiply"}, {"myAdController", "Jili", ""},
                             {"Menu", "UnlockPattern", ""}, {"GameManager", "BtnClicked", "Pause"},
                             {"GameManager", "GameWon", ""}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& game = fuzz::FuzzGame::instance();
    game.reset();
    FuzzedDataProvider in(data, size);
    if (!game.load(in.ConsumeBool() ? "Battle" : "Menu")) return 0;
    game.frames(1);

    std::vector<std::string> names;
    for (GameObject* o : game.engine.allObjects()) names.push_back(o->name());

    const int steps = in.ConsumeIntegralInRange(1, 24);
    for (int s = 0; s < steps && in.remaining_bytes() > 0; ++s) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0: {
                const Request& r = in.PickValueInArray(kRequests);
                game.call(r.type, r.op, r.arg);
                break;
            }
            case 1: game.frames(in.ConsumeIntegralInRange(1, 4)); break;
            default: {
                std::string object = in.ConsumeBool() && !names.empty()
                                         ? names[in.ConsumeIntegralInRange<std::size_t>(0, names.size() - 1)]
                                         : in.ConsumeRandomLengthString(24);
                std::string method = in.ConsumeBool() ? in.PickValueInArray(kMethods) : in.ConsumeRandomLengthString(16);
                postHostAnswer(game.engine, std::move(object), std::move(method), in.ConsumeRandomLengthString(256));
                game.engine.deliverMessages();
                break;
            }
        }
    }
    game.frames(2);
    return 0;
}
