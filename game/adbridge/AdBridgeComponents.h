#pragma once
namespace cf {
/// Registers the ad bridge's component types and their operations callable by name
/// (PirlADManager, PirlRewardManager, AdMander). Registering again changes nothing.
void registerAdBridgeComponents();
}  // namespace cf
