// Every value the scenes read from the store, fuzzed: the input fills the store
// (any key of the game, integers and floats of any value, infinities included,
// as a damaged or hand-edited store may hold), then every scene loads in turn
// and the player's buttons are pressed on the menu and the battle, the mission
// arrows and potions included.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/battle/PrefKeys.h"
#include "tests/fuzz/FuzzGame.h"

using namespace cf;

namespace {

std::vector<std::string> storeKeys() {
    std::vector<std::string> k = {keys::kMissions,       keys::kCurrentMission, keys::kDiamonds,     keys::kHeal,
                                  keys::kKillOne,        keys::kRus,            keys::kVideoMoney,   keys::kVideoMoneyPending,
                                  keys::kFirstTime,      keys::kVolume,         keys::kSandboxLock,  keys::kPlayerRated,
                                  keys::kConsent,        keys::kConsentAnswered, keys::kAgreementPassed, keys::kMusicOn,
                                  keys::kMusicVolume};
    for (int i = 0; i < keys::kTroopCount; ++i) k.push_back(keys::troopKey(i));
    return k;
}

int interestingInt(FuzzedDataProvider& in) {
    static const int edges[] = {0, 1, 2, -1, -3, 10, 11, 24, 25, 100, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    if (in.ConsumeBool()) return in.PickValueInArray(edges);
    return in.ConsumeIntegral<int>();
}

float interestingFloat(FuzzedDataProvider& in) {
    static const float edges[] = {0.f, 1.f, -1.f, 0.5f, 1e-45f, std::numeric_limits<float>::max(),
                                  -std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity()};
    if (in.ConsumeBool()) return in.PickValueInArray(edges);
    const float f = in.ConsumeFloatingPoint<float>();
    return std::isnan(f) ? 0.f : f;  // the store holds no NaN: SQLite keeps it as NULL
}

const char* const kMenuCommands[] = {"Play",     "Custom", "promooff", "Withdraw", "cancelWithdraw", "proceed",
                                     "Settings", "rate",   "dont",     "Back",     "lock",           "unlock",
                                     "rus",      "eng",    "war",      "offwar",   "heal10",         "kill10"};
const char* const kBattleCommands[] = {"Next", "Prev", "play", "tuto", "heal", "killone", "Pause", "closePause",
                                       "Infernary", "Ranged", "Cavalry", "Special", "Siege", "orcInf", "orcSiege"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> keyList = storeKeys();
    auto& game = fuzz::FuzzGame::instance();
    game.reset();
    FuzzedDataProvider in(data, size);

    const int entries = in.ConsumeIntegralInRange(0, 48);
    for (int i = 0; i < entries; ++i) {
        const std::string& key = keyList[in.ConsumeIntegralInRange<std::size_t>(0, keyList.size() - 1)];
        if (in.ConsumeBool()) game.engine.prefs().setInt(key, interestingInt(in));
        else game.engine.prefs().setFloat(key, interestingFloat(in));
    }

    // Every scene of the build, the first-run ones first as the game meets them.
    const char* scenes[] = {"Splash", "Menu", "Battle", "Demo", "Proving"};
    for (const char* scene : scenes) {
        if (!game.load(scene)) continue;
        game.frames(2);
        const int presses = in.ConsumeIntegralInRange(0, 8);
        for (int p = 0; p < presses; ++p) {
            if (std::string(scene) == "Menu") {
                game.call("Menu", in.PickValueInArray(kMenuCommands));
            } else if (std::string(scene) == "Battle") {
                if (in.ConsumeBool()) game.call("GameManager", in.PickValueInArray(kBattleCommands));
                else game.call("GameManager", "OnTroopsSpawn", std::to_string(in.ConsumeIntegralInRange(-2, 26)));
            }
            game.frames(1);
        }
        // What the menu stored reaches the battle scene too, as in the game.
        if (std::string(scene) == "Battle") {
            game.call("GameManager", "BeginBattle");
            game.frames(in.ConsumeIntegralInRange(1, 30));
            game.call("GameManager", in.ConsumeBool() ? "GameWon" : "GameLost");
            game.frames(1);
        }
    }
    return 0;
}
