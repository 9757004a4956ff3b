#pragma once
namespace cf {
/// Registers the demo scene's component types (DemoPanel with its operations,
/// DemoCamera, DemoUnit) with the global registry.
void registerDemoComponents();
}  // namespace cf
