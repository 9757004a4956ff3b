#pragma once
// Every key the game keeps in the preferences store. Scenes hand data to each
// other only through these keys; all game code names them from here.
#include <string>

namespace cf {
class Preferences;
}

namespace cf::keys {

inline constexpr const char* kMissions = "missions";              ///< int: 1 mission mode, other values sandbox
inline constexpr const char* kCurrentMission = "currentMission";  ///< int: index of the newest mission reached (0..24)
inline constexpr const char* kDiamonds = "Diamonds";              ///< int: diamond balance
inline constexpr const char* kHeal = "Heal";                      ///< int: heal potions owned
inline constexpr const char* kKillOne = "KillOne";                ///< int: kill-one potions owned
inline constexpr const char* kRus = "Rus";                        ///< int: 1 Russian texts and titles
inline constexpr const char* kVideoMoney = "nn";                  ///< int: video money added to every mission's money
inline constexpr const char* kVideoMoneyPending = "shipin";       ///< int: 1 video money waiting, 2 applied
inline constexpr const char* kFirstTime = "Firsttime";            ///< int: the menu's first-run marker
inline constexpr const char* kVolume = "volume";                  ///< float: the menu's volume slider
inline constexpr const char* kSandboxLock = "unlock";             ///< int: 10 locked, other non-zero unlocked
inline constexpr const char* kPlayerRated = "PlayerRated";        ///< int: count of menu starts
inline constexpr const char* kConsent = "result_gdpr";            ///< int: 1 personal-data consent given
inline constexpr const char* kConsentAnswered = "VeinaKarta";     ///< int: 1 the consent question was answered
inline constexpr const char* kAgreementPassed = "isFirst";        ///< int: 1 the privacy agreement was passed
inline constexpr const char* kMusicOn = "BGM_TYPE";               ///< int: background music on (read with default 1)
inline constexpr const char* kMusicVolume = "BGM_VOLUME_TYPE";    ///< int: music volume 0..10 (read with default 6)

inline constexpr int kMissionCount = 25;
inline constexpr int kTroopCount = 25;
/// The troop keys' first-run marker: troop index 12 is unlocked on a first run.
inline constexpr int kFirstRunTroopMarker = 12;
/// True for the troops a first run unlocks (8, 12 and 13).
inline constexpr bool firstRunTroop(int i) { return i == 8 || i == 12 || i == 13; }

/// The unlock key of human troop index `i`: its decimal text ("0" .. "24").
inline std::string troopKey(int i) { return std::to_string(i); }

// Checked reads. A stored value the game uses as an index or a count is read
// here, one function per key, so a damaged or hand-edited store cannot push it
// out of range; every in-range value reads exactly as stored. A value out of
// range is logged (once per key and value) and read as the nearest valid one.

/// "currentMission" as a mission index, 0 .. kMissionCount - 1.
int currentMission(const Preferences& prefs);
/// A potion count ("Heal" or "KillOne"), never below 0.
int potionCount(const Preferences& prefs, const char* key);

/// Adds `amount` to the integer under `key` (absent reads as 0), holding the
/// result at the integer limits instead of overflowing; returns what was stored.
int addToStored(Preferences& prefs, const char* key, int amount);

}  // namespace cf::keys
