#pragma once
// The player's screens beside the game's rules: texts in both languages,
// notes on refused placements, the battle report, keys for getting around.
namespace cf {

/// Registers the component types of game/screens.
void registerScreenComponents();

}  // namespace cf
