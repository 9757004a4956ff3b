#pragma once
namespace cf {
/// Registers the replay browser's component types.
void registerBrowserComponents();
}  // namespace cf
