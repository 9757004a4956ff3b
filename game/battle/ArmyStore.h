#pragma once
// The player's kept armies: five slots for each mission and five for the sandbox, each a file
// in <data folder>/armies/ holding one army code. A slot is written to a temporary file and
// renamed over the old one, so a crash never leaves half an army; a slot whose file is damaged
// reads as damaged and is left as it is.
#include <optional>
#include <string>

#include "engine/scene/EngineSystem.h"
#include "game/battle/ArmyCode.h"

namespace cf {

class Engine;

class ArmyStore {
public:
    static constexpr int kSlots = 5;
    /// The slots' scope: a mission by index (0..24), or the sandbox.
    static constexpr int kSandbox = -1;

    /// Slots under `folder` (created when a slot is first saved).
    explicit ArmyStore(std::string folder);
    /// The player's store: <data folder>/armies.
    static ArmyStore player();

    enum class Status { Empty, Damaged, Ok };
    struct Slot {
        Status status = Status::Empty;
        Army army;
        std::string error;  ///< why a damaged slot cannot be read
    };
    /// The army kept in slot `slot` (0..4) of `scope`.
    Slot load(int scope, int slot) const;
    /// Keeps `army` in slot `slot` of `scope`; false, with one line in `error`, when the slot
    /// does not exist, the army cannot be coded or the file cannot be written.
    bool save(int scope, int slot, const Army& army, std::string& error) const;
    /// The file of a slot.
    std::string slotPath(int scope, int slot) const;

private:
    std::string m_folder;
};

/// The army "Use this army" carries into the next battle of the engine (it outlives the scene).
class ArmyCarry : public EngineSystem {
public:
    explicit ArmyCarry(Engine&) {}
    static ArmyCarry& of(Engine& engine);
    std::optional<Army> pending;
};

}  // namespace cf
