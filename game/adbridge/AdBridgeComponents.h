#pragma once
namespace cf {
/// Registers the ad bridge's component types and their operations callable by name
/// (the dispatcher, the button triggers, the click-count buttons, the channel extras and the
/// word filter). Registering again changes nothing.
void registerAdBridgeComponents();
}  // namespace cf
