/*
 * Keeps armies as text files, one per slot, and reports failures as a status or one line of text.
 * Loading maps a scope and slot to a path, reads the file and lets parseArmyCode decide whether it
 * holds an army; saving runs the other way, through armyCode, a temporary file and a rename. The
 * object holds only its folder, so load and save see the disk as it is at each call.
 */
#include "game/battle/ArmyStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/scene/Engine.h"

namespace cf {

namespace fs = std::filesystem;

ArmyStore::ArmyStore(std::string folder) : m_folder(std::move(folder)) {}

ArmyStore ArmyStore::player() { return ArmyStore(dataFolder() + "/armies"); }

std::string ArmyStore::slotPath(int scope, int slot) const {
    char name[48];
    // File names count from 1 while scope and slot count from 0: scope 2, slot 0 gives
    // mission-03-slot1.txt.
    if (scope == kSandbox) std::snprintf(name, sizeof name, "sandbox-slot%d.txt", slot + 1);
    else std::snprintf(name, sizeof name, "mission-%02d-slot%d.txt", scope + 1, slot + 1);
    return m_folder + "/" + name;
}

ArmyStore::Slot ArmyStore::load(int scope, int slot) const {
    Slot out;
    if (slot < 0 || slot >= kSlots) return out;
    const std::string path = slotPath(scope, slot);
    std::error_code ec;
    if (!fs::exists(path, ec)) return out;
    std::string error;
    const auto text = readRegularFile(path, error, 1u << 20);
    if (!text) {
        out.status = Status::Damaged;
        out.error = error;
    } else if (auto army = parseArmyCode(*text, error)) {
        out.status = Status::Ok;
        out.army = std::move(*army);
    } else {
        out.status = Status::Damaged;
        out.error = error;
    }
    if (out.status == Status::Damaged) Log::info("army slot " + path + ": " + out.error);
    return out;
}

bool ArmyStore::save(int scope, int slot, const Army& army, std::string& error) const {
    if (slot < 0 || slot >= kSlots) {
        error = "no army slot " + std::to_string(slot + 1);
        return false;
    }
    // Coded before the disk is touched, so an army that is refused leaves the old slot file as it
    // was.
    const auto code = armyCode(army);
    if (!code) {
        error = "this army cannot be kept (too many units)";
        return false;
    }
    if (!ensureFolder(m_folder)) {
        error = "cannot create " + m_folder;
        return false;
    }
    const std::string path = slotPath(scope, slot), tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << *code << "\n";
        // Flushed before the test, since buffered text could otherwise fail to be written after
        // the stream had looked good.
        out.flush();
        if (!out) {
            error = "cannot write " + tmp;
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);  // a reader never sees half a slot
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

ArmyCarry& ArmyCarry::of(Engine& engine) { return engine.ensureSystem<ArmyCarry>(); }

}  // namespace cf
